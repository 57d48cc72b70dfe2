#include "gui/eyecandy/ParticleAnimation.h"

#include <QImage>
#include <gtest/gtest.h>

namespace tarkun::gui {
namespace {

// Turns a draw from 0 to 9 into a fall speed: 0 to 4 give 1, 5 to 7 give 2, and 8 or 9 give 3, so
// slow flakes are the most frequent.
int Speed(int r)
{
    return r <= 4 ? 1 : r <= 7 ? 2 : 3;
}

TEST(ParticleAnimation, SnowInitDrawsWindThenSpeedYXPerFlake)
{
    Random random(1234);
    ParticleAnimation gizmo(300, 25, random);
    ASSERT_EQ(gizmo.mode, ParticleAnimation::SnowMode);

    Random ref(1234);
    const int wind = ref.next(5);
    for (const Particle& p : gizmo.particles_) {
        const int r = ref.next(10);
        EXPECT_EQ(p.y, ref.next(25));
        EXPECT_EQ(p.x, ref.next(300));
        EXPECT_EQ(p.dy, Speed(r));
        EXPECT_EQ(p.dx, wind);
        EXPECT_EQ(p.colour, 0xFFFFFF);
    }
    EXPECT_EQ(random.state(), ref.state()); // no draw more, no draw less
}

TEST(ParticleAnimation, BallInitDrawsDxDyColourYXPerBall)
{
    Random random(99);
    ParticleAnimation gizmo(300, 25, random);
    gizmo.mode = ParticleAnimation::BallsMode;
    const uint32_t start = random.state();
    gizmo.init();

    Random ref(start);
    for (const Particle& p : gizmo.particles_) {
        EXPECT_EQ(p.dx, ref.next(5) + 1);
        EXPECT_EQ(p.dy, ref.next(5) + 1);
        EXPECT_EQ(p.colour, ref.next(0xFFFFFF) + 1);
        EXPECT_EQ(p.y, ref.next(25));
        EXPECT_EQ(p.x, ref.next(300));
        EXPECT_GE(p.dx, 1);
        EXPECT_LE(p.dx, 5);
        EXPECT_NE(p.colour, 0);
    }
    EXPECT_EQ(random.state(), ref.state());
}

// Positions of one ball over several steps on a 100 x 25 area.
TEST(ParticleAnimation, BallStepTurnsAtEdges)
{
    struct Case {
        const char* what;
        Particle start;
        std::vector<std::pair<int, int>> path; // (x, y) after each step
    };
    const std::vector<Case> cases = {
        {"left edge: turns only a speed beyond it", {2, 10, 1, -3, 0}, {{-1, 10}, {-4, 10}, {-1, 10}, {2, 10}}},
        {"right edge: turns before moving", {100, 10, 1, 4, 0}, {{96, 10}, {92, 10}}},
        {"top edge", {50, 1, 1, 0, -2}, {{50, -1}, {50, -3}, {50, -1}, {50, 1}}},
        {"bottom edge", {50, 24, 1, 0, 2}, {{50, 22}}},
        {"exactly at the right edge still moves on", {96, 10, 1, 4, 0}, {{100, 10}, {96, 10}}},
    };
    Random random(1);
    for (const Case& c : cases) {
        ParticleAnimation gizmo(100, 25, random);
        gizmo.mode = ParticleAnimation::BallsMode;
        for (Particle& p : gizmo.particles_)
            p = c.start;
        for (size_t i = 0; i < c.path.size(); ++i) {
            gizmo.step();
            EXPECT_EQ(gizmo.particles_[0].x, c.path[i].first) << c.what << ", step " << i + 1;
            EXPECT_EQ(gizmo.particles_[0].y, c.path[i].second) << c.what << ", step " << i + 1;
        }
    }
}

TEST(ParticleAnimation, SnowStepWrapsAtBottomAndRight)
{
    Random random(5);
    ParticleAnimation gizmo(100, 25, random);
    gizmo.particles_[0] = {40, 26, 0xFFFFFF, 1, 3};
    gizmo.particles_[1] = {101, 5, 0xFFFFFF, 2, 1};
    gizmo.particles_[2] = {40, 25, 0xFFFFFF, 1, 1}; // at the edge, not beyond: moves on
    gizmo.step();
    EXPECT_EQ(gizmo.particles_[0].y, 3);
    EXPECT_EQ(gizmo.particles_[0].x, 41);
    EXPECT_EQ(gizmo.particles_[1].x, 2);
    EXPECT_EQ(gizmo.particles_[1].y, 6);
    EXPECT_EQ(gizmo.particles_[2].y, 26);
    gizmo.step();
    EXPECT_EQ(gizmo.particles_[2].y, 1);
}

TEST(ParticleAnimation, WiderAreaMovesTheEdges)
{
    Random random(5);
    ParticleAnimation gizmo(100, 25, random);
    gizmo.width = 200;
    gizmo.particles_[0] = {150, 5, 0xFFFFFF, 4, 1}; // flake beyond the old width
    gizmo.step();
    EXPECT_EQ(gizmo.particles_[0].x, 154);
    gizmo.particles_[0] = {201, 5, 0xFFFFFF, 4, 1};
    gizmo.step();
    EXPECT_EQ(gizmo.particles_[0].x, 4);

    gizmo.mode = ParticleAnimation::BallsMode;
    gizmo.particles_[0] = {190, 10, 1, 5, 0};
    gizmo.step();
    gizmo.step();
    EXPECT_EQ(gizmo.particles_[0].x, 200); // reaches the new edge
    gizmo.step();
    EXPECT_EQ(gizmo.particles_[0].x, 195);
}

TEST(ParticleAnimation, DrawPaintsParticlesOnBlackAndSkipsOutside)
{
    Random random(5);
    ParticleAnimation gizmo(10, 5, random);
    for (Particle& p : gizmo.particles_)
        p = {-1, 2, 0xFFFFFF, 0, 0}; // left of the picture
    gizmo.particles_[0] = {3, 1, 0x0000FF, 0, 0}; // red in the lowest byte
    gizmo.particles_[1] = {9, 4, 0xFF0000, 0, 0}; // blue
    gizmo.particles_[2] = {10, 4, 0xFFFFFF, 0, 0}; // right of it
    gizmo.particles_[3] = {2, 5, 0xFFFFFF, 0, 0};  // below it

    QImage picture(10, 5, QImage::Format_RGB32);
    picture.fill(Qt::green);
    gizmo.draw(picture);
    for (int y = 0; y < 5; ++y) {
        for (int x = 0; x < 10; ++x) {
            QRgb expected = qRgb(0, 0, 0);
            if (x == 3 && y == 1)
                expected = qRgb(255, 0, 0);
            if (x == 9 && y == 4)
                expected = qRgb(0, 0, 255);
            EXPECT_EQ(picture.pixel(x, y), expected) << x << "," << y;
        }
    }
}

// First seed from start whose first draw below 200 is wanted.
uint32_t seedDrawing(int wanted)
{
    // The loop ends only on a match, so wanted must lie within 0 to 199.
    for (uint32_t seed = 1;; ++seed) {
        Random probe(seed);
        if (probe.next(200) == wanted)
            return seed;
    }
}

TEST(ParticleAnimation, RandomSwitchToSnowKeepsPositions)
{
    Random random(7);
    ParticleAnimation gizmo(300, 25, random);
    gizmo.mode = ParticleAnimation::BallsMode;
    gizmo.init();
    const auto before = gizmo.particles_;

    const uint32_t seed = seedDrawing(4);
    random.seed(seed);
    EXPECT_EQ(gizmo.randomSwitch(), ParticleAnimation::AnimationSwitch::Snow);
    EXPECT_EQ(gizmo.mode, ParticleAnimation::SnowMode);

    Random ref(seed);
    ref.next(200);
    const int wind = ref.next(5);
    for (size_t i = 0; i < before.size(); ++i) {
        const Particle& p = gizmo.particles_[i];
        EXPECT_EQ(p.x, before[i].x);
        EXPECT_EQ(p.y, before[i].y);
        EXPECT_EQ(p.dy, Speed(ref.next(10)));
        EXPECT_EQ(p.dx, wind);
        EXPECT_EQ(p.colour, 0xFFFFFF);
    }
    EXPECT_EQ(random.state(), ref.state());
}

TEST(ParticleAnimation, RandomSwitchToBallsSendsThemDiagonally)
{
    for (int a : {6, 7}) {
        Random random(7);
        ParticleAnimation gizmo(300, 25, random);
        const uint32_t seed = seedDrawing(a);
        random.seed(seed);
        EXPECT_EQ(gizmo.randomSwitch(), ParticleAnimation::AnimationSwitch::Balls) << a;
        EXPECT_EQ(gizmo.mode, ParticleAnimation::BallsMode);

        Random ref(seed);
        ref.next(200);
        std::array<Particle, ParticleAnimation::ParticleCount> fresh{};
        for (Particle& p : fresh) {
            p.dx = ref.next(5) + 1;
            p.dy = ref.next(5) + 1;
            p.colour = ref.next(0xFFFFFF) + 1;
            p.y = ref.next(25);
            p.x = ref.next(300);
        }
        bool sawLeft = false, sawUp = false;
        for (size_t i = 0; i < fresh.size(); ++i) {
            const int s = ref.next(2) == 0 ? -1 : 1;
            const int t = ref.next(2) == 0 ? -1 : 1;
            const Particle& p = gizmo.particles_[i];
            EXPECT_EQ(p.dx, fresh[i].dx * s);
            EXPECT_EQ(p.dy, fresh[i].dy * t);
            EXPECT_EQ(p.x, fresh[i].x);
            EXPECT_EQ(p.colour, fresh[i].colour);
            sawLeft |= p.dx < 0;
            sawUp |= p.dy < 0;
        }
        EXPECT_TRUE(sawLeft);
        EXPECT_TRUE(sawUp);
        EXPECT_EQ(random.state(), ref.state());
    }
}

TEST(ParticleAnimation, OtherDrawsSwitchNothing)
{
    for (int a : {5, 8, 199}) {
        Random random(7);
        ParticleAnimation gizmo(300, 25, random);
        const auto before = gizmo.particles_;
        random.seed(seedDrawing(a));
        EXPECT_EQ(gizmo.randomSwitch(), ParticleAnimation::AnimationSwitch::None) << a;
        EXPECT_EQ(gizmo.mode, ParticleAnimation::SnowMode);
        for (size_t i = 0; i < before.size(); ++i)
            EXPECT_EQ(gizmo.particles_[i].dx, before[i].dx);
    }
}

} // namespace
} // namespace tarkun::gui
