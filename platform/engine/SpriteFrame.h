#pragma once
// Sprite frames (a rectangle of a texture, possibly rotated and trimmed), the sprite-frame cache
// filled from atlas property lists, and animations made of frames.
#include <unordered_map>
#include <set>
#include <string>
#include <vector>

#include "platform/engine/Ref.h"
#include "platform/engine/Texture.h"
#include "platform/engine/Types.h"

namespace engine {

class PListValue;

class SpriteFrame : public Ref {
public:
    // A frame covering `rect` of the picture file (the whole picture when rect is empty).
    static SpriteFrame* create(const std::string& textureFile, const Rect& rect);
    static SpriteFrame* create(const std::string& textureFile, const Rect& rect, bool rotated,
                               const Point& offset, const Size& originalSize);
    static SpriteFrame* createWithTexture(Texture2D* texture, const Rect& rect);
    static SpriteFrame* createWithTexture(Texture2D* texture, const Rect& rect, bool rotated,
                                          const Point& offset, const Size& originalSize);
    ~SpriteFrame() override;

    Texture2D* getTexture() const { return texture_; }
    const std::string& getTextureFileName() const;
    const Rect& getRect() const { return rect_; }
    bool isRotated() const { return rotated_; }
    const Point& getOffset() const { return offset_; }
    // Size of the untrimmed picture (the sprite's content size).
    const Size& getOriginalSize() const { return originalSize_; }
    // The name the frame is registered under in the cache ("" when not registered).
    const std::string& getName() const { return name_; }
    void setName(const std::string& name) { name_ = name; }
    // True for the placeholder of an unknown frame name.
    bool isMissing() const { return missing_; }
    void setMissing(bool missing) { missing_ = missing; }

private:
    SpriteFrame() = default;
    Texture2D* texture_ = nullptr;
    Rect rect_;
    bool rotated_ = false;
    Point offset_;
    Size originalSize_;
    std::string name_;
    bool missing_ = false;
};

class SpriteFrameCache {
public:
    static SpriteFrameCache* getInstance();
    // Loads an atlas property list (formats 0 to 3 of "frames", "metadata" with "textureFileName");
    // the texture defaults to the plist's name with ".png". Returns the number of frames added (0 and
    // a logged error for a missing or malformed file). A sheet already loaded is not read again.
    int addSpriteFramesWithFile(const std::string& plist);
    int addSpriteFramesWithFile(const std::string& plist, const std::string& textureFile);
    // Parses atlas XML held in memory.
    int addSpriteFramesWithXml(const std::string& xml, const std::string& textureFile);
    void addSpriteFrame(SpriteFrame* frame, const std::string& name);
    bool hasSpriteFrame(const std::string& name) const;
    // The frame of that name. An unknown name is logged once and gives a placeholder frame (64 x 64,
    // isMissing(), named as asked); never null.
    SpriteFrame* spriteFrameByName(const std::string& name);
    SpriteFrame* getSpriteFrameByName(const std::string& name) { return spriteFrameByName(name); }
    void removeSpriteFrameByName(const std::string& name);
    void removeSpriteFrames();
    void removeUnusedSpriteFrames();
    size_t size() const { return frames_.size(); }
    bool isSheetLoaded(const std::string& plist) const { return sheets_.count(plist) > 0; }
    void resetForTests();

private:
    int addFrames(const PListValue& root, const std::string& texture, const std::string& source);
    std::unordered_map<std::string, SpriteFrame*> frames_;
    std::unordered_map<std::string, SpriteFrame*> placeholders_;
    std::set<std::string> sheets_;
};

// An animation: frames shown one after another, `delayPerUnit` seconds each, `loops` times.
class Animation : public Ref {
public:
    static Animation* create();
    static Animation* createWithSpriteFrames(const std::vector<SpriteFrame*>& frames, float delayPerUnit,
                                             unsigned int loops = 1);
    ~Animation() override;
    // Null frames are ignored.
    void addSpriteFrame(SpriteFrame* frame);
    // Adds a frame showing a whole picture file.
    void addSpriteFrameWithFileName(const std::string& fileName);
    const std::vector<SpriteFrame*>& getFrames() const { return frames_; }
    void setDelayPerUnit(float delay) { delay_ = delay; }
    float getDelayPerUnit() const { return delay_; }
    void setLoops(unsigned int loops) { loops_ = loops; }
    unsigned int getLoops() const { return loops_; }
    void setRestoreOriginalFrame(bool restore) { restore_ = restore; }
    bool getRestoreOriginalFrame() const { return restore_; }
    // Length of one loop.
    float getDuration() const { return delay_ * static_cast<float>(frames_.size()); }

private:
    Animation() = default;
    std::vector<SpriteFrame*> frames_;
    float delay_ = 0;
    unsigned int loops_ = 1;
    bool restore_ = false;
};

}  // namespace engine
