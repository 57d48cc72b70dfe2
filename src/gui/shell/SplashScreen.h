#pragma once
// The splash window: borderless, on top, centred, a 317 by 197 picture with the caption
// "Version 2.0  " that appears after one second. Start() waits until the main window is
// visible, shows the splash, runs the loading callback and starts the closing timer; at
// its first tick the caption slides off to the right, and when it is off the window closes
// and deletes itself.

#include <QPointer>
#include <QWidget>
#include <functional>

class QLabel;
class QTimer;

namespace tarkun::gui {

class SplashScreen : public QWidget {
    Q_OBJECT
public:
    static constexpr int OpenSplashInterval = 10;    // ms, waiting for the main window
    static constexpr int CaptionDelay = 1000;        // ms until the caption shows
    static constexpr int CloseSplashInterval = 2000; // ms
    static constexpr int SlideInterval = 30;         // ms per slide step
    static constexpr int SlideStep = 6;              // pixels per slide step

    explicit SplashScreen(QWidget* parent = nullptr);

    // Starts the OpenSplash timer. loadGalleries may be empty.
    void start(QWidget* mainWindow, std::function<void()> loadGalleries = {});

    QLabel* caption() const { return caption_; }
    bool sliding() const { return sliding_; }

signals:
    void shown();    // the splash has been shown and the loading callback has run
    void finished(); // just before the window closes and is deleted

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    void showWhenMainWindowIsUp();
    void closeWhenDone();
    void slideCaption();

    QLabel* caption_;
    QTimer* openSplash_;
    QTimer* closeSplash_;
    QTimer* captionTimer_;
    QTimer* slideTimer_;
    QPointer<QWidget> mainWindow_;
    std::function<void()> loadGalleries_;
    bool sliding_ = false;
    bool slideDone_ = false;
};

} // namespace tarkun::gui
