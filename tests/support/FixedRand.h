#pragma once
// A random source whose C library generator answers one fixed value (the cosmetic draws: commentary
// and tip picks); the 48-bit generator answers 0.
#include "app/Random.h"

class FixedRand : public RandomSource {
public:
    explicit FixedRand(int value) : value(value) {}
    void srand48(long) override {}
    long lrand48() override { return 0; }
    void srand(unsigned) override {}
    int rand() override { return value; }
    int value;
};
