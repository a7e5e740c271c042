#pragma once
// The pictures nodes show, decoded for drawing: a picture file, or a frame of a loaded sprite sheet
// (a rectangle of the sheet's picture, possibly stored rotated by 90 degrees and trimmed, with the
// trimmed part's offset inside the frame's original size). Decoded files are kept by full path for
// the life of the cache; a file that cannot be decoded is reported once and drawn as missing.
#include <map>
#include <memory>
#include <set>
#include <string>

#include "platform/engine/Sprite.h"
#include "platform/render/Canvas.h"
#include "platform/ui/Widget.h"

namespace render {

struct Picture {
    const Image* image = nullptr;  // null when the picture is missing or cannot be decoded
    engine::Rect rect;             // the frame's rectangle in the image (pixels, y down), unrotated size
    bool rotated = false;          // stored turned by 90 degrees clockwise in the sheet
    engine::Point offset;          // of the trimmed rectangle's centre from the original's centre
    engine::Size original;         // the untrimmed size (what the frame is drawn over)
    std::string name;              // as the node names it (shown on the placeholder)
    bool missing() const { return image == nullptr; }
};

class PictureCache {
public:
    Picture fromFile(const std::string& name);
    Picture fromFrame(const std::string& name);
    Picture lookup(const std::string& name, ui::TextureResType type);
    // A name whose kind is not known: a frame of a loaded sheet when there is one of that name, else a file.
    Picture lookupAnyKind(const std::string& name);
    Picture fromSprite(const engine::Sprite& sprite);

private:
    Picture fromTexture(const engine::Texture2D* texture, const engine::Rect& rect, bool rotated,
                        const engine::Point& offset, const engine::Size& original, const std::string& name,
                        bool missing);
    const Image* decoded(const engine::Texture2D* texture);
    std::map<std::string, std::unique_ptr<Image>> images_;
};

// Draws the picture stretched over `dest` (local units); with `localClip` only the part inside it
// (a loading bar's fill). A missing picture draws the placeholder over `dest`.
void drawPicture(Canvas& canvas, const engine::AffineTransform& toPixel, const Picture& picture,
                 const engine::Rect& dest, engine::Color3B tint, float alpha,
                 const engine::Rect* localClip = nullptr);
// Draws the picture as a nine-patch over `dest`: `insets` (the centre part, in the picture's
// coordinates from its top-left corner; empty for the middle third each way) keeps the corners at
// their size and stretches the edges and the centre.
void drawNinePatch(Canvas& canvas, const engine::AffineTransform& toPixel, const Picture& picture,
                   const engine::Rect& dest, const engine::Rect& insets, engine::Color3B tint, float alpha);
// The mark of a missing picture: a translucent grey box of the node's size, outlined, with the
// picture's name in the middle.
void drawPlaceholder(Canvas& canvas, const engine::AffineTransform& toPixel, const engine::Rect& dest,
                     const std::string& name, float alpha);

// The colour of the placeholder's outline.
constexpr engine::Color4B kPlaceholderOutline{255, 0, 255, 255};

// Target pixels per local unit of a transform (the square root of its area scale).
float pixelScale(const engine::AffineTransform& toPixel);

}  // namespace render
