/*
 * Lays a briefing's text out into sections and pages and draws one page at a time over its
 * background, with notes on what is seen. The text comes from an archive entry or from functions
 * polled by a timer; both end in SetText, which makes the layout and hands over to ShowPage.
 * ShowPage brings the indexes into range and Refresh draws from them, so section_ and page_ should
 * be changed through it. Font and game must be set before SetText, since the layout depends on
 * both.
 */
#include "gui/preview/TBriefingPreview.h"

#include "briefing/TXBEntry.h"
#include "gui/common/Placement.h"
#include "gui/common/TMainServices.h"
#include "gui/common/TextCodec.h"
#include "gui/preview/TPictureView.h"
#include "hog/NameHelpers.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QShortcut>
#include <QTimer>
#include <QVBoxLayout>

namespace tarkun::gui {

// The built-in font stands in until an archive's font is read, so there is a font to lay text out
// with from the start.
TBriefingPreview::TBriefingPreview(TMainServices& services, QWidget* parent)
    : QWidget(parent, Qt::Window), services_(services), font_{BuiltinFont(), std::string()}
{
    setObjectName(QStringLiteral("BriefingPreview"));
    setWindowTitle(tr("Briefing preview"));

    GameBox = new QComboBox(this);
    GameBox->setObjectName(QStringLiteral("GameBox"));
    GameBox->addItems({tr("Descent II"), tr("Descent I")});
    GameBox->setToolTip(tr("Whose layout: Descent II and Vertigo follow the briefing's codes, "
                                       "Descent I shows each section over a screen of its own"));
    SectionBox = new QComboBox(this);
    SectionBox->setObjectName(QStringLiteral("SectionBox"));
    PrevButton = new QPushButton(tr("< &Previous"), this);
    PrevButton->setObjectName(QStringLiteral("PrevButton"));
    NextButton = new QPushButton(tr("&Next >"), this);
    NextButton->setObjectName(QStringLiteral("NextButton"));
    PageLabel = new QLabel(this);
    PageLabel->setObjectName(QStringLiteral("PageLabel"));
    BoxCheck = new QCheckBox(tr("Show text &box"), this);
    BoxCheck->setObjectName(QStringLiteral("BoxCheck"));
    BoxCheck->setChecked(true);
    Canvas = new TPictureView(this);
    Canvas->setObjectName(QStringLiteral("Canvas"));
    Canvas->setMinimumSize(640, 400);
    Notes = new QLabel(this);
    Notes->setObjectName(QStringLiteral("Notes"));
    Notes->setWordWrap(true);
    // The notes carry names and text from the archive; as plain text they are not taken for
    // markup.
    Notes->setTextFormat(Qt::PlainText);
    // The page keys belong to the window: the picture holds the focus, the controls take it
    // only when clicked.
    for (QWidget* w : std::initializer_list<QWidget*>{GameBox, SectionBox, PrevButton, NextButton, BoxCheck})
        w->setFocusPolicy(Qt::ClickFocus);
    Canvas->setFocusPolicy(Qt::StrongFocus);

    auto* bar = new QHBoxLayout;
    bar->addWidget(GameBox);
    bar->addSpacing(12);
    bar->addWidget(new QLabel(tr("Section:"), this));
    bar->addWidget(SectionBox);
    bar->addSpacing(12);
    bar->addWidget(PrevButton);
    bar->addWidget(PageLabel);
    bar->addWidget(NextButton);
    bar->addStretch(1);
    bar->addWidget(BoxCheck);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(bar);
    layout->addWidget(Canvas, 1);
    layout->addWidget(Notes);
    resize(680, 500);

    // activated comes only from the user's choice, not from setCurrentIndex, clear or addItem.
    // SetText and Refresh can thus change the boxes without calling back into here.
    connect(SectionBox, &QComboBox::activated, this, [this](int i) { ShowPage(i, 0); });
    connect(GameBox, &QComboBox::activated, this, [this](int i) {
        game_ = i == 1 ? TBriefingGame::Descent1 : TBriefingGame::Descent2;
        SetText(text_);
    });
    connect(PrevButton, &QPushButton::clicked, this, &TBriefingPreview::PreviousPage);
    connect(NextButton, &QPushButton::clicked, this, &TBriefingPreview::NextPage);
    // The box is an option of the drawing only, so the page is drawn again without a new layout.
    connect(BoxCheck, &QCheckBox::toggled, this, &TBriefingPreview::Refresh);

    auto* help = new QShortcut(QKeySequence(Qt::Key_F1), this);
    connect(help, &QShortcut::activated, this, [this] { services_.ShowHelpTopic(HelpContext); });

    FollowTimer = new QTimer(this);
    FollowTimer->setInterval(FollowInterval);
    connect(FollowTimer, &QTimer::timeout, this, &TBriefingPreview::Follow);
}

void TBriefingPreview::ShowBriefing(const std::string& entryName)
{
    // Comes first, or the next tick would replace the entry with the text followed before.
    StopFollowing();
    setWindowTitle(tr("Briefing preview - ") + FromCp1252(AsciiUpper(entryName)));
    backgrounds_.clear();
    THogFile& hog = services_.Hog();
    const int index = hog.IndexOf(entryName);
    std::optional<std::string> text;
    if (index != -1)
        text = ReadTXBEntryText(hog, index, nullptr);
    // SetText stays on the section and page it finds, so a new entry starts at its first page only
    // because of this.
    section_ = page_ = 0;
    if (!text) {
        text_.clear();
        layout_ = {};
        Refresh();
        // Has to follow Refresh, which writes its own note about missing sections.
        Notes->setText(tr("%1 cannot be read from the archive.").arg(FromCp1252(entryName)));
    } else {
        // Font and game go before SetText, which lays out with them; SetGame itself lays nothing
        // out.
        font_ = BriefingFontOf(ArchiveEntryReader(hog));
        SetGame(BriefingGameOf(hog));
        SetText(*text);
    }
    ShowWindow();
    activateWindow();
}

void TBriefingPreview::FollowText(std::function<std::string()> text, std::function<int()> caretLine,
                                  const QString& title)
{
    followText_ = std::move(text);
    followCaret_ = std::move(caretLine);
    // Stands for no caret seen yet, so the first line fetched counts as a move and brings up its
    // page.
    caret_ = -1;
    backgrounds_.clear();
    font_ = BriefingFontOf(ArchiveEntryReader(services_.Hog()));
    SetGame(BriefingGameOf(services_.Hog()));
    setWindowTitle(tr("Briefing preview - ") + title);
    // Emptied so that Follow takes a text equal to the one shown before as changed, and lays it
    // out with the font and game just read.
    text_.clear();
    // The first fetch is made at once; the timer's first tick comes 300 ms later.
    Follow();
    FollowTimer->start();
    ShowWindow();
}

void TBriefingPreview::ShowWindow()
{
    // Opened again: beside the window it is opened from (the editor, the checker), so as
    // not to cover it; centred the first time when there is no room.
    if (!isVisible()) {
        const QWidget* opener = QApplication::activeWindow();
        const bool beside = opener && opener != this && PlaceBeside(*this, *opener);
        // Without room beside the opener, a window placed before stays where it was.
        if (!beside && !placed_)
            CentreOnScreen(*this);
        placed_ = true;
    }
    show();
    raise();
    // Keys the picture does not use pass on to this window, whose keyPressEvent turns the pages.
    Canvas->setFocus();
}

void TBriefingPreview::ReadArchiveParts()
{
    backgrounds_.clear();
    font_ = BriefingFontOf(ArchiveEntryReader(services_.Hog()));
}

void TBriefingPreview::ArchiveReadAgain()
{
    // Done even while the window is hidden, so backgrounds and font of the earlier reading are not
    // used again.
    ReadArchiveParts();
    if (isVisible() && !text_.empty())
        SetText(text_); // the font may have changed, and with it the wrapping
}

void TBriefingPreview::StopFollowing()
{
    FollowTimer->stop();
    // Dropping the functions also releases what they captured, and Follow does nothing without
    // them.
    followText_ = {};
    followCaret_ = {};
}

void TBriefingPreview::Follow()
{
    if (!followText_)
        return;
    const std::string text = followText_();
    // Comes before the caret, because PageAt must look in the layout of the current text.
    // Unchanged text is not laid out again at each tick.
    if (text != text_)
        SetText(text);
    const int caret = followCaret_ ? followCaret_() : -1;
    // Only a move turns the page, so the user can leaf through the pages while the caret rests.
    // PageAt counts from 1: section 2, page 3 becomes ShowPage(1, 2), and section 0 leaves the
    // page as it is.
    if (caret != caret_) {
        caret_ = caret;
        const auto [section, page] = layout_.PageAt(caret);
        if (section > 0)
            ShowPage(section - 1, page - 1);
    }
}

void TBriefingPreview::SetGame(TBriefingGame game)
{
    game_ = game;
    GameBox->setCurrentIndex(game == TBriefingGame::Descent1 ? 1 : 0);
}

void TBriefingPreview::SetText(const std::string& text)
{
    // Some callers pass text_ itself; assigning a string to itself is harmless.
    text_ = text;
    layout_ = LayOutBriefing(text_, font_.Font, game_);
    SectionBox->clear();
    for (const TBriefingSection& s : layout_.Sections)
        SectionBox->addItem(tr("%1 (line %2)").arg(s.Number).arg(s.Line + 1));
    ShowPage(section_, page_);
}

void TBriefingPreview::ShowPage(int section, int page)
{
    const int sections = static_cast<int>(layout_.Sections.size());
    // With 3 sections, a request for 5 gives 2. The inner max keeps the upper bound at 0 when
    // there are none, as clamp needs bounds in order.
    section_ = std::clamp(section, 0, std::max(0, sections - 1));
    const int pages = sections ? static_cast<int>(layout_.Sections[static_cast<size_t>(section_)].Pages.size()) : 0;
    page_ = std::clamp(page, 0, std::max(0, pages - 1));
    Refresh();
}

void TBriefingPreview::NextPage()
{
    if (layout_.Sections.empty())
        return;
    // Past a section's last page comes the first page of the next; on the very last page nothing
    // happens.
    if (page_ + 1 < static_cast<int>(layout_.Sections[static_cast<size_t>(section_)].Pages.size()))
        ShowPage(section_, page_ + 1);
    else if (section_ + 1 < static_cast<int>(layout_.Sections.size()))
        ShowPage(section_ + 1, 0);
}

void TBriefingPreview::PreviousPage()
{
    if (layout_.Sections.empty())
        return;
    // Going back over a section's start lands on the last page of the one before: if that has 4
    // pages, page_ becomes 3.
    if (page_ > 0)
        ShowPage(section_, page_ - 1);
    else if (section_ > 0)
        ShowPage(section_ - 1, static_cast<int>(layout_.Sections[static_cast<size_t>(section_ - 1)].Pages.size()) - 1);
}

const TBriefingBackground& TBriefingPreview::Background(const std::string& name)
{
    // The upper-case key lets names that differ only in case share one entry. The reference
    // returned holds until backgrounds_ is cleared, as adding to a map does not move its elements.
    const std::string key = AsciiUpper(name);
    auto it = backgrounds_.find(key);
    if (it == backgrounds_.end())
        it = backgrounds_.emplace(key, ResolveBriefingBackground(name, ArchiveEntryReader(services_.Hog()))).first;
    return it->second;
}

void TBriefingPreview::Refresh()
{
    const bool any = !layout_.Sections.empty();
    SectionBox->setEnabled(any);
    // Leaves before the indexing below, which needs a section.
    if (!any) {
        PageLabel->setText(tr("no pages"));
        PrevButton->setEnabled(false);
        NextButton->setEnabled(false);
        Canvas->SetImage(QImage());
        Notes->setText(tr("The briefing holds no section: a section starts with $S and its number."));
        return;
    }
    const TBriefingSection& s = layout_.Sections[static_cast<size_t>(section_)];
    const TBriefingPage& p = s.Pages[static_cast<size_t>(page_)];
    // Keeps the box in step when buttons, keys or the caret changed the section.
    SectionBox->setCurrentIndex(section_);
    PageLabel->setText(tr("Page %1 of %2").arg(page_ + 1).arg(s.Pages.size()));
    PrevButton->setEnabled(section_ > 0 || page_ > 0);
    NextButton->setEnabled(section_ + 1 < static_cast<int>(layout_.Sections.size()) ||
                           page_ + 1 < static_cast<int>(s.Pages.size()));
    const TBriefingBackground& bg = Background(p.Background);
    TBriefingRenderOptions options;
    options.ShowBox = BoxCheck->isChecked();
    Canvas->SetImage(ToQImage(RenderBriefingPage(p, bg, font_.Font, options)));
    QStringList notes;
    if (!s.Shown)
        notes << tr("Descent I has no screen for section %1 and never shows it.").arg(s.Number);
    notes << tr("Background: %1%2.")
                 .arg(FromCp1252(bg.Note),
                      p.DefaultBackground ? tr(" (no $Z before the text: the game's default)") : QString());
    notes << FromCp1252(font_.Note) + QLatin1Char('.');
    if (p.Overflow)
        notes << tr("The text runs past the bottom of its box on this page (drawn in red where the game "
                                "writes it).");
    Notes->setText(notes.join(QLatin1Char('\n')));
}

void TBriefingPreview::keyPressEvent(QKeyEvent* e)
{
    switch (e->key()) {
    case Qt::Key_PageDown:
    case Qt::Key_Right:
    case Qt::Key_Space:
        NextPage();
        return;
    case Qt::Key_PageUp:
    case Qt::Key_Left:
    case Qt::Key_Backspace:
        PreviousPage();
        return;
    case Qt::Key_Escape:
        close();
        return;
    default:
        QWidget::keyPressEvent(e);
    }
}

} // namespace tarkun::gui
