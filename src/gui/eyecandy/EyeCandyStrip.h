#pragma once
// The eye-candy strip at the bottom of the main window: a 25-pixel paint box with the
// off-screen picture, the animation and its 20 ms timer. While switched off it is hidden
// and its timer stopped, so it costs nothing; switching on resumes where it stood.

#include "gui/eyecandy/ParticleAnimation.h"

#include <QImage>
#include <QString>
#include <QTimer>
#include <QWidget>
#include <functional>

namespace tarkun::gui {

class EyeCandyStrip : public QWidget {
    Q_OBJECT
public:
    static constexpr int StripHeight = 25;
    static constexpr int TickMs = 20;

    // setStatus writes the status line (the switch announcements).
    explicit EyeCandyStrip(std::function<void(const QString&)> setStatus, QWidget* parent = nullptr,
                      Random& random = programRandom());

    // Shows and starts the strip, or hides and stops it.
    void setRunning(bool running);
    bool running() const { return running_; }

    // One timer tick: step, draw, repaint, then the random switch. Does nothing while the
    // strip is switched off or not visible.
    void tick();

    ParticleAnimation& gizmo() { return gizmo_; }
    const QImage& picture() const { return picture_; }
    QTimer& timer() { return gizmotimer_; }

    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    std::function<void(const QString&)> setStatus_;
    ParticleAnimation gizmo_;
    QImage picture_;
    QTimer gizmotimer_;
    bool running_ = false;
};

} // namespace tarkun::gui
