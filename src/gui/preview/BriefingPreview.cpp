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

    gameBox = new QComboBox(this);
    gameBox->setObjectName(QStringLiteral("GameBox"));
    gameBox->addItems({tr("Descent II"), tr("Descent I"), tr("Descent I in Descent II")});
    gameBox->setToolTip(tr("Whose layout: Descent II and Vertigo follow the briefing's codes, "
                                       "Descent I shows each section over a screen of its own; Descent II "
                                       "plays a Descent I mission over those screens with its own codes"));
    resolutionBox = new QComboBox(this);
    resolutionBox->setObjectName(QStringLiteral("ResolutionBox"));
    resolutionBox->addItems({tr("320 x 200"), tr("640 x 480")});
    resolutionBox->setToolTip(tr("The game's screen: at 640 x 480 it draws the high-resolution font and "
                                 "pictures and scales the boxes of $D"));
    sectionBox = new QComboBox(this);
    sectionBox->setObjectName(QStringLiteral("SectionBox"));
    prevButton = new QPushButton(tr("< &Previous"), this);
    prevButton->setObjectName(QStringLiteral("PrevButton"));
    nextButton = new QPushButton(tr("&Next >"), this);
    nextButton->setObjectName(QStringLiteral("NextButton"));
    pageLabel = new QLabel(this);
    pageLabel->setObjectName(QStringLiteral("PageLabel"));
    boxCheck = new QCheckBox(tr("Show text &box"), this);
    boxCheck->setObjectName(QStringLiteral("BoxCheck"));
    boxCheck->setChecked(true);
    canvas = new PictureView(this);
    canvas->setObjectName(QStringLiteral("Canvas"));
    canvas->setMinimumSize(320, 200);
    notes = new QLabel(this);
    notes->setObjectName(QStringLiteral("Notes"));
    notes->setWordWrap(true);
    notes->setTextFormat(Qt::PlainText);
    // The page keys belong to the window: the picture holds the focus, the controls take it
    // only when clicked.
    for (QWidget* w : std::initializer_list<QWidget*>{gameBox, resolutionBox, sectionBox, prevButton, nextButton, boxCheck})
        w->setFocusPolicy(Qt::ClickFocus);
    canvas->setFocusPolicy(Qt::StrongFocus);

    auto* bar = new QHBoxLayout;
    bar->addWidget(gameBox);
    bar->addWidget(resolutionBox);
    bar->addSpacing(12);
    bar->addWidget(new QLabel(tr("Section:"), this));
    bar->addWidget(sectionBox);
    bar->addSpacing(12);
    bar->addWidget(prevButton);
    bar->addWidget(pageLabel);
    bar->addWidget(nextButton);
    bar->addStretch(1);
    bar->addWidget(boxCheck);
    // In a scroll area: on a small screen the window is shrunk below what its bar needs.
    auto* contents = new QWidget;
    contents->setObjectName(QStringLiteral("Contents"));
    auto* layout = new QVBoxLayout(contents);
    layout->addLayout(bar);
    layout->addWidget(canvas, 1);
    layout->addWidget(notes);
    auto* scroll = new QScrollArea(this);
    scroll->setObjectName(QStringLiteral("Scroll"));
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setWidgetResizable(true);
    scroll->setWidget(contents);
    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    outer->addWidget(scroll);
    resize(680, 500);

    connect(sectionBox, &QComboBox::activated, this, [this](int i) { showPage(i, 0); });
    connect(gameBox, &QComboBox::activated, this, [this](int i) {
        game_ = i == 1   ? BriefingGame::Descent1
                : i == 2 ? BriefingGame::Descent1InDescent2
                         : BriefingGame::Descent2;
        setText(text_);
    });
    connect(resolutionBox, &QComboBox::activated, this, [this](int i) {
        resolution_ = i == 1 ? BriefingResolution::High : BriefingResolution::Low;
        readArchiveParts();
        setText(text_);
    });
    connect(prevButton, &QPushButton::clicked, this, &BriefingPreview::previousPage);
    connect(nextButton, &QPushButton::clicked, this, &BriefingPreview::nextPage);
    connect(boxCheck, &QCheckBox::toggled, this, &BriefingPreview::refresh);

    auto* help = new QShortcut(QKeySequence(Qt::Key_F1), this);
    connect(help, &QShortcut::activated, this, [this] { services_.showHelpTopic(HelpContext); });

    followTimer = new QTimer(this);
    followTimer->setInterval(FollowInterval);
    connect(followTimer, &QTimer::timeout, this, &BriefingPreview::follow);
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
        notes->setText(tr("%1 cannot be read from the archive.").arg(fromCp1252(entryName)));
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
    followTimer->start();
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
    canvas->setFocus();
}

void BriefingPreview::readArchiveParts()
{
    backgrounds_.clear();
    font_ = briefingFontOf(archiveEntryReader(services_.hog()), resolution_, installedGameReader());
}

void BriefingPreview::archiveReadAgain()
{
    readArchiveParts();
    if (isVisible() && !text_.empty())
        setText(text_); // the font may have changed, and with it the wrapping
}

void BriefingPreview::stopFollowing()
{
    followTimer->stop();
    followText_ = {};
    followCaret_ = {};
}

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
        const auto [section, page] = layout_.pageAt(caret);
        if (section > 0)
            showPage(section - 1, page - 1);
    }
}

void BriefingPreview::setGame(BriefingGame game)
{
    game_ = game;
    gameBox->setCurrentIndex(game == BriefingGame::Descent1 ? 1 : game == BriefingGame::Descent1InDescent2 ? 2 : 0);
}

void BriefingPreview::setText(const std::string& text)
{
    text_ = text;
    layout_ = layOutBriefing(text_, font_.font, game_, resolution_);
    sectionBox->clear();
    for (const BriefingSection& s : layout_.sections)
        sectionBox->addItem(tr("%1 (line %2)").arg(s.number).arg(s.line + 1));
    showPage(section_, page_);
}

void BriefingPreview::showPage(int section, int page)
{
    const int sections = static_cast<int>(layout_.sections.size());
    section_ = std::clamp(section, 0, std::max(0, sections - 1));
    const int pages = sections ? static_cast<int>(layout_.sections[static_cast<size_t>(section_)].pages.size()) : 0;
    page_ = std::clamp(page, 0, std::max(0, pages - 1));
    refresh();
}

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
    if (page_ > 0)
        showPage(section_, page_ - 1);
    else if (section_ > 0)
        showPage(section_ - 1, static_cast<int>(layout_.sections[static_cast<size_t>(section_ - 1)].pages.size()) - 1);
}

const BriefingBackground& BriefingPreview::Background(const std::string& name)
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
    sectionBox->setEnabled(any);
    if (!any) {
        pageLabel->setText(tr("no pages"));
        prevButton->setEnabled(false);
        nextButton->setEnabled(false);
        canvas->setImage(QImage());
        this->notes->setText(tr("The briefing holds no section: a section starts with $S and its number."));
        return;
    }
    const BriefingSection& s = layout_.sections[static_cast<size_t>(section_)];
    const BriefingPage& p = s.pages[static_cast<size_t>(page_)];
    sectionBox->setCurrentIndex(section_);
    pageLabel->setText(tr("Page %1 of %2").arg(page_ + 1).arg(s.pages.size()));
    prevButton->setEnabled(section_ > 0 || page_ > 0);
    nextButton->setEnabled(section_ + 1 < static_cast<int>(layout_.sections.size()) ||
                           page_ + 1 < static_cast<int>(s.pages.size()));
    const BriefingBackground& bg = Background(p.background);
    BriefingRenderOptions options;
    options.showBox = boxCheck->isChecked();
    canvas->setImage(toQImage(renderBriefingPage(p, bg, font_.font, options)));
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
    this->notes->setText(notes.join(QLatin1Char('\n')));
}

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
