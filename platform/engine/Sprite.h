#pragma once
// Sprites: a node showing a picture file or a sprite frame. A missing picture or frame never gives a
// null sprite: the sprite shows the 64 x 64 placeholder and keeps the requested name, so a renderer
// can draw an outlined box with that name.
#include <string>

#include "platform/engine/Node.h"
#include "platform/engine/SpriteFrame.h"

namespace engine {

class Sprite : public Node {
public:
    ENGINE_CREATE_FUNC(Sprite)
    static Sprite* create(const std::string& fileName);
    static Sprite* create(const std::string& fileName, const Rect& rect);
    static Sprite* createWithSpriteFrameName(const std::string& frameName);
    static Sprite* createWithSpriteFrame(SpriteFrame* frame);
    static Sprite* createWithTexture(Texture2D* texture);
    ~Sprite() override;

    bool init() override;
    // (Re-)initialise from a picture file, a part of it, a frame name, a frame or a texture.
    virtual bool initWithFile(const std::string& fileName);
    virtual bool initWithFile(const std::string& fileName, const Rect& rect);
    virtual bool initWithSpriteFrameName(const std::string& frameName);
    virtual bool initWithSpriteFrame(SpriteFrame* frame);
    virtual bool initWithTexture(Texture2D* texture);

    // Shows another frame (the content size follows the frame's original size).
    virtual void setDisplayFrame(SpriteFrame* frame);
    void setSpriteFrame(SpriteFrame* frame) { setDisplayFrame(frame); }
    // A frame with the sprite's current texture, rectangle and size.
    SpriteFrame* displayFrame() const;
    bool isFrameDisplayed(SpriteFrame* frame) const;
    // Shows another whole picture file.
    virtual void setTexture(Texture2D* texture);
    Texture2D* getTexture() const { return texture_; }
    const Rect& getTextureRect() const { return rect_; }
    void setTextureRect(const Rect& rect);
    // True when the frame's rectangle is stored rotated in its sheet.
    bool isTextureRectRotated() const { return rotated_; }
    // Offset of the trimmed picture from the centre of its untrimmed size (from the frame).
    const Point& getFrameOffset() const { return offset_; }

    void setFlipX(bool flip) { flipX_ = flip; }
    void setFlipY(bool flip) { flipY_ = flip; }
    bool isFlipX() const { return flipX_; }
    bool isFlipY() const { return flipY_; }

    // The picture file shown (the texture's file), and the frame name ("" when set from a file).
    std::string getTextureFileName() const;
    const std::string& getSpriteFrameName() const { return frameName_; }
    // True when the picture or frame asked for was not found and the placeholder is shown.
    bool isMissing() const;

    const char* getTypeName() const override { return "Sprite"; }
    std::string getPictureName() const override;

protected:
    Sprite();

private:
    Texture2D* texture_ = nullptr;
    Rect rect_;
    bool rotated_ = false;
    Point offset_;
    bool flipX_ = false, flipY_ = false;
    bool frameMissing_ = false;
    std::string frameName_;
};

}  // namespace engine
