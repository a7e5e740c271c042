#pragma once
// Draws a node tree onto a canvas, as the engine's GL renderer would: a node and its subtree are
// skipped while it is hidden; each node is drawn after its children of negative z and before the
// others (the children's own order is the engine's z then arrival order); its transform (position,
// anchor, scale, rotation, skew-free) applies to itself and its subtree.
//
// What a node draws depends on its kind: colour layers and layout backgrounds fill their area;
// sprites, image views, buttons, check boxes, loading bars, nine-patch sprites, edit-box backgrounds
// and layout background pictures draw their picture (a missing one as a placeholder with its name);
// text labels, bitmap-font labels, label widgets, button titles, edit-box texts and rich text draw
// their text with FreeType. Node colour tints pictures; opacity multiplies into everything the node
// draws, and into its subtree where the engine passes it on (widgets and menus). A clipping layout
// (scroll views, list views, table views) clips its children to its own area.
#include "platform/engine/Node.h"
#include "platform/render/Canvas.h"
#include "platform/render/Pictures.h"
#include "platform/render/TextPainter.h"

namespace engine {
class LabelTTF;
class LabelBMFont;
}  // namespace engine

namespace ui {
class Layout;
class RichText;
class EditBox;
class Button;
class LoadingBar;
class Scale9Sprite;
}  // namespace ui

namespace render {

class NodeRenderer {
public:
    NodeRenderer(Canvas& canvas, PictureCache& pictures) : canvas_(canvas), pictures_(pictures) {}
    // Draws the node with its own transform applied after `parentToPixel` (the map from the space the
    // node is placed in to the canvas pixels).
    void draw(engine::Node* node, const engine::AffineTransform& parentToPixel);

private:
    void visit(engine::Node* node, const engine::AffineTransform& parentToPixel, float inherited);
    void drawSelf(engine::Node* node, const engine::AffineTransform& toPixel, float alpha);

    void drawLayout(const ui::Layout& layout, const engine::AffineTransform& toPixel, float alpha);
    void drawButton(const ui::Button& button, const engine::AffineTransform& toPixel, float alpha);
    void drawLoadingBar(const ui::LoadingBar& bar, const engine::AffineTransform& toPixel, float alpha);
    void drawScale9(const ui::Scale9Sprite& sprite, const engine::AffineTransform& toPixel, float alpha);
    void drawEditBox(const ui::EditBox& box, const engine::AffineTransform& toPixel, float alpha);
    void drawRichText(const ui::RichText& text, const engine::AffineTransform& toPixel, float alpha);
    // A text label laid out in a box (its content size, or a label widget's size).
    void drawLabel(const engine::LabelTTF& label, const engine::Size& box,
                   const engine::AffineTransform& toPixel, float alpha);
    void drawBMFont(const engine::LabelBMFont& label, const engine::AffineTransform& toPixel, float alpha);
    // Paints pieces of text over `area` and draws them tinted (with the label's shadow and stroke when
    // given), only inside `clipTo` when given.
    void drawText(const std::vector<TextPiece>& pieces, engine::Rect area,
                  const engine::AffineTransform& toPixel, engine::Color3B tint, float alpha,
                  const engine::LabelTTF* effects, const engine::Rect* clipTo);

    Canvas& canvas_;
    PictureCache& pictures_;
};

}  // namespace render
