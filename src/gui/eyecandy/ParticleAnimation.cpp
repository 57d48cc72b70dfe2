#include "gui/eyecandy/ParticleAnimation.h"

#include <QImage>
#include <cstdlib>

namespace tarkun::gui {

namespace {

// With r from 0 to 9, five values give speed 1, three give 2 and two give 3, so slow flakes are
// the most common.
int32_t fallSpeed(int r)
{
    if (r <= 4)
        return 1;
    if (r <= 7)
        return 2;
    return 3;
}

} // namespace

ParticleAnimation::ParticleAnimation(int32_t width_, int32_t height_, Random& random)
    : height(height_), width(width_), random_(&random)
{
    init();
}

void ParticleAnimation::init()
{
    Random& rnd = *random_;
    if (mode == BallsMode) {
        for (Particle& p : particles_) {
            p.dx = rnd.next(5) + 1;
            p.dy = rnd.next(5) + 1;
            p.colour = rnd.next(0xFFFFFF) + 1;
            p.y = rnd.next(height);
            p.x = rnd.next(width);
        }
        return;
    }
    const int32_t wind = rnd.next(5);
    for (Particle& p : particles_) {
        const int r = rnd.next(10);
        p.y = rnd.next(height);
        p.x = rnd.next(width);
        p.dy = fallSpeed(r);
        p.dx = wind;
        p.colour = White;
    }
}

void ParticleAnimation::step()
{
    if (mode == BallsMode) {
        for (Particle& p : particles_) {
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
    for (Particle& p : particles_) {
        if (p.y > height)
            p.y = 0;
        if (p.x > width)
            p.x = 0;
        p.x += p.dx;
        p.y += p.dy;
    }
}

uint32_t ParticleAnimation::toQRgb(int32_t colour)
{
    const auto c = static_cast<uint32_t>(colour);
    return qRgb(static_cast<int>(c & 0xFF), static_cast<int>((c >> 8) & 0xFF), static_cast<int>((c >> 16) & 0xFF));
}

void ParticleAnimation::draw(QImage& picture) const
{
    picture.fill(Qt::black);
    const QRect area = picture.rect();
    for (const Particle& p : particles_) {
        if (area.contains(p.x, p.y))
            picture.setPixel(p.x, p.y, toQRgb(p.colour));
    }
}

void ParticleAnimation::startSnow()
{
    Random& rnd = *random_;
    const int32_t wind = rnd.next(5);
    for (Particle& p : particles_) {
        p.dy = fallSpeed(rnd.next(10));
        p.dx = wind;
        p.colour = White;
    }
    mode = SnowMode;
}

void ParticleAnimation::startBalls()
{
    Random& rnd = *random_;
    mode = BallsMode;
    init();
    for (Particle& p : particles_) {
        const int s = rnd.next(2) == 0 ? -1 : 1;
        const int t = rnd.next(2) == 0 ? -1 : 1;
        p.dx *= s;
        p.dy *= t;
    }
}

ParticleAnimation::AnimationSwitch ParticleAnimation::randomSwitch()
{
    const int a = random_->next(200);
    // 0 to 4 start snow, 6 and 7 start balls; 5 and everything from 8 upwards change nothing.
    if (a < 5) {
        startSnow();
        return AnimationSwitch::Snow;
    }
    if (a == 6 || a == 7) {
        startBalls();
        return AnimationSwitch::Balls;
    }
    return AnimationSwitch::None;
}

} // namespace tarkun::gui
