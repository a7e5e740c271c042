#pragma once
// Particle effect definitions (XML property lists in the keys particle editors write).
#include <string>

namespace art {

struct ParticleLook {
    std::string texture;  // the picture file each particle shows
    float r, g, b;        // start colour (0..1); particles fade to transparent
    float speed, angleVariance, lifespan, startSize, gravityY;
    int maxParticles;
};

std::string particlePlist(const ParticleLook& look);

}  // namespace art
