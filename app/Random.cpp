/*
 * Keeps the process's current random source and computes the default 48-bit generator; srand and
 * rand go to the C library, whose state is shared by the whole process.
 */
#include "app/Random.h"

#include <cstdlib>

namespace {
std::shared_ptr<RandomSource>& current() {
    static std::shared_ptr<RandomSource> source = std::make_shared<Posix48Random>();
    return source;
}
}  // namespace

void Random::setSource(std::shared_ptr<RandomSource> source) {
    current() = source ? std::move(source) : std::make_shared<Posix48Random>();
}

RandomSource& Random::source() { return *current(); }

void Posix48Random::srand48(long seed) {
    // X0 = (seed << 16) | 0x330E over the low 32 bits of the seed, as POSIX specifies.
    state48_ = ((static_cast<unsigned long long>(static_cast<unsigned long>(seed)) & 0xFFFFFFFFULL) << 16) |
               0x330EULL;
}

long Posix48Random::lrand48() {
    const unsigned long long a = 0x5DEECE66DULL, c = 0xB, mask = (1ULL << 48) - 1;
    state48_ = (a * state48_ + c) & mask;
    // The top 31 of the 48 bits: after srand48(0) the first draw is 366850414.
    return static_cast<long>(state48_ >> 17);
}

void Posix48Random::srand(unsigned seed) { std::srand(seed); }
int Posix48Random::rand() { return std::rand(); }
