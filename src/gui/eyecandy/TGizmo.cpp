/*
 * Keeps an array of particles that either fall and wrap round or bounce between the edges, and
 * renders each as a single pixel. The mode field decides how Init() fills the array and how Step()
 * moves it, so both must see the same mode. RandomSwitch() makes one draw per call and, on a few
 * values, restarts either behaviour.
 */
#include "gui/eyecandy/TGizmo.h"

#include <QImage>
#include <cstdlib>

namespace tarkun::gui {

namespace {

int32_t FallSpeed(int r)
{
    if (r <= 4)
        return 1;
    if (r <= 7)
        return 2;
    return 3;
}

} // namespace

TGizmo::TGizmo(int32_t width_, int32_t height_, TRandom& random)
    : height(height_), width(width_), random_(&random)
{
    Init();
}

void TGizmo::Init()
{
    TRandom& rnd = *random_;
    if (mode == BallsMode) {
        for (TParticle& p : particles) {
            p.dx = rnd.Next(5) + 1;
            p.dy = rnd.Next(5) + 1;
            p.colour = rnd.Next(0xFFFFFF) + 1;
            p.y = rnd.Next(height);
            p.x = rnd.Next(width);
        }
        return;
    }
    const int32_t wind = rnd.Next(5);
    for (TParticle& p : particles) {
        // Drawn before the position although used after it; another order would give other
        // positions from the same seed.
        const int r = rnd.Next(10);
        p.y = rnd.Next(height);
        p.x = rnd.Next(width);
        p.dy = FallSpeed(r);
        p.dx = wind;
        p.colour = White;
    }
}

void TGizmo::Step()
{
    if (mode == BallsMode) {
        for (TParticle& p : particles) {
            if (p.x + p.dx > width)
                p.dx = -std::abs(p.dx);
            if (p.y + p.dy > height)
                p.dy = -std::abs(p.dy);
            // Turning at the left and top edges tests x - dx and y - dy, so a ball goes
            // its own speed beyond the edge before it turns.
            if (p.x - p.dx <= 0)
                p.dx = std::abs(p.dx);
            if (p.y - p.dy <= 0)
                p.dy = std::abs(p.dy);
            p.x += p.dx;
            p.y += p.dy;
        }
        return;
    }
    for (TParticle& p : particles) {
        // Wrapping is tested before the move, so a flake can stand below the bottom until the next
        // step: with height 25, y 24 and dy 3 give 27, then 0 + 3 = 3.
        if (p.y > height)
            p.y = 0;
        if (p.x > width)
            p.x = 0;
        p.x += p.dx;
        p.y += p.dy;
    }
}

uint32_t TGizmo::ToQRgb(int32_t colour)
{
    const auto c = static_cast<uint32_t>(colour);
    // 0x0000FF gives red 255 and 0xFF0000 gives blue 255, the reverse of Qt's own byte order.
    return qRgb(static_cast<int>(c & 0xFF), static_cast<int>((c >> 8) & 0xFF), static_cast<int>((c >> 16) & 0xFF));
}

void TGizmo::Draw(QImage& picture) const
{
    picture.fill(Qt::black);
    const QRect area = picture.rect();
    for (const TParticle& p : particles) {
        // Step() lets particles leave the picture, and setPixel() needs coordinates inside it.
        if (area.contains(p.x, p.y))
            picture.setPixel(p.x, p.y, ToQRgb(p.colour));
    }
}

void TGizmo::StartSnow()
{
    TRandom& rnd = *random_;
    const int32_t wind = rnd.Next(5);
    for (TParticle& p : particles) {
        p.dy = FallSpeed(rnd.Next(10));
        p.dx = wind;
        p.colour = White;
    }
    mode = SnowMode;
}

void TGizmo::StartBalls()
{
    TRandom& rnd = *random_;
    mode = BallsMode;
    Init();
    for (TParticle& p : particles) {
        // Init() leaves both speeds positive, so these two draws alone decide the direction of
        // each ball.
        const int s = rnd.Next(2) == 0 ? -1 : 1;
        const int t = rnd.Next(2) == 0 ? -1 : 1;
        p.dx *= s;
        p.dy *= t;
    }
}

TGizmo::TSwitch TGizmo::RandomSwitch()
{
    const int a = random_->Next(200);
    if (a < 5) {
        StartSnow();
        return TSwitch::Snow;
    }
    if (a == 6 || a == 7) {
        StartBalls();
        return TSwitch::Balls;
    }
    return TSwitch::None;
}

} // namespace tarkun::gui
