/*
 * Builds a picture node from a file, a texture or a sprite frame. The static creators make a bare
 * sprite and then run one of the init methods, so a missing picture still yields a sprite. Every
 * route ends by storing texture, rectangle, rotation, offset, name and missing flag together with
 * the content size, since a value left from the previous picture would mix two pictures. The
 * sprite owns one reference to its texture, swapped in setTexture and given up in the destructor.
 */
#include "platform/engine/Sprite.h"

#include "platform/engine/Log.h"

namespace engine {
namespace {

template <typename Init>
Sprite* make(Init&& init) {
    Sprite* s = Sprite::create();
    if (s) init(s);
    return s;
}

}  // namespace

Sprite::Sprite() { anchor_ = Point(0.5f, 0.5f); }

Sprite::~Sprite() {
    if (texture_) texture_->release();
}

Sprite* Sprite::create(const std::string& fileName) {
    return make([&](Sprite* s) { s->initWithFile(fileName); });
}

Sprite* Sprite::create(const std::string& fileName, const Rect& rect) {
    return make([&](Sprite* s) { s->initWithFile(fileName, rect); });
}

Sprite* Sprite::createWithSpriteFrameName(const std::string& frameName) {
    return make([&](Sprite* s) { s->initWithSpriteFrameName(frameName); });
}

Sprite* Sprite::createWithSpriteFrame(SpriteFrame* frame) {
    return make([&](Sprite* s) { s->initWithSpriteFrame(frame); });
}

Sprite* Sprite::createWithTexture(Texture2D* texture) {
    return make([&](Sprite* s) { s->initWithTexture(texture); });
}

bool Sprite::init() {
    anchor_ = Point(0.5f, 0.5f);
    return true;
}

// Retains before releasing, so setting the same texture again cannot destroy it when the sprite
// holds the last reference. The rectangle and content size are left for the caller to update.
void Sprite::setTexture(Texture2D* texture) {
    if (texture) texture->retain();
    if (texture_) texture_->release();
    texture_ = texture;
}

bool Sprite::initWithFile(const std::string& fileName) { return initWithFile(fileName, Rect()); }

bool Sprite::initWithFile(const std::string& fileName, const Rect& rect) {
    if (fileName.empty()) log(LogLevel::Warn, "Sprite: empty picture name");
    Texture2D* texture = TextureCache::getInstance()->addImage(fileName);
    setTexture(texture);
    frameName_.clear();
    frameMissing_ = false;
    rotated_ = false;
    offset_ = Point();
    // The requested part applies only to a real picture: Rect(10, 10, 32, 32) on a missing file
    // becomes the whole placeholder, Rect(0, 0, 64, 64).
    Rect r = (rect.size.width > 0 && rect.size.height > 0 && !texture->isMissing())
                 ? rect
                 : Rect(0, 0, texture->getContentSize().width, texture->getContentSize().height);
    rect_ = r;
    setContentSize(r.size);
    return true;
}

bool Sprite::initWithSpriteFrameName(const std::string& frameName) {
    SpriteFrame* frame = SpriteFrameCache::getInstance()->spriteFrameByName(frameName);
    initWithSpriteFrame(frame);
    // Set last because the call above stores the frame's own name, which differs from the
    // requested one when the frame was looked up by an alias.
    frameName_ = frameName;
    return true;
}

bool Sprite::initWithSpriteFrame(SpriteFrame* frame) {
    if (!frame) {
        log(LogLevel::Warn, "Sprite: null sprite frame; drawn as a placeholder");
        initWithFile(std::string());
        // Must follow initWithFile, which resets the flag.
        frameMissing_ = true;
        return true;
    }
    setDisplayFrame(frame);
    return true;
}

bool Sprite::initWithTexture(Texture2D* texture) {
    if (!texture) return initWithFile(std::string());
    setTexture(texture);
    frameName_.clear();
    frameMissing_ = false;
    rotated_ = false;
    offset_ = Point();
    rect_ = Rect(0, 0, texture->getContentSize().width, texture->getContentSize().height);
    setContentSize(rect_.size);
    return true;
}

void Sprite::setDisplayFrame(SpriteFrame* frame) {
    if (!frame) return;
    setTexture(frame->getTexture());
    rect_ = frame->getRect();
    rotated_ = frame->isRotated();
    offset_ = frame->getOffset();
    frameName_ = frame->getName();
    frameMissing_ = frame->isMissing();
    // A trimmed 20 x 30 frame of a 40 x 40 picture gives a 20 x 30 rect_ but a 40 x 40 content
    // size, so layout ignores the trimming.
    setContentSize(frame->getOriginalSize());
}

SpriteFrame* Sprite::displayFrame() const {
    SpriteFrame* frame = SpriteFrame::createWithTexture(texture_, rect_, rotated_, offset_, getContentSize());
    frame->setName(frameName_);
    frame->setMissing(frameMissing_);
    return frame;
}

// Compares the texture pointer and the rectangle; name, rotation and offset play no part.
bool Sprite::isFrameDisplayed(SpriteFrame* frame) const {
    return frame && frame->getTexture() == texture_ && frame->getRect() == rect_;
}

void Sprite::setTextureRect(const Rect& rect) {
    rect_ = rect;
    setContentSize(rect.size);
}

std::string Sprite::getTextureFileName() const { return texture_ ? texture_->getFileName() : std::string(); }

bool Sprite::isMissing() const { return frameMissing_ || (texture_ && texture_->isMissing()); }

// The frame name wins; initWithFile and initWithTexture clear it, so the file name shows through
// after them.
std::string Sprite::getPictureName() const { return frameName_.empty() ? getTextureFileName() : frameName_; }

}  // namespace engine
