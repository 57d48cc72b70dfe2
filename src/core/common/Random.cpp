#include "common/Random.h"

namespace tarkun {

uint32_t Random::step()
{
    // Linear congruential generator, 32-bit state.
    state_ = state_ * 134775813u + 1u;
    return state_;
}

int Random::next(int range)
{
    if (range <= 0)
        return 0;
    // Keeps the high half of the product: from seed 0, next(100) gives 0 and then 3.
    return static_cast<int>((static_cast<uint64_t>(step()) * static_cast<uint32_t>(range)) >> 32);
}

Random& programRandom()
{
    static Random generator;
    return generator;
}

} // namespace tarkun
