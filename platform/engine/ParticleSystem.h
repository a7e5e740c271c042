#pragma once
// A particle effect from a property-list file. The headless build does not simulate particles: it
// keeps the definition, the picture and the running state (active while emitting; a definition with
// a finite "duration" stops emitting after that time, and is removed from its parent when
// auto-remove is on). The definition of a file is parsed once and shared by every effect made from it
// (plist::sharedFile).
#include <memory>
#include <string>

#include "platform/engine/Node.h"
#include "platform/engine/PList.h"

namespace engine {

class ParticleSystem : public Node {
public:
    static ParticleSystem* create(const std::string& plistFile);
    bool initWithFile(const std::string& plistFile);
    void resetSystem();
    void stopSystem();
    bool isActive() const { return active_; }
    void setAutoRemoveOnFinish(bool remove) { autoRemove_ = remove; }
    bool isAutoRemoveOnFinish() const { return autoRemove_; }
    // Seconds of emission, -1 for endless.
    float getDuration() const { return duration_; }
    void setDuration(float duration);
    const std::string& getFileName() const { return file_; }
    const std::string& getTextureFileName() const { return texture_; }
    const PListValue& getDefinition() const { return *definition_; }
    // True when the definition file could not be read.
    bool isMissing() const { return missing_; }
    void update(float dt) override;
    const char* getTypeName() const override { return "ParticleSystem"; }
    std::string getPictureName() const override { return file_; }

protected:
    ParticleSystem();

private:
    // Runs the per-frame update only while it can end the emission: active with a finite duration.
    void followDuration();

    std::string file_, texture_;
    std::shared_ptr<const PListValue> definition_;
    float duration_ = -1;
    double elapsed_ = 0;
    bool active_ = true;
    bool autoRemove_ = false;
    bool missing_ = false;
};

}  // namespace engine
