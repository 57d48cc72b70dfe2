/*
 * Runs the check of a single briefing entry and lists its findings in a read-only memo.
 * CheckBriefing validates the caption, remembers it for the preview button, shows the window and
 * then collects the lines that CheckEntry hands to its callback. The first show also centres the
 * window, which showEvent tracks with placed_.
 */
#include "gui/briefing/TTXBCheck.h"

#include "gui/common/Placement.h"

#include "briefing/BriefingCheck.h"
#include "gui/common/TMainServices.h"
#include "gui/common/TextCodec.h"
#include "hog/FileTypes.h"
#include "hog/NameHelpers.h"

#include <QGuiApplication>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QScreen>
#include <QStatusBar>
#include <QTimer>
#include <QVBoxLayout>

namespace tarkun::gui {

TTXBCheck::TTXBCheck(TMainServices& services, QWidget* parent)
    : QWidget(parent, Qt::Window), services_(services)
{
    setObjectName(QStringLiteral("TXBCheck"));
    setWindowTitle(tr("TXBCheck"));
    resize(DesignWidth, DesignHeight);

    MainMemo = new QPlainTextEdit(this);
    MainMemo->setObjectName(QStringLiteral("MainMemo"));
    MainMemo->setReadOnly(true);
    MainMemo->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);

    InfoBar = new QStatusBar(this);
    InfoBar->setObjectName(QStringLiteral("InfoBar"));
    ProgressBar1 = new QProgressBar(InfoBar);
    ProgressBar1->setObjectName(QStringLiteral("ProgressBar1"));
    ProgressBar1->setRange(0, 100);
    ProgressBar1->setValue(0);
    ProgressBar1->setTextVisible(false);
    ProgressBar1->setFixedWidth(120);
    InfoBar->addPermanentWidget(ProgressBar1);
    PreviewButton = new QPushButton(tr("&Preview..."), InfoBar);
    PreviewButton->setObjectName(QStringLiteral("PreviewButton"));
    InfoBar->addWidget(PreviewButton);
    // The lambda captures this and not the caption, so each click previews the entry that passed
    // the tests of CheckBriefing last.
    connect(PreviewButton, &QPushButton::clicked, this, [this] { services_.PreviewBriefing(checked_); });
    // The check never moves it: an idle, empty bar only looks like a box to type into.
    ProgressBar1->hide();

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(MainMemo, 1);
    layout->addWidget(InfoBar);
}

void TTXBCheck::CheckBriefing(const std::string& caption)
{
    THogFile& hog = services_.Hog();
    const int index = hog.IndexOf(caption);
    if (index == -1 || !SameName(ExtensionOf(caption), "TXB"))
        return;
    // Stored only after the caption has been accepted, so the preview button and the report keep
    // referring to the same entry.
    checked_ = caption;
    show();
    raise();
    activateWindow();
    MainMemo->clear();
    // Each line arrives as Windows-1252 bytes and is converted before it enters the memo;
    // CheckEntry itself needs to know nothing of the widget.
    CheckEntry(hog, index, [this](const std::string& line) { MainMemo->appendPlainText(FromCp1252(line)); });
}

void TTXBCheck::showEvent(QShowEvent* e)
{
    QWidget::showEvent(e);
    if (placed_)
        return;
    // Set before the screen is looked up: if there is no primary screen, the window keeps its
    // default place and later shows do not try again.
    placed_ = true;
    // Centred on the screen at the designed outer size, by its frame.
    if (const QScreen* screen = QGuiApplication::primaryScreen()) {
        QRect frame(QPoint(0, 0), QSize(DesignWidth, DesignHeight));
        frame.moveCenter(screen->availableGeometry().center());
        PlaceOuter(*this, frame);
    }
}

} // namespace tarkun::gui
