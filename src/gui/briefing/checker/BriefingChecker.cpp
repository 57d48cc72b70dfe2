#include "gui/briefing/checker/BriefingChecker.h"

#include "gui/common/Placement.h"

#include "briefing/check/BriefingCheck.h"
#include "gui/common/MainServices.h"
#include "gui/common/TextCodec.h"
#include "hog/FileTypes.h"
#include "hog/NameHelpers.h"

#include <QGuiApplication>
#include <QKeyEvent>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QScreen>
#include <QStatusBar>
#include <QTimer>
#include <QVBoxLayout>

namespace tarkun::gui {

BriefingChecker::BriefingChecker(MainServices& services, QWidget* parent)
    : QWidget(parent, Qt::Window), services_(services)
{
    setObjectName(QStringLiteral("TXBCheck"));
    setWindowTitle(tr("TXBCheck"));
    resize(DesignWidth, DesignHeight);

    reportText_ = new QPlainTextEdit(this);
    reportText_->setObjectName(QStringLiteral("MainMemo"));
    reportText_->setReadOnly(true);
    reportText_->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);

    infoBar_ = new QStatusBar(this);
    infoBar_->setObjectName(QStringLiteral("InfoBar"));
    progressBar_ = new QProgressBar(infoBar_);
    progressBar_->setObjectName(QStringLiteral("ProgressBar1"));
    progressBar_->setRange(0, 100);
    progressBar_->setValue(0);
    progressBar_->setTextVisible(false);
    progressBar_->setFixedWidth(120);
    infoBar_->addPermanentWidget(progressBar_);
    previewButton_ = new QPushButton(tr("&Preview..."), infoBar_);
    previewButton_->setObjectName(QStringLiteral("PreviewButton"));
    infoBar_->addWidget(previewButton_);
    connect(previewButton_, &QPushButton::clicked, this, [this] { services_.previewBriefing(checked_); });
    // The check never moves it: an idle, empty bar only looks like a box to type into.
    progressBar_->hide();

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(reportText_, 1);
    layout->addWidget(infoBar_);
}

void BriefingChecker::checkBriefing(const std::string& caption)
{
    HogArchive& hog = services_.hog();
    const int index = hog.indexOf(caption);
    if (index == -1 || !sameName(extensionOf(caption), "TXB"))
        return;
    checked_ = caption;
    show();
    raise();
    activateWindow();
    reportText_->clear();
    checkEntry(hog, index, [this](const std::string& line) { reportText_->appendPlainText(fromCp1252(line)); });
}

void BriefingChecker::showEvent(QShowEvent* e)
{
    QWidget::showEvent(e);
    if (placed_)
        return;
    placed_ = true;
    // Centred on the screen at the designed outer size, by its frame.
    if (const QScreen* screen = QGuiApplication::primaryScreen()) {
        QRect frame(QPoint(0, 0), QSize(DesignWidth, DesignHeight));
        frame.moveCenter(screen->availableGeometry().center());
        placeOuter(*this, frame);
    }
}

void BriefingChecker::keyPressEvent(QKeyEvent* e)
{
    if (e->key() == Qt::Key_Escape && e->modifiers() == Qt::NoModifier) {
        close();
        return;
    }
    QWidget::keyPressEvent(e);
}

} // namespace tarkun::gui
