#include "gui/preview/BriefingPreview.h"

#include "briefing/codec/TxbEntry.h"
#include "gui/common/InstalledGameData.h"
#include "gui/common/Placement.h"
#include "gui/common/MainServices.h"
#include "gui/common/TextCodec.h"
#include "gui/preview/PictureView.h"
#include "hog/NameHelpers.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QScrollArea>
#include <QShortcut>
#include <QTimer>
#include <QVBoxLayout>

namespace tarkun::gui {

BriefingPreview::BriefingPreview(MainServices& services, QWidget* parent)
    : QWidget(parent, Qt::Window), services_(services), font_{builtinFont(), std::string()}
{
    setObjectName(QStringLiteral("BriefingPreview"));
    setWindowTitle(tr("Briefing preview"));

    gameBox_ = new QComboBox(this);
    gameBox_->setObjectName(QStringLiteral("GameBox"));
    gameBox_->addItems({tr("Descent II"), tr("Descent I"), tr("Descent I in Descent II")});
    gameBox_->setToolTip(tr("Whose layout: Descent II and Vertigo follow the briefing's codes, "
                                       "Descent I shows each section over a screen of its own; Descent II "
                                       "plays a Descent I mission over those screens with its own codes"));
    resolutionBox_ = new QComboBox(this);
    resolutionBox_->setObjectName(QStringLiteral("ResolutionBox"));
    resolutionBox_->addItems({tr("320 x 200"), tr("640 x 480")});
    resolutionBox_->setToolTip(tr("The game's screen: at 640 x 480 it draws the high-resolution font and "
                                 "pictures and scales the boxes of $D"));
    sectionBox_ = new QComboBox(this);
    sectionBox_->setObjectName(QStringLiteral("SectionBox"));
    prevButton_ = new QPushButton(tr("< &Previous"), this);
    prevButton_->setObjectName(QStringLiteral("PrevButton"));
    nextButton_ = new QPushButton(tr("&Next >"), this);
    nextButton_->setObjectName(QStringLiteral("NextButton"));
    pageLabel_ = new QLabel(this);
    pageLabel_->setObjectName(QStringLiteral("PageLabel"));
    boxCheck_ = new QCheckBox(tr("Show text &box"), this);
    boxCheck_->setObjectName(QStringLiteral("BoxCheck"));
    boxCheck_->setChecked(true);
    canvas_ = new PictureView(this);
    canvas_->setObjectName(QStringLiteral("Canvas"));
    canvas_->setMinimumSize(320, 200);
    notes_ = new QLabel(this);
    notes_->setObjectName(QStringLiteral("Notes"));
    notes_->setWordWrap(true);
    notes_->setTextFormat(Qt::PlainText);
    // The page keys belong to the window: the picture holds the focus, the controls take it
    // only when clicked.
    for (QWidget* w : std::initializer_list<QWidget*>{gameBox_, resolutionBox_, sectionBox_, prevButton_, nextButton_, boxCheck_})
        w->setFocusPolicy(Qt::ClickFocus);
    canvas_->setFocusPolicy(Qt::StrongFocus);

    auto* bar = new QHBoxLayout;
    bar->addWidget(gameBox_);
    bar->addWidget(resolutionBox_);
    bar->addSpacing(12);
    bar->addWidget(new QLabel(tr("Section:"), this));
    bar->addWidget(sectionBox_);
    bar->addSpacing(12);
    bar->addWidget(prevButton_);
    bar->addWidget(pageLabel_);
    bar->addWidget(nextButton_);
    bar->addStretch(1);
    bar->addWidget(boxCheck_);
    // In a scroll area: on a small screen the window is shrunk below what its bar needs.
    auto* contents = new QWidget;
    contents->setObjectName(QStringLiteral("Contents"));
    auto* layout = new QVBoxLayout(contents);
    layout->addLayout(bar);
    layout->addWidget(canvas_, 1);
    layout->addWidget(notes_);
    auto* scroll = new QScrollArea(this);
    scroll->setObjectName(QStringLiteral("Scroll"));
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setWidgetResizable(true);
    scroll->setWidget(contents);
    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    outer->addWidget(scroll);
    resize(680, 500);

    connect(sectionBox_, &QComboBox::activated, this, [this](int i) { showPage(i, 0); });
    connect(gameBox_, &QComboBox::activated, this, [this](int i) {
        game_ = i == 1   ? BriefingGame::Descent1
                : i == 2 ? BriefingGame::Descent1InDescent2
                         : BriefingGame::Descent2;
        setText(text_);
    });
    connect(resolutionBox_, &QComboBox::activated, this, [this](int i) {
        resolution_ = i == 1 ? BriefingResolution::High : BriefingResolution::Low;
        readArchiveParts();
        setText(text_);
    });
    connect(prevButton_, &QPushButton::clicked, this, &BriefingPreview::previousPage);
    connect(nextButton_, &QPushButton::clicked, this, &BriefingPreview::nextPage);
    connect(boxCheck_, &QCheckBox::toggled, this, &BriefingPreview::refresh);

    auto* help = new QShortcut(QKeySequence(Qt::Key_F1), this);
    connect(help, &QShortcut::activated, this, [this] { services_.showHelpTopic(HelpContext); });

    followTimer_ = new QTimer(this);
    followTimer_->setInterval(FollowInterval);
    connect(followTimer_, &QTimer::timeout, this, &BriefingPreview::follow);
}

void BriefingPreview::showBriefing(const std::string& entryName)
{
    stopFollowing();
    setWindowTitle(tr("Briefing preview - ") + fromCp1252(asciiUpper(entryName)));
    backgrounds_.clear();
    HogArchive& hog = services_.hog();
    const int index = hog.indexOf(entryName);
    std::optional<std::string> text;
    if (index != -1)
        text = readTxbEntryText(hog, index, nullptr);
    section_ = page_ = 0;
    if (!text) {
        text_.clear();
        layout_ = {};
        refresh();
        notes_->setText(tr("%1 cannot be read from the archive.").arg(fromCp1252(entryName)));
    } else {
        font_ = briefingFontOf(archiveEntryReader(hog), resolution_, installedGameReader());
        setGame(briefingGameOf(hog));
        setText(*text);
    }
    showWindow();
    activateWindow();
}

void BriefingPreview::followText(std::function<std::string()> text, std::function<int()> caretLine,
                                  const QString& title)
{
    followText_ = std::move(text);
    followCaret_ = std::move(caretLine);
    caret_ = -1;
    readArchiveParts();
    setGame(briefingGameOf(services_.hog()));
    setWindowTitle(tr("Briefing preview - ") + title);
    text_.clear();
    follow();
    followTimer_->start();
    showWindow();
}

void BriefingPreview::showWindow()
{
    // Opened again: beside the window it is opened from (the editor, the checker), so as
    // not to cover it; centred the first time when there is no room.
    if (!isVisible()) {
        fitOnScreen(*this);
        const QWidget* opener = QApplication::activeWindow();
        const bool beside = opener && opener != this && placeBeside(*this, *opener);
        if (!beside && !placed_)
            centreOnScreen(*this);
        placed_ = true;
    }
    show();
    raise();
    canvas_->setFocus();
}

void BriefingPreview::readArchiveParts()
{
    backgrounds_.clear();
    font_ = briefingFontOf(archiveEntryReader(services_.hog()), resolution_, installedGameReader());
}

// A hidden window only takes in the new font and drops its backgrounds; the layout is made anew
// when it is next opened on a text.
void BriefingPreview::archiveReadAgain()
{
    readArchiveParts();
    if (isVisible() && !text_.empty())
        setText(text_); // the font may have changed, and with it the wrapping
}

void BriefingPreview::stopFollowing()
{
    followTimer_->stop();
    followText_ = {};
    followCaret_ = {};
}

// Text comes before caret, because pageAt must look the line up in the new layout. Only a moved
// caret turns the page, so a page chosen by hand stays while the caret rests.
void BriefingPreview::follow()
{
    if (!followText_)
        return;
    const std::string text = followText_();
    if (text != text_)
        setText(text);
    const int caret = followCaret_ ? followCaret_() : -1;
    if (caret != caret_) {
        caret_ = caret;
        // pageAt counts from 1 and showPage from 0: section 2, page 3 becomes showPage(1, 2). A
        // section of 0 leaves the page as it is.
        const auto [section, page] = layout_.pageAt(caret);
        if (section > 0)
            showPage(section - 1, page - 1);
    }
}

void BriefingPreview::setGame(BriefingGame game)
{
    game_ = game;
    gameBox_->setCurrentIndex(game == BriefingGame::Descent1 ? 1 : game == BriefingGame::Descent1InDescent2 ? 2 : 0);
}

void BriefingPreview::setText(const std::string& text)
{
    text_ = text;
    layout_ = layOutBriefing(text_, font_.font, game_, resolution_);
    sectionBox_->clear();
    for (const BriefingSection& s : layout_.sections)
        sectionBox_->addItem(tr("%1 (line %2)").arg(s.number).arg(s.line + 1));
    showPage(section_, page_);
}

// Takes any numbers and brings them into range. The inner max keeps the upper bound at 0 when
// there are no sections or pages, as std::clamp needs a bound not below the lower one.
void BriefingPreview::showPage(int section, int page)
{
    const int sections = static_cast<int>(layout_.sections.size());
    section_ = std::clamp(section, 0, std::max(0, sections - 1));
    const int pages = sections ? static_cast<int>(layout_.sections[static_cast<size_t>(section_)].pages.size()) : 0;
    page_ = std::clamp(page, 0, std::max(0, pages - 1));
    refresh();
}

// Runs on from the last page of a section to the first of the next, and does nothing at the very
// end.
void BriefingPreview::nextPage()
{
    if (layout_.sections.empty())
        return;
    if (page_ + 1 < static_cast<int>(layout_.sections[static_cast<size_t>(section_)].pages.size()))
        showPage(section_, page_ + 1);
    else if (section_ + 1 < static_cast<int>(layout_.sections.size()))
        showPage(section_ + 1, 0);
}

void BriefingPreview::previousPage()
{
    if (layout_.sections.empty())
        return;
    // Going back enters the section before at its end: if that has three pages, index 2 is shown.
    if (page_ > 0)
        showPage(section_, page_ - 1);
    else if (section_ > 0)
        showPage(section_ - 1, static_cast<int>(layout_.sections[static_cast<size_t>(section_ - 1)].pages.size()) - 1);
}

const BriefingBackground& BriefingPreview::backgroundNamed(const std::string& name)
{
    const std::string key = asciiUpper(name);
    auto it = backgrounds_.find(key);
    if (it == backgrounds_.end())
        it = backgrounds_.emplace(key, resolveBriefingBackground(name, archiveEntryReader(services_.hog()), resolution_,
                                                             installedGameReader()))
                 .first;
    return it->second;
}

void BriefingPreview::refresh()
{
    const bool any = !layout_.sections.empty();
    sectionBox_->setEnabled(any);
    if (!any) {
        pageLabel_->setText(tr("no pages"));
        prevButton_->setEnabled(false);
        nextButton_->setEnabled(false);
        canvas_->setImage(QImage());
        this->notes_->setText(tr("The briefing holds no section: a section starts with $S and its number."));
        return;
    }
    const BriefingSection& s = layout_.sections[static_cast<size_t>(section_)];
    const BriefingPage& p = s.pages[static_cast<size_t>(page_)];
    sectionBox_->setCurrentIndex(section_);
    pageLabel_->setText(tr("Page %1 of %2").arg(page_ + 1).arg(s.pages.size()));
    prevButton_->setEnabled(section_ > 0 || page_ > 0);
    nextButton_->setEnabled(section_ + 1 < static_cast<int>(layout_.sections.size()) ||
                           page_ + 1 < static_cast<int>(s.pages.size()));
    const BriefingBackground& bg = backgroundNamed(p.background);
    BriefingRenderOptions options;
    options.showBox = boxCheck_->isChecked();
    canvas_->setImage(toQImage(renderBriefingPage(p, bg, font_.font, options)));
    QStringList notes;
    if (!s.shown)
        notes << tr("Descent I has no screen for section %1 and never shows it.").arg(s.number);
    notes << tr("Background: %1%2.")
                 .arg(fromCp1252(bg.note),
                      p.defaultBackground ? tr(" (no $Z before the text: the game's default)") : QString());
    notes << fromCp1252(font_.note) + QLatin1Char('.');
    if (!font_.exact && resolution_ == BriefingResolution::Low)
        notes << tr("Not the game's own font: where the game breaks the lines cannot be known exactly.");
    if (p.overflow)
        notes << tr("The text runs past the bottom of its box on this page (drawn in red where the game "
                                "writes it).");
    this->notes_->setText(notes.join(QLatin1Char('\n')));
}

// The focused widget sees a key first: after a click on a button, Space presses that button again
// and turns no page by way of this handler.
void BriefingPreview::keyPressEvent(QKeyEvent* e)
{
    switch (e->key()) {
    case Qt::Key_PageDown:
    case Qt::Key_Right:
    case Qt::Key_Space:
        nextPage();
        return;
    case Qt::Key_PageUp:
    case Qt::Key_Left:
    case Qt::Key_Backspace:
        previousPage();
        return;
    case Qt::Key_Escape:
        close();
        return;
    default:
        QWidget::keyPressEvent(e);
    }
}

} // namespace tarkun::gui
