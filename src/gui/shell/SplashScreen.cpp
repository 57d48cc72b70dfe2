#include "gui/shell/SplashScreen.h"

#include "common/Version.h"

#include <QGuiApplication>
#include <QLabel>
#include <QPainter>
#include <QScreen>
#include <QSvgRenderer>
#include <QTimer>

namespace tarkun::gui {

namespace {

const QSize SplashSize(317, 197);

} // namespace

SplashScreen::SplashScreen(QWidget* parent)
    : QWidget(parent, Qt::SplashScreen | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint),
      caption_(new QLabel(tr("Version ") + QLatin1String(ProgramVersion) + QStringLiteral("  "), this)), openSplash_(new QTimer(this)),
      closeSplash_(new QTimer(this)), captionTimer_(new QTimer(this)), slideTimer_(new QTimer(this))
{
    setObjectName(QStringLiteral("TSplashForm"));
    setFixedSize(SplashSize);
    setAttribute(Qt::WA_QuitOnClose, false); // the program ends with its main window alone

    caption_->setObjectName(QStringLiteral("Caption"));
    QFont f = caption_->font();
    f.setPixelSize(11);
    f.setBold(true);
    caption_->setFont(f);
    QPalette pal = caption_->palette();
    pal.setColor(QPalette::WindowText, QColor(0xE8, 0xEE, 0xFF));
    caption_->setPalette(pal);
    caption_->adjustSize();
    caption_->move(width() - caption_->width() - 4, 6);
    caption_->hide();

    // Coarse timers may be off by about 5 percent, which would make the slide uneven; the poll for
    // the main window does not need the precision.
    for (QTimer* t : {closeSplash_, captionTimer_, slideTimer_})
        t->setTimerType(Qt::PreciseTimer);
    openSplash_->setInterval(OpenSplashInterval);
    closeSplash_->setInterval(CloseSplashInterval);
    captionTimer_->setInterval(CaptionDelay);
    captionTimer_->setSingleShot(true);
    slideTimer_->setInterval(SlideInterval);
    connect(openSplash_, &QTimer::timeout, this, &SplashScreen::showWhenMainWindowIsUp);
    connect(closeSplash_, &QTimer::timeout, this, &SplashScreen::closeWhenDone);
    connect(captionTimer_, &QTimer::timeout, caption_, &QWidget::show);
    connect(slideTimer_, &QTimer::timeout, this, &SplashScreen::slideCaption);
}

void SplashScreen::start(QWidget* mainWindow, std::function<void()> loadGalleries)
{
    mainWindow_ = mainWindow;
    loadGalleries_ = std::move(loadGalleries);
    openSplash_->start();
}

void SplashScreen::showWhenMainWindowIsUp()
{
    if (!mainWindow_) {
        openSplash_->stop();
        deleteLater();
        return;
    }
    if (!mainWindow_->isVisible())
        return;
    openSplash_->stop();
    QScreen* screen = mainWindow_->screen() ? mainWindow_->screen() : QGuiApplication::primaryScreen();
    if (screen)
        move(screen->availableGeometry().center() - QPoint(width() / 2, height() / 2));
    show();
    raise();
    captionTimer_->start();
    repaint();
    if (loadGalleries_)
        loadGalleries_();
    emit shown();
    closeSplash_->start();
}

void SplashScreen::closeWhenDone()
{
    if (!mainWindow_ || !mainWindow_->isVisible())
        slideDone_ = true; // the main window has gone: no reason to linger
    if (!sliding_ && !slideDone_) {
        sliding_ = true;
        caption_->show();
        slideTimer_->start();
        return;
    }
    if (!slideDone_)
        return; // still sliding; look again at the next tick
    closeSplash_->stop();
    emit finished();
    close();
    // Deletion is deferred because this slot is called by a timer that the window owns.
    deleteLater();
}

void SplashScreen::slideCaption()
{
    caption_->move(caption_->x() + SlideStep, caption_->y());
    if (caption_->x() >= width()) {
        slideTimer_->stop();
        caption_->hide();
        sliding_ = false;
        slideDone_ = true;
        closeWhenDone(); // the window is ready and the least time is up: no further tick
    }
}

void SplashScreen::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    // Static, so the picture is parsed once and not at each paint.
    static QSvgRenderer renderer(QStringLiteral(":/tarkun/splash.svg"));
    if (renderer.isValid())
        renderer.render(&p, QRectF(QPointF(0, 0), QSizeF(SplashSize)));
    else
        p.fillRect(rect(), QColor(0x10, 0x18, 0x36));
    p.setPen(QColor(0x60, 0x70, 0xA0));
    // A one-pixel outline covers one pixel more than its rectangle each way, so 316 by 196 just
    // fits the window.
    p.drawRect(rect().adjusted(0, 0, -1, -1));
}

} // namespace tarkun::gui
