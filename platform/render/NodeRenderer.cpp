/*
 * Walks a node tree and turns each visible node into fills, picture draws and text draws on the
 * shared canvas. `draw` enters `visit`, which builds the node-to-pixel transform and the opacity,
 * then draws the children of negative z, the node itself through `drawSelf`, and the remaining
 * children. `drawSelf` picks one drawing method by the node's kind; pictures are fetched through
 * `pictures_`, and text is first laid out as `TextPiece`s and then handed to `drawText`.
 * Coordinates stay local to the node, y up, until a canvas call applies `toPixel`. The canvas clip
 * is the state shared between levels, so `visit` puts it back after each pass over the children.
 */
#include "platform/render/NodeRenderer.h"

#include <algorithm>
#include <cmath>

#include "platform/engine/Label.h"
#include "platform/engine/Layer.h"
#include "platform/engine/Menu.h"
#include "platform/engine/Sprite.h"
#include "platform/engine/TextMetrics.h"
#include "platform/ui/Button.h"
#include "platform/ui/CheckBox.h"
#include "platform/ui/EditBox.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/Layout.h"
#include "platform/ui/LoadingBar.h"
#include "platform/ui/RichText.h"
#include "platform/ui/Scale9Sprite.h"

namespace render {
namespace {

// The shift is applied before `toPixel`, so it is in the node's own units: an offset of 2 under a
// scale of 3 moves the drawing 6 pixels, and it turns with a rotated node.
engine::AffineTransform translated(const engine::AffineTransform& toPixel, float x, float y) {
    engine::AffineTransform t;
    t.tx = x;
    t.ty = y;
    return t.concat(toPixel);
}

// Mirrors the node's content box for flipped pictures.
engine::AffineTransform flipped(const engine::AffineTransform& toPixel, const engine::Size& size, bool flipX,
                                bool flipY) {
    // Mirroring maps x to width - x, so the content box lands on itself: in a box 100 wide, x = 30
    // goes to 70. The negative factor alone would throw the picture out to the left of the box,
    // which is why the shift by the size goes with it.
    if (!flipX && !flipY) return toPixel;
    engine::AffineTransform f;
    if (flipX) f.a = -1, f.tx = size.width;
    if (flipY) f.d = -1, f.ty = size.height;
    return f.concat(toPixel);
}

engine::Rect box(const engine::Size& size) { return engine::Rect(0, 0, size.width, size.height); }

// Widgets and menus pass their opacity on to what they hold; other engine nodes keep it to themselves.
bool cascadesOpacity(const engine::Node* node) {
    return dynamic_cast<const ui::Widget*>(node) || dynamic_cast<const engine::Menu*>(node) ||
           dynamic_cast<const engine::MenuItem*>(node);
}

// The result is negative when the line is wider than its box. A line of 120 in a box of 100 starts
// at -20 when right aligned and at -10 when centred, so it sticks out evenly on both sides.
float horizontalStart(engine::TextHAlignment align, float boxWidth, float lineWidth) {
    switch (align) {
        case engine::TextHAlignment::Left:
            return 0;
        case engine::TextHAlignment::Right:
            return boxWidth - lineWidth;
        default:
            return (boxWidth - lineWidth) / 2;
    }
}

// The baseline of a line whose top is at `top`, the glyphs centred in the line's height.
float baselineBelow(float top, float lineHeight, const FontExtents& ext) {
    // With top 100, line height 20, ascent 12 and descent 4, the baseline is 100 - 2 - 12 = 86.
    // The glyphs then span 98 down to 82, leaving 2 above and 2 below.
    return top - (lineHeight - (ext.ascent + ext.descent)) / 2 - ext.ascent;
}

// Lays lines of one font out in a box from `blockTop` down.
std::vector<TextPiece> layLines(const std::vector<std::string>& lines, const std::string& font, float size,
                                engine::TextHAlignment align, float boxWidth, float blockTop, float scale,
                                engine::Rect* area) {
    // `blockTop` is the top of the first line in y-up coordinates. `area` is written only when at
    // least one piece comes out; callers may pass the result straight on, since `drawText` returns
    // on an empty list before it looks at the area.
    TextPainter* painter = TextPainter::getInstance();
    FontExtents ext = painter->extents(font, size, scale);
    float lh = engine::text::lineHeight(size);
    std::vector<TextPiece> pieces;
    float x0 = 1e9f, x1 = -1e9f;
    for (size_t i = 0; i < lines.size(); ++i) {
        // An empty line makes no piece but still takes its height, because the baseline is
        // computed from the index `i` and not from the number of pieces.
        if (lines[i].empty()) continue;
        TextPiece p;
        p.text = lines[i];
        p.font = font;
        p.size = size;
        float width = painter->measure(p.text, font, size, scale);
        p.x = horizontalStart(align, boxWidth, width);
        p.baseline = baselineBelow(blockTop - lh * static_cast<float>(i), lh, ext);
        x0 = std::min(x0, p.x);
        x1 = std::max(x1, p.x + width);
        pieces.push_back(p);
    }
    if (pieces.empty()) return pieces;
    // Glyphs may reach a little beyond their advances.
    float margin = size * 0.25f;
    // The height covers the whole block, empty lines included, while the width covers just the
    // widest reach of the measured pieces.
    float top = blockTop, bottom = blockTop - lh * static_cast<float>(lines.size());
    *area = engine::Rect(x0 - margin, bottom - margin, x1 - x0 + 2 * margin, top - bottom + 2 * margin);
    return pieces;
}

}  // namespace

void NodeRenderer::draw(engine::Node* node, const engine::AffineTransform& parentToPixel) {
    // The root starts with full inherited opacity. The null check belongs here because `visit`
    // uses its node without testing it.
    if (node) visit(node, parentToPixel, 1.0f);
}

void NodeRenderer::visit(engine::Node* node, const engine::AffineTransform& parentToPixel, float inherited) {
    if (!node->isVisible()) return;
    // The left transform is applied first: local to parent, then parent to pixels. The result
    // becomes the parent transform for the children.
    engine::AffineTransform toPixel = node->nodeToParentTransform().concat(parentToPixel);
    // A node placed or scaled by a value that is not a number shows nothing, nor does its subtree.
    if (!isFinite(toPixel)) return;
    // `alpha` is for the node's own drawing and `passOn` is for its children. With 0.5 inherited
    // and an opacity of 128 the node draws at about 0.25; a widget hands that 0.25 down, while a
    // plain sprite starts its children at 1 again.
    float alpha = inherited * static_cast<float>(node->getOpacity()) / 255.0f;
    float passOn = cascadesOpacity(node) ? alpha : 1.0f;

    // Both early returns above come before the clip is touched, so a skipped node needs no
    // restoring.
    PixelRect savedClip = canvas_.clip();
    bool clips = false;
    if (auto* layout = dynamic_cast<ui::Layout*>(node); layout && layout->isClippingEnabled()) clips = true;

    // Keep the children alive while drawing them, whatever a draw does.
    std::vector<engine::RefPtr<engine::Node>> children(node->getChildren().begin(),
                                                       node->getChildren().end());
    // Runs once for each side of the node's own drawing, keeping the list order within a pass.
    // Children with z -1, 0 and 2 are drawn as -1, the node, 0, 2, so z 0 counts as in front.
    auto drawChildren = [&](bool negative) {
        if (clips) canvas_.setClip(canvas_.inside(toPixel, box(node->getContentSize())));
        for (auto& child : children) {
            if ((child->getZOrder() < 0) == negative) visit(child.get(), toPixel, passOn);
        }
        // Restoring after each pass keeps the layout's clip off its own background, which is drawn
        // between the two passes, and off the siblings that follow.
        canvas_.setClip(savedClip);
    };
    drawChildren(true);
    drawSelf(node, toPixel, alpha);
    drawChildren(false);
}

void NodeRenderer::drawSelf(engine::Node* node, const engine::AffineTransform& toPixel, float alpha) {
    // Only the node's own drawing is skipped at zero opacity; `visit` still goes through the
    // children, which may have an opacity of their own. Below, the first matching kind wins, so a
    // class derived from another one in the chain has to be tested before its base. A node of no
    // listed kind draws nothing itself.
    if (alpha <= 0) return;
    const engine::Size& size = node->getContentSize();
    if (auto* button = dynamic_cast<ui::Button*>(node)) {
        drawButton(*button, toPixel, alpha);
    } else if (auto* image = dynamic_cast<ui::ImageView*>(node)) {
        // No name means there is nothing to draw. A name whose picture cannot be found goes on and
        // gets a placeholder.
        if (image->getTexture().empty()) return;
        Picture pic = pictures_.lookup(image->getTexture(), image->getTextureResType());
        auto t = flipped(toPixel, size, image->isFlipX(), image->isFlipY());
        if (image->isScale9Enabled()) {
            drawNinePatch(canvas_, t, pic, box(size), image->getCapInsets(), image->getColor(), alpha);
        } else {
            drawPicture(canvas_, t, pic, box(size), image->getColor(), alpha);
        }
    } else if (auto* check = dynamic_cast<ui::CheckBox*>(node)) {
        // The cross comes second so that it lies over the background. Either name may be empty,
        // and that part is then left out.
        for (const std::string& name : {check->getCurrentBackground(), check->getCurrentCross()}) {
            if (!name.empty()) {
                drawPicture(canvas_, toPixel, pictures_.lookup(name, check->getTextureResType()), box(size),
                            check->getColor(), alpha);
            }
        }
    } else if (auto* bar = dynamic_cast<ui::LoadingBar*>(node)) {
        drawLoadingBar(*bar, toPixel, alpha);
    } else if (auto* label = dynamic_cast<ui::Label*>(node)) {
        // The text is laid out in the widget's size, not the inner renderer's, and uses the
        // widget's transform and opacity; font, alignment, colour and effects come from the inner
        // renderer.
        drawLabel(*label->getVirtualRenderer(), size, toPixel, alpha);
    } else if (auto* rich = dynamic_cast<ui::RichText*>(node)) {
        drawRichText(*rich, toPixel, alpha);
    } else if (auto* edit = dynamic_cast<ui::EditBox*>(node)) {
        drawEditBox(*edit, toPixel, alpha);
    } else if (auto* layout = dynamic_cast<ui::Layout*>(node)) {
        drawLayout(*layout, toPixel, alpha);
    } else if (auto* nine = dynamic_cast<ui::Scale9Sprite*>(node)) {
        drawScale9(*nine, toPixel, alpha);
    } else if (auto* sprite = dynamic_cast<engine::Sprite*>(node)) {
        Picture pic = pictures_.fromSprite(*sprite);
        auto t = flipped(toPixel, size, sprite->isFlipX(), sprite->isFlipY());
        drawPicture(canvas_, t, pic, box(size), sprite->getColor(), alpha);
    } else if (auto* ttf = dynamic_cast<engine::LabelTTF*>(node)) {
        drawLabel(*ttf, size, toPixel, alpha);
    } else if (auto* bmf = dynamic_cast<engine::LabelBMFont*>(node)) {
        drawBMFont(*bmf, toPixel, alpha);
    } else if (auto* layer = dynamic_cast<engine::LayerColor*>(node)) {
        const engine::Color3B& c = layer->getColor();
        // The colour is given as opaque because the node's opacity is already in `alpha`; putting
        // it in the colour too would apply it twice.
        canvas_.fillRect(toPixel, box(size), engine::Color4B(c.r, c.g, c.b, 255), alpha);
    }
}

void NodeRenderer::drawLayout(const ui::Layout& layout, const engine::AffineTransform& toPixel, float alpha) {
    const engine::Size& size = layout.getContentSize();
    // The background colour has an opacity of its own on top of the layout's: 128 under an alpha
    // of 0.5 gives about 0.25. The background picture below uses plain `alpha` and is not affected
    // by it.
    float colorAlpha = alpha * static_cast<float>(layout.getBackGroundColorOpacity()) / 255.0f;
    const engine::Color3B& c = layout.getBackGroundColor();
    if (layout.getBackGroundColorType() == ui::LayoutBackGroundColorType::Solid) {
        canvas_.fillRect(toPixel, box(size), engine::Color4B(c.r, c.g, c.b, 255), colorAlpha);
    } else if (layout.getBackGroundColorType() == ui::LayoutBackGroundColorType::Gradient) {
        const engine::Color3B& e = layout.getBackGroundEndColor();
        canvas_.fillGradient(toPixel, box(size), engine::Color4B(c.r, c.g, c.b, 255),
                             engine::Color4B(e.r, e.g, e.b, 255), colorAlpha);
    }
    // The picture is drawn after the colour so that it covers the fill, and it is drawn whatever
    // the colour type is, including when no fill was made.
    if (!layout.getBackGroundImage().empty()) {
        Picture pic = pictures_.lookup(layout.getBackGroundImage(), layout.getBackGroundImageResType());
        if (layout.isBackGroundImageScale9Enabled()) {
            drawNinePatch(canvas_, toPixel, pic, box(size), layout.getBackGroundImageCapInsets(),
                          layout.getColor(), alpha);
        } else {
            drawPicture(canvas_, toPixel, pic, box(size), layout.getColor(), alpha);
        }
    }
}

void NodeRenderer::drawButton(const ui::Button& button, const engine::AffineTransform& toPixel, float alpha) {
    const engine::Size& size = button.getContentSize();
    const std::string& current = button.getCurrentTexture();
    if (!current.empty()) {
        // The pressed and disabled pictures do not say where they come from: a loaded sheet frame of
        // that name, else a file.
        Picture pic = current == button.getNormalTexture()
                          ? pictures_.lookup(current, button.getNormalTextureResType())
                          : pictures_.lookupAnyKind(current);
        // The flip goes into a transform used for the picture alone. The title below starts from
        // `toPixel` again, so a flipped button keeps readable text.
        auto t = flipped(toPixel, size, button.isFlipX(), button.isFlipY());
        if (button.isScale9Enabled()) {
            drawNinePatch(canvas_, t, pic, box(size), button.getCapInsets(), button.getColor(), alpha);
        } else {
            drawPicture(canvas_, t, pic, box(size), button.getColor(), alpha);
        }
    }
    engine::LabelTTF* title = button.getTitleRenderer();
    if (title && title->isVisible() && !title->getString().empty()) {
        // The title is drawn here directly and not through `visit`, so its visibility, transform
        // and opacity have to be applied by hand.
        engine::AffineTransform t = title->nodeToParentTransform().concat(toPixel);
        drawLabel(*title, title->getContentSize(), t,
                  alpha * static_cast<float>(title->getOpacity()) / 255.0f);
    }
}

void NodeRenderer::drawLoadingBar(const ui::LoadingBar& bar, const engine::AffineTransform& toPixel,
                                  float alpha) {
    const engine::Size& size = bar.getContentSize();
    if (!bar.getBackGroundTexture().empty()) {
        drawPicture(canvas_, toPixel,
                    pictures_.lookup(bar.getBackGroundTexture(), bar.getBackGroundTextureResType()),
                    box(size), bar.getColor(), alpha);
    }
    // The background above covers the whole bar; from here on only the filled part is drawn, and
    // an empty fill leaves the background alone.
    engine::Rect fill = bar.getFillRect();
    if (bar.getTexture().empty() || fill.size.width <= 0 || fill.size.height <= 0) return;
    Picture pic = pictures_.lookup(bar.getTexture(), bar.getTextureResType());
    // A nine-patch is fitted into the fill rectangle, so its end caps stay visible at each
    // percentage. The plain picture is cropped instead: in a bar 200 wide with a fill of 50 from
    // the left, the left quarter shows at its usual scale.
    if (bar.isScale9Enabled()) {
        drawNinePatch(canvas_, toPixel, pic, fill, bar.getCapInsets(), bar.getColor(), alpha);
    } else if (pic.missing()) {
        // Handled here because `drawPicture` ignores its local clip for a missing picture and
        // would spread the placeholder over the whole bar.
        drawPlaceholder(canvas_, toPixel, fill, pic.name, alpha);
    } else {
        // The picture lies over the whole bar; the fill shows its part.
        drawPicture(canvas_, toPixel, pic, box(size), bar.getColor(), alpha, &fill);
    }
}

void NodeRenderer::drawScale9(const ui::Scale9Sprite& sprite, const engine::AffineTransform& toPixel,
                              float alpha) {
    if (sprite.getPicture().empty()) return;
    Picture pic = pictures_.lookup(sprite.getPicture(), sprite.getPictureResType());
    // `alpha` must already include the sprite's own opacity, as this method does not read it.
    // `visit` sees to that for a sprite in the tree, and `drawEditBox` for a background.
    drawNinePatch(canvas_, toPixel, pic, box(sprite.getContentSize()), sprite.getEffectiveCapInsets(),
                  sprite.getColor(), alpha);
}

void NodeRenderer::drawEditBox(const ui::EditBox& edit, const engine::AffineTransform& toPixel, float alpha) {
    const engine::Size& size = edit.getContentSize();
    if (ui::Scale9Sprite* background = edit.getBackground()) {
        if (background->isVisible()) {
            // The background is placed by its own transform inside the edit box, and its opacity
            // multiplies the box's.
            drawScale9(*background, background->nodeToParentTransform().concat(toPixel),
                       alpha * static_cast<float>(background->getOpacity()) / 255.0f);
        }
    }
    std::string text = edit.getDisplayText();
    if (text.empty()) return;
    // Font, size and colour must all come from the same set, the placeholder's or the text's, so
    // the choice is made once and reused down to the draw.
    bool placeholder = edit.isShowingPlaceholder();
    const std::string& font = placeholder ? edit.getPlaceholderFontName() : edit.getFontName();
    float fontSize = placeholder ? edit.getPlaceholderFontSize() : edit.getFontSize();
    if (fontSize <= 0) return;
    float scale = pixelScale(toPixel);
    FontExtents ext = TextPainter::getInstance()->extents(font, fontSize, scale);
    TextPiece piece;
    piece.text = text;
    piece.font = font;
    piece.size = fontSize;

    // A small inner margin on the left, the line centred in the box's height.
    piece.x = std::min(5.0f, size.width / 10);
    // The first argument is the top of a line centred in the box. In a box 40 high with a line
    // height of 24 the line runs from 32 down to 8.
    piece.baseline = baselineBelow(size.height / 2 + engine::text::lineHeight(fontSize) / 2,
                                   engine::text::lineHeight(fontSize), ext);
    engine::Rect inside = box(size);
    // The box is both the area to paint and the clip, so a text longer than the field is cut at
    // its edge.
    drawText({piece}, inside, toPixel, placeholder ? edit.getPlaceholderFontColor() : edit.getFontColor(),
             alpha, nullptr, &inside);
}

void NodeRenderer::drawRichText(const ui::RichText& rich, const engine::AffineTransform& toPixel,
                                float alpha) {
    const auto& lines = rich.getLines();
    if (lines.empty()) return;
    float scale = pixelScale(toPixel);
    TextPainter* painter = TextPainter::getInstance();
    std::vector<TextPiece> pieces;
    float top = rich.getContentSize().height, widest = 0;
    for (const ui::RichLine& line : lines) {
        // `line.height` is treated like a font size here: it goes through the same `lineHeight`
        // conversion as the runs' sizes.
        float lh = engine::text::lineHeight(line.height);
        float x = 0;
        for (const ui::RichRun& run : line.runs) {
            // A skipped run takes no width either, so the next one starts where the last drawn run
            // ended.
            if (run.text.empty() || run.fontSize <= 0) continue;
            // The baseline is counted up from the line's bottom. With top 100, `lh` 30, a run line
            // height of 24, ascent 15 and descent 5, it is 100 - 30 + 2 + 5 = 77.
            FontExtents ext = painter->extents(run.fontName, run.fontSize, scale);
            TextPiece p;
            p.text = run.text;
            p.font = run.fontName;
            p.size = run.fontSize;
            p.color = run.color;
            p.opacity = run.opacity;
            p.x = x;
            // Runs of different sizes stand on one baseline near the line's bottom.
            p.baseline = top - lh +
                         (engine::text::lineHeight(run.fontSize) - (ext.ascent + ext.descent)) / 2 +
                         ext.descent;
            x += painter->measure(run.text, run.fontName, run.fontSize, scale);
            pieces.push_back(p);
        }
        widest = std::max(widest, x);
        top -= lh + rich.getVerticalSpace();
    }
    // Text taller than the content box must extend the paint area downwards or its last lines
    // would be cut. For a content height of 50 and a final `top` of -30, the area runs from -34 to
    // 54, with the margin of 4 on each side.
    float bottom = std::min(0.0f, top);
    float height = rich.getContentSize().height - bottom;
    engine::Rect area(-4, bottom - 4, std::max(widest, rich.getContentSize().width) + 8, height + 8);
    // The tint is white because each run brings its own colour and opacity in its piece.
    drawText(pieces, area, toPixel, engine::Color3B::white(), alpha, nullptr, nullptr);
}

void NodeRenderer::drawLabel(const engine::LabelTTF& label, const engine::Size& size,
                             const engine::AffineTransform& toPixel, float alpha) {
    const auto& lines = label.getLines();
    if (lines.empty()) return;
    float scale = pixelScale(toPixel);
    float f = label.getFontSize();
    float blockHeight = engine::text::lineHeight(f) * static_cast<float>(lines.size());
    // For a box 100 high and a block of 60, the block starts at 100 when top aligned, at 80 when
    // centred (ending at 20), and at 60 when bottom aligned (ending at 0).
    float blockTop = size.height;
    if (label.getVerticalAlignment() == engine::TextVAlignment::Center) {
        blockTop = (size.height + blockHeight) / 2;
    } else if (label.getVerticalAlignment() == engine::TextVAlignment::Bottom) {
        blockTop = blockHeight;
    }
    engine::Rect area;
    std::vector<TextPiece> pieces = layLines(lines, label.getFontName(), f, label.getHorizontalAlignment(),
                                             size.width, blockTop, scale, &area);
    // A label with a fixed box shows only what fits in it.
    const engine::Size& dims = label.getDimensions();
    // The clip applies only when both dimensions are set. With either one at zero the text may run
    // past the content size.
    engine::Rect inside = box(size);
    bool boxed = dims.width > 0 && dims.height > 0;
    drawText(pieces, area, toPixel, label.getColor(), alpha, &label, boxed ? &inside : nullptr);
}

void NodeRenderer::drawBMFont(const engine::LabelBMFont& label, const engine::AffineTransform& toPixel,
                              float alpha) {
    const auto& lines = label.getLines();
    if (lines.empty()) return;
    const engine::Size& size = label.getContentSize();
    const engine::BitmapFont* font = label.getBitmapFont();
    Picture page;
    if (font) page = pictures_.fromFile(font->pageFile());
    if (!font || page.missing()) {
        // Without glyphs (or their page) the text is drawn with the fallback font at the font's line
        // height, laid out as the label measured it.
        float scale = pixelScale(toPixel);
        engine::Rect area;
        std::vector<TextPiece> pieces = layLines(lines, std::string(), label.getFontSize(),
                                                 label.getAlignment(), size.width, size.height, scale, &area);
        drawText(pieces, area, toPixel, label.getColor(), alpha, nullptr, nullptr);
        return;
    }
    // Each glyph is its rectangle of the page, tinted with the label's colour, placed from the pen
    // by its offsets; lines go down from the top of the label, one line height apart.
    const float lineHeight = font->lineHeight();
    for (size_t i = 0; i < lines.size(); ++i) {
        const std::string& line = lines[i];
        const float top = size.height - lineHeight * static_cast<float>(i);
        // Each line is aligned on its own, from its width as the bitmap font measures it.
        float pen = horizontalStart(label.getAlignment(), size.width, font->measure(line));
        size_t pos = 0;
        while (pos < line.size()) {
            const engine::BitmapGlyph* glyph = font->glyph(engine::text::decodeUtf8(line, &pos));
            // A character the font lacks is passed over without moving the pen. `pos` was already
            // moved on by the decoding, so skipping here does not repeat the character.
            if (!glyph) continue;
            // The copy keeps the page's image and narrows it to one glyph. Original size equal to
            // the rectangle and a zero offset mark it as untrimmed, so the glyph fills `dest`
            // exactly.
            Picture piece = page;
            piece.rect = glyph->rect;
            piece.original = glyph->rect.size;
            piece.offset = engine::Point();
            // The rectangle needs its bottom edge, while the offset counts down from the line's
            // top: with top 20, offset 3 and glyph height 10, it starts at y = 7 and ends at 17.
            const engine::Rect dest(pen + glyph->xOffset, top - glyph->yOffset - glyph->rect.size.height,
                                    glyph->rect.size.width, glyph->rect.size.height);
            drawPicture(canvas_, toPixel, piece, dest, label.getColor(), alpha);
            pen += glyph->xAdvance;
        }
    }
}

void NodeRenderer::drawText(const std::vector<TextPiece>& pieces, engine::Rect area,
                            const engine::AffineTransform& toPixel, engine::Color3B tint, float alpha,
                            const engine::LabelTTF* effects, const engine::Rect* clipTo) {
    if (pieces.empty() || alpha <= 0) return;
    float scale = pixelScale(toPixel);
    // Written as a negated comparison so that a scale that is not a number is refused along with
    // zero. A zero scale also has no inverse, which is needed below.
    if (!(scale > 0) || !std::isfinite(scale)) return;
    if (clipTo && !intersectRects(area, *clipTo, &area)) return;
    // Paint only what the canvas can show of it (a long text in a scroll view may be far taller).
    PixelRect shown = canvas_.coverage(toPixel, area);
    if (shown.empty()) return;
    // Takes the visible pixels back into local units, as the pieces and `area` are local. Under
    // rotation this is a bounding rectangle and may reach past `area`, hence the second
    // intersection.
    engine::Rect visible = toPixel.invert().applyRect(
        engine::Rect(static_cast<float>(shown.x0), static_cast<float>(shown.y0),
                     static_cast<float>(shown.x1 - shown.x0), static_cast<float>(shown.y1 - shown.y0)));
    if (!intersectRects(area, visible, &area)) return;
    // Painted once at the canvas scale; shadow, stroke and fill all reuse this image with another
    // tint and shift. The order below matters, since later draws cover earlier ones.
    Image text = TextPainter::getInstance()->paint(pieces, area, scale);
    if (text.empty()) return;
    TextureSource src = sourceOver(text, area, scale);
    if (effects && effects->hasShadow()) {
        const engine::Size& o = effects->getShadowOffset();
        canvas_.drawTexture(translated(toPixel, o.width, o.height), area, src, engine::Color3B::black(),
                            alpha * std::clamp(effects->getShadowOpacity(), 0.0f, 1.0f));
    }
    if (effects && effects->hasStroke() && effects->getStrokeSize() > 0) {
        float s = effects->getStrokeSize();
        // The outline is the text drawn in eight directions around its place. The diagonals use
        // 0.7, close to 1 / sqrt(2), so they reach about as far as the straight steps: for a
        // stroke of 2, (1.4, 1.4) is 1.98 away.
        const float d[8][2] = {{-1, 0},        {1, 0},        {0, -1},       {0, 1},
                               {-0.7f, -0.7f}, {0.7f, -0.7f}, {-0.7f, 0.7f}, {0.7f, 0.7f}};
        for (const auto& step : d) {
            canvas_.drawTexture(translated(toPixel, step[0] * s, step[1] * s), area, src,
                                effects->getStrokeColor(), alpha);
        }
    }
    canvas_.drawTexture(toPixel, area, src, tint, alpha);
}

}  // namespace render
