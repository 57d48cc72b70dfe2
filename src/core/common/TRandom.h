#pragma once
// The program's one pseudo-random generator. Start-up seeds it once from the clock;
// tests seed it with a fixed value so that draws are exact.

#include <cstdint>

namespace tarkun {

class TRandom {
public:
    explicit TRandom(uint32_t seed = 0) : state_(seed) {}
    void Seed(uint32_t seed) { state_ = seed; }
    uint32_t State() const { return state_; }

    // A whole number from 0 to range - 1 (0 when range <= 0).
    int Next(int range);
    // A number in [0, 1).
    double NextDouble();

private:
    uint32_t Step();
    uint32_t state_;
};

// The generator shared by the whole program (deletion's collision names, eye candy).
TRandom& ProgramRandom();

} // namespace tarkun
