/*
 * Loads an effect's definition and counts down its emission time, with no particles computed.
 * create() runs initWithFile(), which takes the parsed root kept for the file or else reads it,
 * then copies out the texture name and duration. Changes to the running state or duration end in
 * followDuration(), which decides whether update() is scheduled.
 */
#include "platform/engine/ParticleSystem.h"

#include "platform/engine/FileUtils.h"
#include "platform/engine/Log.h"

namespace engine {
namespace {

// One shared empty dict stands in for a missing definition, so definition_ can be dereferenced
// from construction on.
const std::shared_ptr<const PListValue>& emptyDefinition() {
    static const auto empty = std::make_shared<const PListValue>(PListValue::makeDict());
    return empty;
}

}  // namespace

ParticleSystem::ParticleSystem() : definition_(emptyDefinition()) { anchor_ = Point(0.5f, 0.5f); }

ParticleSystem* ParticleSystem::create(const std::string& plistFile) {
    // A missing or unreadable file still gives an (empty) effect.
    return finishCreate(new ParticleSystem(), [&](ParticleSystem* p) {
        p->initWithFile(plistFile);
        return true;
    });
}

bool ParticleSystem::initWithFile(const std::string& plistFile) {
    file_ = plistFile;
    definition_ = emptyDefinition();
    missing_ = false;
    // A definition parsed before is used as it is, without looking at the file again.
    std::shared_ptr<const PListValue> v = plist::keptFile(plistFile);
    if (!v && !FileUtils::getInstance()->isFileExist(plistFile)) {
        logf(LogLevel::Warn, "particle effect %s not found; shown as an empty effect", plistFile.c_str());
        missing_ = true;
    } else {
        if (!v) v = plist::sharedFile(plistFile);
        if (v->isDict()) {
            definition_ = std::move(v);
        } else {
            missing_ = true;
        }
    }
    const PListValue& definition = *definition_;
    texture_ = definition["textureFileName"].asString();
    duration_ = definition.hasKey("duration") ? definition["duration"].asFloat() : -1;
    if (duration_ < 0) duration_ = -1;
    elapsed_ = 0;
    active_ = true;
    followDuration();
    return true;
}

void ParticleSystem::resetSystem() {
    active_ = true;
    elapsed_ = 0;
    followDuration();
}

void ParticleSystem::stopSystem() {
    active_ = false;
    followDuration();
}

// Time already counted is kept: with 2 s elapsed, a new duration of 1 ends the effect at its next
// update.
void ParticleSystem::setDuration(float duration) {
    duration_ = duration;
    followDuration();
}

void ParticleSystem::followDuration() {
    // An endless or stopped effect has nothing to do per frame.
    if (active_ && duration_ >= 0) {
        scheduleUpdate();
    } else {
        unscheduleUpdate();
    }
}

void ParticleSystem::update(float dt) {
    if (!active_ || duration_ < 0) return;
    elapsed_ += dt;
    // The 50 microsecond slack absorbs frame rounding: three frames of 33333 microseconds give
    // 0.099999 s, which still ends a 0.1 s effect.
    if (elapsed_ + 50e-6 >= duration_) {
        active_ = false;
        unscheduleUpdate();
        // Stays last, since leaving the parent may drop the last reference to this object.
        if (autoRemove_) removeFromParentAndCleanup(true);
    }
}

}  // namespace engine
