#pragma once
// The eye-candy animation: 100 dots on black, either snow drifting down and sideways or
// coloured balls bouncing about. Every random draw comes from one generator, in a fixed
// order, so a seeded generator gives exact positions.

#include "common/Random.h"

#include <array>
#include <cstdint>

class QImage;

namespace tarkun::gui {

struct Particle {
    int32_t x = 0;
    int32_t y = 0;
    int32_t colour = 0; // 0xBBGGRR: red in the lowest byte
    int32_t dx = 0;
    int32_t dy = 0;
};

class ParticleAnimation {
public:
    static constexpr int ParticleCount = 100;
    static constexpr uint8_t BallsMode = 0;
    static constexpr uint8_t SnowMode = 1;
    static constexpr int32_t White = 0xFFFFFF;

    // Snow mode, particles made by Init.
    ParticleAnimation(int32_t width, int32_t height, Random& random = programRandom());

    uint8_t mode = SnowMode;
    int32_t height = 0;
    int32_t width = 0;
    std::array<Particle, ParticleCount> particles_{}; // particle n is particles[n - 1]

    // New particles for the current mode.
    void init();
    // Moves every particle once.
    void step();
    // Black background, one pixel per particle; pixels outside the picture are skipped.
    void draw(QImage& picture) const;

    // Snow over the particles where they stand: new shared wind, new fall speeds, white.
    void startSnow();
    // Fresh balls, each sent off in one of the four diagonal directions.
    void startBalls();

    // What one timer tick's random draw switched to.
    enum class AnimationSwitch { None, Snow, Balls };
    // Draws a number below 200 and switches as it says (5 in 200 snow, 2 in 200 balls).
    AnimationSwitch randomSwitch();

    // RGB of a particle colour for Qt.
    static uint32_t toQRgb(int32_t colour);

private:
    Random* random_;
};

} // namespace tarkun::gui
