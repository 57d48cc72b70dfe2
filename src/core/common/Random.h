#pragma once
// The program's one pseudo-random generator. Start-up seeds it once from the clock;
// tests seed it with a fixed value so that draws are exact.

#include <cstdint>

namespace tarkun {

class Random {
public:
    explicit Random(uint32_t seed = 0) : state_(seed) {}
    void seed(uint32_t seed) { state_ = seed; }
    uint32_t state() const { return state_; }

    // A whole number from 0 to range - 1 (0 when range <= 0).
    int next(int range);

private:
    uint32_t step();
    uint32_t state_;
};

// The generator shared by the whole program (deletion's collision names, eye candy).
Random& programRandom();

} // namespace tarkun
