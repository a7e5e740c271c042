/*
 * Finds and decodes the pictures nodes refer to, and draws them whole, as nine-patches or as
 * placeholders. Each lookup ends in `fromTexture`, which takes the pixels from `decoded`, where
 * images are kept by full path. The `Picture` it returns only points at an image the cache owns,
 * so it must not outlive the cache. On the drawing side, `drawPicture` and `drawNinePatch` both go
 * through `drawPiece`, which works out how local coordinates map to the sheet; a missing picture
 * goes to `drawPlaceholder` instead.
 */
#include "platform/render/Pictures.h"

#include <algorithm>
#include <cmath>

#include "platform/engine/FileUtils.h"
#include "platform/engine/Log.h"
#include "platform/engine/SpriteFrame.h"
#include "platform/engine/Texture.h"
#include "platform/render/TextPainter.h"

namespace render {

// The square root of the area factor, one number for uneven scales too: 2 across and 8 up give 4.
// Rotation leaves it unchanged, and the absolute value is there because mirroring makes the
// determinant negative.
float pixelScale(const engine::AffineTransform& t) { return std::sqrt(std::fabs(t.a * t.d - t.b * t.c)); }

// ---- cache ----

const Image* PictureCache::decoded(const engine::Texture2D* texture) {
    if (!texture || texture->isMissing()) return nullptr;
    const std::string& path = texture->getFullPath();
    auto it = images_.find(path);
    // A stored null is a hit as well: it marks a file that failed before, so a damaged picture is
    // read and logged once and not at every draw.
    if (it != images_.end()) return it->second.get();
    bool ok = false;
    std::string data = engine::FileUtils::getInstance()->getFileData(path, &ok);
    auto image = std::make_unique<Image>();
    std::string error;
    if (!ok || !decodeImage(data, image.get(), &error)) {
        engine::logf(engine::LogLevel::Warn, "render: picture %s cannot be decoded (%s); drawn as missing",
                     texture->getFileName().c_str(), ok ? error.c_str() : "unreadable");
        image.reset();
    }
    // Taken before the move below empties `image`. The object itself stays where it is on the
    // heap, so the pointer remains good while the map holds it.
    const Image* result = image.get();
    images_[path] = std::move(image);
    return result;
}

Picture PictureCache::fromTexture(const engine::Texture2D* texture, const engine::Rect& rect, bool rotated,
                                  const engine::Point& offset, const engine::Size& original,
                                  const std::string& name, bool missing) {
    Picture p;
    p.name = name;
    p.rect = rect;
    p.rotated = rotated;
    p.offset = offset;
    p.original = original;
    // The name and sizes are filled in even without an image, because the placeholder shows the
    // name.
    if (!missing) p.image = decoded(texture);
    if (p.image && (p.rect.size.width <= 0 || p.rect.size.height <= 0)) {
        p.rect = engine::Rect(0, 0, static_cast<float>(p.image->width), static_cast<float>(p.image->height));
    }
    // Has to follow the step above: a picture with neither size given first gets the full image as
    // its rectangle, say 64 x 32, and then the same as its original size.
    if (p.original.width <= 0 || p.original.height <= 0) p.original = p.rect.size;
    return p;
}

Picture PictureCache::fromFile(const std::string& name) {
    engine::Texture2D* t = engine::TextureCache::getInstance()->addImage(name);
    return fromTexture(t, engine::Rect(0, 0, t->getContentSize().width, t->getContentSize().height), false,
                       engine::Point(), t->getContentSize(), name, t->isMissing());
}

Picture PictureCache::fromFrame(const std::string& name) {
    engine::SpriteFrame* f = engine::SpriteFrameCache::getInstance()->spriteFrameByName(name);
    bool missing = f->isMissing() || !f->getTexture() || f->getTexture()->isMissing();
    return fromTexture(f->getTexture(), f->getRect(), f->isRotated(), f->getOffset(), f->getOriginalSize(),
                       name, missing);
}

Picture PictureCache::lookup(const std::string& name, ui::TextureResType type) {
    return type == ui::TextureResType::Plist ? fromFrame(name) : fromFile(name);
}

Picture PictureCache::lookupAnyKind(const std::string& name) {
    // A loaded sheet frame wins over a file of the same name.
    return engine::SpriteFrameCache::getInstance()->hasSpriteFrame(name) ? fromFrame(name) : fromFile(name);
}

Picture PictureCache::fromSprite(const engine::Sprite& s) {
    // The content size stands in as the original size. A sprite drawn over its content box
    // therefore maps one to one before the node's own scale.
    return fromTexture(s.getTexture(), s.getTextureRect(), s.isTextureRectRotated(), s.getFrameOffset(),
                       s.getContentSize(), s.getPictureName(), s.isMissing());
}

// ---- drawing ----

namespace {

// Draws the part of the picture's original area `piece` (original coordinates, y up) over the local
// rectangle `onto`, limited to `limit`.
void drawPiece(Canvas& canvas, const engine::AffineTransform& toPixel, const Picture& pic,
               const engine::Rect& piece, const engine::Rect& onto, const engine::Rect& limit,
               engine::Color3B tint, float alpha) {
    // Also keeps the divisions below from a zero size; `drawNinePatch` relies on this to pass
    // empty columns and rows without checking.
    if (piece.size.width <= 0 || piece.size.height <= 0 || onto.size.width <= 0 || onto.size.height <= 0)
        return;
    const float kx = piece.size.width / onto.size.width, ky = piece.size.height / onto.size.height;
    // The trimmed rectangle inside the original (y up).
    const float rw = pic.rect.size.width, rh = pic.rect.size.height;
    // Finds where the trimmed part sits in the original. For an original 100 wide, a trimmed width
    // of 60 and an offset of 5, it starts at 20 + 5 = 25, leaving 25 empty on the left and 15 on
    // the right.
    const float tx = (pic.original.width - rw) / 2 + pic.offset.x;
    const float ty = (pic.original.height - rh) / 2 + pic.offset.y;
    // Local rectangle showing the trimmed part of the piece.
    engine::Rect part, shown;
    // A piece lying wholly in the trimmed-off margin has no pixels to show.
    if (!intersectRects(piece, engine::Rect(tx, ty, rw, rh), &part)) return;
    // Continuing that example with the whole original drawn 200 wide, `kx` is 0.5 and the part
    // from 25 to 85 lands at x = 50 with a width of 120.
    engine::Rect onLocal(onto.minX() + (part.minX() - piece.minX()) / kx,
                         onto.minY() + (part.minY() - piece.minY()) / ky, part.size.width / kx,
                         part.size.height / ky);
    // The limit crops only what is shown. The map below is built from `piece` and `onto`, so
    // cropping neither shifts nor rescales the picture.
    if (!intersectRects(onLocal, limit, &shown)) return;

    // local (x, y) -> trimmed (u, v) with v up: u = (x - onto.x) * kx + piece.x - tx, likewise v.
    const float cu = piece.minX() - tx - onto.minX() * kx;
    const float cv = piece.minY() - ty - onto.minY() * ky;
    TextureSource src;
    src.image = pic.image;
    engine::AffineTransform m;  // source = m(local)
    // The part of the sheet the frame occupies (turned frames lie on their side).
    const float sw = pic.rotated ? rh : rw, sh = pic.rotated ? rw : rh;
    constexpr int kFar = kMaxImageSide;
    // Rounded outwards so that partly covered pixels at the edges stay in: a frame from 10.5 to
    // 20.5 gives a region from 10 to 21.
    src.region = PixelRect{clampIndex(std::floor(pic.rect.minX()), 0, kFar),
                           clampIndex(std::floor(pic.rect.minY()), 0, kFar),
                           clampIndex(std::ceil(pic.rect.minX() + sw), 0, kFar),
                           clampIndex(std::ceil(pic.rect.minY() + sh), 0, kFar)};
    // `v` counts up while sheet rows count down, hence the negative factor: `v` = 0 is the lower
    // edge of the frame, at rect.y + rh.
    if (!pic.rotated) {
        // sx = rect.x + u, sy = rect.y + rh - v
        m.a = kx, m.b = 0, m.c = 0, m.d = -ky;
        m.tx = pic.rect.minX() + cu;
        m.ty = pic.rect.minY() + rh - cv;
    } else {
        // Stored turned: sx = rect.x + v, sy = rect.y + u.
        m.a = 0, m.b = kx, m.c = ky, m.d = 0;
        // The picture's lower left corner sits at the rectangle's upper left on the sheet; going
        // up in the picture moves right on the sheet, over a width of `rh`.
        m.tx = pic.rect.minX() + cv;
        m.ty = pic.rect.minY() + cu;
    }
    src.localToSource = m;
    canvas.drawTexture(toPixel, shown, src, tint, alpha);
}

engine::Rect unbounded() { return engine::Rect(-1e9f, -1e9f, 2e9f, 2e9f); }

}  // namespace

void drawPicture(Canvas& canvas, const engine::AffineTransform& toPixel, const Picture& pic,
                 const engine::Rect& dest, engine::Color3B tint, float alpha, const engine::Rect* localClip) {
    if (dest.size.width <= 0 || dest.size.height <= 0 || alpha <= 0) return;
    if (pic.missing()) {
        drawPlaceholder(canvas, toPixel, dest, pic.name, alpha);
        return;
    }
    // The whole original, empty margins included, is fitted to `dest`, so a trimmed picture keeps
    // the place and size it had before trimming.
    drawPiece(canvas, toPixel, pic, engine::Rect(0, 0, pic.original.width, pic.original.height), dest,
              localClip ? *localClip : unbounded(), tint, alpha);
}

void drawNinePatch(Canvas& canvas, const engine::AffineTransform& toPixel, const Picture& pic,
                   const engine::Rect& dest, const engine::Rect& insets, engine::Color3B tint, float alpha) {
    if (dest.size.width <= 0 || dest.size.height <= 0 || alpha <= 0) return;
    if (pic.missing()) {
        drawPlaceholder(canvas, toPixel, dest, pic.name, alpha);
        return;
    }
    const float ow = pic.original.width, oh = pic.original.height;
    engine::Rect c = insets;
    // Without usable insets the picture is cut in thirds: 90 x 60 gets a centre of 30 x 20 at (30,
    // 20).
    if (c.size.width <= 0 || c.size.height <= 0) c = engine::Rect(ow / 3, oh / 3, ow / 3, oh / 3);
    // Column and row edges in the original (x right, y up) and on the destination.
    float left = std::clamp(c.minX(), 0.0f, ow), right = std::clamp(ow - c.maxX(), 0.0f, ow - left);
    // Insets count y from the top, so `minY` gives the top band, while `sy` and `dy` go upwards.
    // Limiting the second band to what the first leaves keeps bands from overlapping and the
    // clamp's range valid.
    float top = std::clamp(c.minY(), 0.0f, oh), bottom = std::clamp(oh - c.maxY(), 0.0f, oh - top);
    // Bands that do not fit are shrunk together. Two of 20 on a destination 20 wide get a factor
    // of 0.5, so each takes 10 and the middle column vanishes.
    float fx = left + right > dest.size.width ? dest.size.width / (left + right) : 1.0f;
    float fy = top + bottom > dest.size.height ? dest.size.height / (top + bottom) : 1.0f;
    const float sx[4] = {0, left, ow - right, ow};
    const float sy[4] = {0, bottom, oh - top, oh};
    const float dx[4] = {dest.minX(), dest.minX() + left * fx, dest.maxX() - right * fx, dest.maxX()};
    const float dy[4] = {dest.minY(), dest.minY() + bottom * fy, dest.maxY() - top * fy, dest.maxY()};
    // Corners keep their size unless shrunk, the edge pieces stretch along one axis and the centre
    // along both.
    for (int i = 0; i < 3; ++i) {
        for (int j = 0; j < 3; ++j) {
            drawPiece(canvas, toPixel, pic, engine::Rect(sx[i], sy[j], sx[i + 1] - sx[i], sy[j + 1] - sy[j]),
                      engine::Rect(dx[i], dy[j], dx[i + 1] - dx[i], dy[j + 1] - dy[j]), unbounded(), tint,
                      alpha);
        }
    }
}

void drawPlaceholder(Canvas& canvas, const engine::AffineTransform& toPixel, const engine::Rect& dest,
                     const std::string& name, float alpha) {
    if (dest.size.width <= 0 || dest.size.height <= 0) return;
    float scale = pixelScale(toPixel);
    // The outline width below divides by the scale, and a node flattened to nothing has no visible
    // area anyway.
    if (scale <= 0) return;
    canvas.fillRect(toPixel, dest, engine::Color4B(160, 160, 160, 96), alpha);
    // A two-pixel outline (thinner when the box itself is smaller).
    float t = std::min({2.0f / scale, dest.size.width / 2, dest.size.height / 2});
    // The side strips are shortened by `t` at both ends so that no corner is painted twice.
    const engine::Rect edges[4] = {
        engine::Rect(dest.minX(), dest.minY(), dest.size.width, t),
        engine::Rect(dest.minX(), dest.maxY() - t, dest.size.width, t),
        engine::Rect(dest.minX(), dest.minY() + t, t, dest.size.height - 2 * t),
        engine::Rect(dest.maxX() - t, dest.minY() + t, t, dest.size.height - 2 * t)};
    for (const auto& e : edges) canvas.fillRect(toPixel, e, kPlaceholderOutline, alpha);

    if (name.empty()) return;
    TextPainter* painter = TextPainter::getInstance();
    // A third of the box's height, held between 1 and 14: a box 30 high gives 10, and one of 60
    // gives 14.
    float size = std::max(1.0f, std::min(14.0f, dest.size.height / 3));
    float width = painter->measure(name, std::string(), size, scale);
    FontExtents ext = painter->extents(std::string(), size, scale);
    TextPiece piece;
    piece.text = name;
    piece.size = size;
    piece.color = engine::Color3B(64, 0, 64);
    piece.x = dest.midX() - width / 2;
    // Centres the glyphs on the middle: with ascent 10, descent 4 and a middle of 50, the baseline
    // is 47 and the glyphs span 43 to 57.
    piece.baseline = dest.midY() - (ext.ascent - ext.descent) / 2;
    engine::Rect area(piece.x, piece.baseline - ext.descent, width, ext.ascent + ext.descent);
    // The name stays inside the box (inside the outline).
    engine::Rect inside;
    engine::Rect within(dest.minX() + t, dest.minY() + t, dest.size.width - 2 * t, dest.size.height - 2 * t);
    if (!intersectRects(area, within, &inside)) return;
    // Only the part within the outline is painted. As the name is centred, one too long for the
    // box loses both its ends.
    Image text = painter->paint({piece}, inside, scale);
    if (text.empty()) return;
    canvas.drawTexture(toPixel, inside, sourceOver(text, inside, scale), engine::Color3B::white(), alpha);
}

}  // namespace render
