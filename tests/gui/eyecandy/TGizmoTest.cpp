/*
 * Pins down how the particle animation draws its random numbers, moves its particles and paints
 * them. The gizmo draws from the generator the test hands in, so a second generator, set to the
 * same seed or state, can replay the expected draws next to it. Comparing both states at the end
 * catches a draw too many or too few, even where the values happen to agree. The stepping and
 * painting tests overwrite the particles after construction, so random start values play no part
 * in them. Particle initialisers list x, y, colour, dx, dy in that order.
 */
#include "gui/eyecandy/TGizmo.h"

#include <QImage>
#include <gtest/gtest.h>

namespace tarkun::gui {
namespace {

// Maps a draw from 0 to 9 to a falling speed: 0 to 4 gives 1, 5 to 7 gives 2, 8 and 9 give 3, so
// half of the flakes are expected to be slow.
int Speed(int r)
{
    return r <= 4 ? 1 : r <= 7 ? 2 : 3;
}

TEST(TGizmo, SnowInitDrawsWindThenSpeedYXPerFlake)
{
    TRandom random(1234);
    TGizmo gizmo(300, 25, random);
    ASSERT_EQ(gizmo.mode, TGizmo::SnowMode);

    TRandom ref(1234);
    // Wind is drawn once, before the loop, and shared by all flakes; drawing it per flake would
    // shift each later value.
    const int wind = ref.Next(5);
    for (const TParticle& p : gizmo.particles) {
        // The speed draw comes before y and x. The raw value is kept here because the checks on y
        // and x already draw the next two numbers.
        const int r = ref.Next(10);
        EXPECT_EQ(p.y, ref.Next(25));
        EXPECT_EQ(p.x, ref.Next(300));
        EXPECT_EQ(p.dy, Speed(r));
        EXPECT_EQ(p.dx, wind);
        EXPECT_EQ(p.colour, 0xFFFFFF);
    }
    EXPECT_EQ(random.State(), ref.State()); // no draw more, no draw less
}

TEST(TGizmo, BallInitDrawsDxDyColourYXPerBall)
{
    TRandom random(99);
    TGizmo gizmo(300, 25, random);
    gizmo.mode = TGizmo::BallsMode;
    // The constructor has already used up draws for its snow, so the replay has to start from the
    // state just before Init, not from seed 99.
    const uint32_t start = random.State();
    gizmo.Init();

    TRandom ref(start);
    for (const TParticle& p : gizmo.particles) {
        EXPECT_EQ(p.dx, ref.Next(5) + 1);
        EXPECT_EQ(p.dy, ref.Next(5) + 1);
        // Adding 1 moves the range to 1 to 0xFFFFFF, so no ball gets colour 0, which would be
        // invisible on the black ground.
        EXPECT_EQ(p.colour, ref.Next(0xFFFFFF) + 1);
        EXPECT_EQ(p.y, ref.Next(25));
        EXPECT_EQ(p.x, ref.Next(300));
        EXPECT_GE(p.dx, 1);
        EXPECT_LE(p.dx, 5);
        EXPECT_NE(p.colour, 0);
    }
    EXPECT_EQ(random.State(), ref.State());
}

// Positions of one ball over several steps on a 100 x 25 area.
TEST(TGizmo, BallStepTurnsAtEdges)
{
    struct Case {
        const char* what;
        TParticle start;
        std::vector<std::pair<int, int>> path; // (x, y) after each step
    };
    // The edges are not treated alike. On the right and at the bottom a ball turns when its next
    // move would pass the edge: 100 + 4 > 100 gives 96, while 96 + 4 = 100 still moves. On the
    // left and at the top it turns only once its position is below its negative speed: with dx =
    // -3, x = -1 goes on to -4, and only then does it come back to -1.
    const std::vector<Case> cases = {
        {"left edge: turns only a speed beyond it", {2, 10, 1, -3, 0}, {{-1, 10}, {-4, 10}, {-1, 10}, {2, 10}}},
        {"right edge: turns before moving", {100, 10, 1, 4, 0}, {{96, 10}, {92, 10}}},
        {"top edge", {50, 1, 1, 0, -2}, {{50, -1}, {50, -3}, {50, -1}, {50, 1}}},
        {"bottom edge", {50, 24, 1, 0, 2}, {{50, 22}}},
        {"exactly at the right edge still moves on", {96, 10, 1, 4, 0}, {{100, 10}, {96, 10}}},
    };
    TRandom random(1);
    for (const Case& c : cases) {
        TGizmo gizmo(100, 25, random);
        gizmo.mode = TGizmo::BallsMode;
        for (TParticle& p : gizmo.particles)
            p = c.start;
        for (size_t i = 0; i < c.path.size(); ++i) {
            gizmo.Step();
            EXPECT_EQ(gizmo.particles[0].x, c.path[i].first) << c.what << ", step " << i + 1;
            EXPECT_EQ(gizmo.particles[0].y, c.path[i].second) << c.what << ", step " << i + 1;
        }
    }
}

TEST(TGizmo, SnowStepWrapsAtBottomAndRight)
{
    TRandom random(5);
    TGizmo gizmo(100, 25, random);
    // Wrapping comes before moving: y = 26 is beyond 25, so it becomes 0 and then 0 + 3 = 3, while
    // x moves on as usual to 41.
    gizmo.particles[0] = {40, 26, 0xFFFFFF, 1, 3};
    gizmo.particles[1] = {101, 5, 0xFFFFFF, 2, 1};
    gizmo.particles[2] = {40, 25, 0xFFFFFF, 1, 1}; // at the edge, not beyond: moves on
    gizmo.Step();
    EXPECT_EQ(gizmo.particles[0].y, 3);
    EXPECT_EQ(gizmo.particles[0].x, 41);
    EXPECT_EQ(gizmo.particles[1].x, 2);
    EXPECT_EQ(gizmo.particles[1].y, 6);
    EXPECT_EQ(gizmo.particles[2].y, 26);
    // The third flake now stands at 26, beyond the edge, so this step takes it to 0 + 1 = 1.
    gizmo.Step();
    EXPECT_EQ(gizmo.particles[2].y, 1);
}

TEST(TGizmo, WiderAreaMovesTheEdges)
{
    TRandom random(5);
    TGizmo gizmo(100, 25, random);
    // The width is read anew at each step, so changing it is enough; no Init is needed and the
    // particles stay where they are.
    gizmo.width = 200;
    gizmo.particles[0] = {150, 5, 0xFFFFFF, 4, 1}; // flake beyond the old width
    gizmo.Step();
    EXPECT_EQ(gizmo.particles[0].x, 154);
    gizmo.particles[0] = {201, 5, 0xFFFFFF, 4, 1};
    gizmo.Step();
    EXPECT_EQ(gizmo.particles[0].x, 4);

    gizmo.mode = TGizmo::BallsMode;
    gizmo.particles[0] = {190, 10, 1, 5, 0};
    gizmo.Step();
    // 190 + 5 = 195, then 195 + 5 = 200, which touches the edge without passing it. The third step
    // would reach 205, so the ball turns and goes back to 195.
    gizmo.Step();
    EXPECT_EQ(gizmo.particles[0].x, 200); // reaches the new edge
    gizmo.Step();
    EXPECT_EQ(gizmo.particles[0].x, 195);
}

TEST(TGizmo, DrawPaintsParticlesOnBlackAndSkipsOutside)
{
    TRandom random(5);
    TGizmo gizmo(10, 5, random);
    for (TParticle& p : gizmo.particles)
        p = {-1, 2, 0xFFFFFF, 0, 0}; // left of the picture
    gizmo.particles[0] = {3, 1, 0x0000FF, 0, 0}; // red in the lowest byte
    gizmo.particles[1] = {9, 4, 0xFF0000, 0, 0}; // blue
    gizmo.particles[2] = {10, 4, 0xFFFFFF, 0, 0}; // right of it
    gizmo.particles[3] = {2, 5, 0xFFFFFF, 0, 0};  // below it

    QImage picture(10, 5, QImage::Format_RGB32);
    // The green fill shows that Draw clears the picture itself: a pixel it left alone would fail
    // the comparison with black.
    picture.fill(Qt::green);
    gizmo.Draw(picture);
    for (int y = 0; y < 5; ++y) {
        for (int x = 0; x < 10; ++x) {
            // Particle colours hold red in the lowest byte, while QRgb holds blue there, so
            // 0x0000FF must come out as qRgb(255, 0, 0).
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
uint32_t SeedDrawing(int wanted)
{
    // The search has no upper limit, so wanted must lie in 0 to 199; another value would never be
    // drawn.
    for (uint32_t seed = 1;; ++seed) {
        TRandom probe(seed);
        if (probe.Next(200) == wanted)
            return seed;
    }
}

TEST(TGizmo, RandomSwitchToSnowKeepsPositions)
{
    TRandom random(7);
    TGizmo gizmo(300, 25, random);
    gizmo.mode = TGizmo::BallsMode;
    gizmo.Init();
    const auto before = gizmo.particles;

    const uint32_t seed = SeedDrawing(4);
    random.Seed(seed);
    EXPECT_EQ(gizmo.RandomSwitch(), TGizmo::TSwitch::Snow);
    EXPECT_EQ(gizmo.mode, TGizmo::SnowMode);

    TRandom ref(seed);
    // Skips the draw that chose the switch. After it come one wind and one speed per flake, but no
    // y or x, which is why the positions survive.
    ref.Next(200);
    const int wind = ref.Next(5);
    for (size_t i = 0; i < before.size(); ++i) {
        const TParticle& p = gizmo.particles[i];
        EXPECT_EQ(p.x, before[i].x);
        EXPECT_EQ(p.y, before[i].y);
        EXPECT_EQ(p.dy, Speed(ref.Next(10)));
        EXPECT_EQ(p.dx, wind);
        EXPECT_EQ(p.colour, 0xFFFFFF);
    }
    EXPECT_EQ(random.State(), ref.State());
}

TEST(TGizmo, RandomSwitchToBallsSendsThemDiagonally)
{
    // Two of the 200 values lead to balls, and both must behave the same.
    for (int a : {6, 7}) {
        TRandom random(7);
        TGizmo gizmo(300, 25, random);
        const uint32_t seed = SeedDrawing(a);
        random.Seed(seed);
        EXPECT_EQ(gizmo.RandomSwitch(), TGizmo::TSwitch::Balls) << a;
        EXPECT_EQ(gizmo.mode, TGizmo::BallsMode);

        TRandom ref(seed);
        ref.Next(200);
        std::array<TParticle, TGizmo::ParticleCount> fresh{};
        // The full ball set-up is replayed first. The directions are drawn in a second pass over
        // all balls, so the two loops cannot be merged without changing the order of draws.
        for (TParticle& p : fresh) {
            p.dx = ref.Next(5) + 1;
            p.dy = ref.Next(5) + 1;
            p.colour = ref.Next(0xFFFFFF) + 1;
            p.y = ref.Next(25);
            p.x = ref.Next(300);
        }
        bool sawLeft = false, sawUp = false;
        for (size_t i = 0; i < fresh.size(); ++i) {
            // The sign of dx is drawn before that of dy; 0 means negative, so a speed of 3 with a
            // draw of 0 becomes -3.
            const int s = ref.Next(2) == 0 ? -1 : 1;
            const int t = ref.Next(2) == 0 ? -1 : 1;
            const TParticle& p = gizmo.particles[i];
            EXPECT_EQ(p.dx, fresh[i].dx * s);
            EXPECT_EQ(p.dy, fresh[i].dy * t);
            EXPECT_EQ(p.x, fresh[i].x);
            EXPECT_EQ(p.colour, fresh[i].colour);
            sawLeft |= p.dx < 0;
            sawUp |= p.dy < 0;
        }
        // Guards against a run in which no sign was ever negative, where the products above would
        // prove little.
        EXPECT_TRUE(sawLeft);
        EXPECT_TRUE(sawUp);
        EXPECT_EQ(random.State(), ref.State());
    }
}

TEST(TGizmo, OtherDrawsSwitchNothing)
{
    // 5 lies between the snow and ball values, 8 just above them, and 199 is the last value that
    // can be drawn.
    for (int a : {5, 8, 199}) {
        TRandom random(7);
        TGizmo gizmo(300, 25, random);
        const auto before = gizmo.particles;
        random.Seed(SeedDrawing(a));
        EXPECT_EQ(gizmo.RandomSwitch(), TGizmo::TSwitch::None) << a;
        EXPECT_EQ(gizmo.mode, TGizmo::SnowMode);
        for (size_t i = 0; i < before.size(); ++i)
            EXPECT_EQ(gizmo.particles[i].dx, before[i].dx);
    }
}

} // namespace
} // namespace tarkun::gui
