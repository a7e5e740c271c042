#include "data/Card.h"

#include <cmath>

int Card::levelForExperience(int experience) {
    if (experience <= 0) return 0;
    return static_cast<int>(std::floor(std::pow(static_cast<double>(experience), static_cast<double>(0.3f))));
}
