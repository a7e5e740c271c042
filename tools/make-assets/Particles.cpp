/*
 * Builds the XML property list text of one particle emitter from a ParticleLook. The look supplies
 * the numbers that differ between effects and the texture name; the spreads and the end size are
 * worked out from those, and the remaining entries are constants. The text goes into one stream in
 * a fixed order and is returned whole, so writing it to disk is left to the caller.
 */
#include "tools/make-assets/Particles.h"

#include <sstream>

namespace art {
namespace {

void real(std::ostringstream& out, const char* key, double value) {
    out << "    <key>" << key << "</key>\n    <real>" << value << "</real>\n";
}

}  // namespace

std::string particlePlist(const ParticleLook& look) {
    std::ostringstream out;
    out << "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
        << "<!DOCTYPE plist PUBLIC \"-//Apple//DTD PLIST 1.0//EN\" "
           "\"http://www.apple.com/DTDs/PropertyList-1.0.dtd\">\n"
        << "<plist version=\"1.0\">\n<dict>\n";
    real(out, "duration", -1);
    out << "    <key>emitterType</key>\n    <integer>0</integer>\n";
    out << "    <key>maxParticles</key>\n    <integer>" << look.maxParticles << "</integer>\n";
    real(out, "angle", 90);
    real(out, "angleVariance", look.angleVariance);
    real(out, "speed", look.speed);
    // Spreads are a quarter of their base value, so a look with speed 60 gets a variance of 15.
    real(out, "speedVariance", look.speed / 4);
    real(out, "gravityx", 0);
    real(out, "gravityy", look.gravityY);
    real(out, "particleLifespan", look.lifespan);
    real(out, "particleLifespanVariance", look.lifespan / 4);
    real(out, "sourcePositionVariancex", 20);
    real(out, "sourcePositionVariancey", 5);
    real(out, "startParticleSize", look.startSize);
    real(out, "startParticleSizeVariance", look.startSize / 4);
    // Particles shrink to a quarter of their start size, for example from 24 to 6.
    real(out, "finishParticleSize", look.startSize / 4);
    real(out, "finishParticleSizeVariance", 0);
    real(out, "startColorRed", look.r);
    real(out, "startColorGreen", look.g);
    real(out, "startColorBlue", look.b);
    real(out, "startColorAlpha", 1);
    // Repeating the start colour leaves alpha as the only channel that changes.
    real(out, "finishColorRed", look.r);
    real(out, "finishColorGreen", look.g);
    real(out, "finishColorBlue", look.b);
    real(out, "finishColorAlpha", 0);
    out << "    <key>blendFuncSource</key>\n    <integer>770</integer>\n"
        << "    <key>blendFuncDestination</key>\n    <integer>1</integer>\n"
        << "    <key>textureFileName</key>\n    <string>" << look.texture << "</string>\n"
        << "</dict>\n</plist>\n";
    return out.str();
}

}  // namespace art
