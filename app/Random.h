#pragma once
// The one source of randomness. Its default is the game's own generators: the POSIX 48-bit generator
// (srand48/lrand48) for match and card draws and the C library generator (srand/rand) for the few
// cosmetic draws. Tests install a source of their own to fix every draw.
#include <memory>

class RandomSource {
public:
    virtual ~RandomSource() = default;
    virtual void srand48(long seed) = 0;
    virtual long lrand48() = 0;  // non-negative 31-bit integer
    virtual void srand(unsigned seed) = 0;
    virtual int rand() = 0;  // 0 .. RAND_MAX
};

class Random {
public:
    static void srand48(long seed) { source().srand48(seed); }
    static long lrand48() { return source().lrand48(); }
    static void srand(unsigned seed) { source().srand(seed); }
    static int rand() { return source().rand(); }

    // Replaces the source; null restores the default.
    static void setSource(std::shared_ptr<RandomSource> source);
    static RandomSource& source();
};

// The POSIX drand48 family computed here, so a seed gives the same draws on every platform.
class Posix48Random : public RandomSource {
public:
    void srand48(long seed) override;
    long lrand48() override;
    void srand(unsigned seed) override;
    int rand() override;

private:
    unsigned long long state48_ = 0x1234ABCD330EULL;
};
