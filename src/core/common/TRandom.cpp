/*
 * Moves a 32-bit state on by one step per draw and scales it to the asked range, so a fixed seed
 * gives a fixed series.
 */
#include "common/TRandom.h"

namespace tarkun {

uint32_t TRandom::Step()
{
    // Linear congruential generator, 32-bit state.
    state_ = state_ * 134775813u + 1u;
    return state_;
}

int TRandom::Next(int range)
{
    if (range <= 0)
        return 0;
    // The 64-bit product cannot overflow, and its upper half stays below range.
    return static_cast<int>((static_cast<uint64_t>(Step()) * static_cast<uint32_t>(range)) >> 32);
}

double TRandom::NextDouble()
{
    return static_cast<double>(Step()) / 4294967296.0;
}

TRandom& ProgramRandom()
{
    static TRandom generator;
    return generator;
}

} // namespace tarkun
