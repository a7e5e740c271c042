#include "tests/layout/LayoutCheck.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <map>

#include "Classes/Util/PageKit/HubTags.h"
#include "platform/engine/Director.h"
#include "platform/engine/Label.h"
#include "platform/engine/Layer.h"
#include "platform/engine/NodeView.h"
#include "platform/engine/Scene.h"
#include "platform/engine/TextMetrics.h"
#include "platform/ui/Button.h"
#include "platform/ui/Label.h"
#include "platform/ui/Layout.h"
#include "tests/support/ScenePicture.h"

namespace layoutcheck {
namespace {

constexpr double kMinContrast = 4.5;
constexpr int kInkLevel = 24;    // a channel that changes by more than this is drawn by the text
constexpr float kSlack = 1.5f;   // design units a box may pass an edge by (rounding of the art)
constexpr float kMargin = 24;    // around a text's box, where its drawing is looked for
constexpr float kMinOverlap = 6;  // square units of two texts' drawing that count as an overlap

using engine::Node;
using engine::NodeEntry;
using engine::Rect;

Rect frame() {
    const engine::Size size = engine::Director::getInstance()->getWinSize();
    return Rect(0, 0, size.width, size.height);
}

bool intersects(const Rect& a, const Rect& b) {
    return a.minX() < b.maxX() && b.minX() < a.maxX() && a.minY() < b.maxY() && b.minY() < a.maxY();
}

Rect intersection(const Rect& a, const Rect& b) {
    const float x0 = std::max(a.minX(), b.minX()), y0 = std::max(a.minY(), b.minY());
    const float x1 = std::min(a.maxX(), b.maxX()), y1 = std::min(a.maxY(), b.maxY());
    return x1 > x0 && y1 > y0 ? Rect(x0, y0, x1 - x0, y1 - y0) : Rect();
}

bool inside(const Rect& inner, const Rect& outer, float slack) {
    return inner.minX() >= outer.minX() - slack && inner.maxX() <= outer.maxX() + slack &&
           inner.minY() >= outer.minY() - slack && inner.maxY() <= outer.maxY() + slack;
}

bool isAncestor(const Node* ancestor, const Node* node) {
    for (const Node* at = node ? node->getParent() : nullptr; at; at = at->getParent()) {
        if (at == ancestor) return true;
    }
    return false;
}

// The page or dialog a node belongs to: its ancestor right under the scene, or right under the hub
// layer that holds the hub's pages.
const Node* rootOf(const Node* node) {
    const Node* at = node;
    while (at && at->getParent() && at->getParent()->getParent() &&
           !(at->getParent()->getTag() == hub::kHubLayerTag && at->getParent()->getParent()->getParent() == nullptr)) {
        at = at->getParent();
    }
    return at;
}

// Whether the node draws a surface: a picture, a colour layer, a layout background.
bool drawsSurface(const NodeEntry& e) {
    if (!e.picture.empty()) return true;
    if (dynamic_cast<const engine::LayerColor*>(e.node)) return e.node->getOpacity() > 0;
    if (auto* layout = dynamic_cast<const ui::Layout*>(e.node)) {
        return layout->hasBackGroundColor() && layout->getBackGroundColorOpacity() > 0;
    }
    return false;
}

// Whether a root is a page or dialog (a layer or a layout holding its parts), not a lone picture.
bool isPageOrDialog(const Node* root) {
    return dynamic_cast<const engine::Layer*>(root) || dynamic_cast<const ui::Layout*>(root);
}

// What of another page or dialog covers the point over `node`, or null.
const NodeEntry* coverAt(const std::vector<NodeEntry>& entries, const Node* node, const engine::Point& p) {
    const Node* root = rootOf(node);
    for (auto it = entries.rbegin(); it != entries.rend(); ++it) {
        if (it->node == node) break;  // what comes before is drawn under it
        const Node* other = rootOf(it->node);
        if (!drawsSurface(*it) || !it->box.containsPoint(p)) continue;
        // A surface of another page or dialog, or a shade over the whole frame (a modal pop-up put
        // on the page itself).
        const bool shade = inside(frame(), it->box, 1);
        if (!shade && (other == root || !isPageOrDialog(other))) continue;
        if (isAncestor(it->node, node) || isAncestor(node, it->node)) continue;  // its own drawing
        return &*it;
    }
    return nullptr;
}

// A clipping container the node lies in, or null.
const ui::Layout* clipperOf(const Node* node) {
    for (const Node* at = node->getParent(); at; at = at->getParent()) {
        auto* layout = dynamic_cast<const ui::Layout*>(at);
        if (layout && layout->isClippingEnabled()) return layout;
    }
    return nullptr;
}

// The label that lays the text out, for the fixed-box rule.
const engine::LabelTTF* layoutLabel(const Node* node) {
    if (auto* ttf = dynamic_cast<const engine::LabelTTF*>(node)) return ttf;
    if (auto* label = dynamic_cast<const ui::Label*>(node)) return label->getVirtualRenderer();
    return nullptr;
}

double channel(int v) {
    const double c = v / 255.0;
    return c <= 0.03928 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4);
}

double luminance(engine::Color3B c) { return 0.2126 * channel(c.r) + 0.7152 * channel(c.g) + 0.0722 * channel(c.b); }

std::string fmt(const char* pattern, double a, double b = 0, double c = 0, double d = 0) {
    char text[160];
    std::snprintf(text, sizeof text, pattern, a, b, c, d);
    return text;
}

std::string rectText(const Rect& r) {
    return fmt("[%.0f, %.0f, %.0f, %.0f]", r.minX(), r.minY(), r.maxX(), r.maxY());
}

// What a text draws: its pixels (shown against hidden) within an area around its box.
struct Ink {
    Rect box;                 // design units; empty when it draws nothing
    engine::Color3B drawn;    // the colour of its strongest pixels
    engine::Color3B under;    // the mean colour under its pixels with it hidden
    int pixels = 0;
};

Ink inkOf(Node* node, const Rect& area) {
    Ink ink;
    const Rect whole = testsupport::wholeUnits(area);
    if (whole.size.width < 1 || whole.size.height < 1) return ink;
    const render::Image shown = testsupport::scenePicture(whole);
    render::Image hidden;
    if (auto* button = dynamic_cast<ui::Button*>(node)) {
        // A button's title over the button's own picture.
        const std::string title = button->getTitleText();
        button->setTitleText("");
        hidden = testsupport::scenePicture(whole);
        button->setTitleText(title);
    } else {
        const bool visible = node->isVisible();
        node->setVisible(false);
        hidden = testsupport::scenePicture(whole);
        node->setVisible(visible);
    }
    if (shown.width != hidden.width || shown.height != hidden.height) return ink;
    struct Px {
        int diff;
        engine::Color4B a, b;
    };
    std::vector<Px> drawn;
    int x0 = shown.width, y0 = shown.height, x1 = -1, y1 = -1;
    for (int y = 0; y < shown.height; ++y) {
        for (int x = 0; x < shown.width; ++x) {
            const engine::Color4B a = shown.at(x, y), b = hidden.at(x, y);
            const int diff = std::max({std::abs(a.r - b.r), std::abs(a.g - b.g), std::abs(a.b - b.b)});
            if (diff <= kInkLevel) continue;
            drawn.push_back({diff, a, b});
            x0 = std::min(x0, x);
            x1 = std::max(x1, x);
            y0 = std::min(y0, y);
            y1 = std::max(y1, y);
        }
    }
    if (drawn.empty()) return ink;
    ink.pixels = static_cast<int>(drawn.size());
    // Rows count from the top of the area.
    ink.box = Rect(whole.minX() + x0, whole.maxY() - (y1 + 1), x1 - x0 + 1, y1 - y0 + 1);
    double ur = 0, ug = 0, ub = 0;
    for (const Px& p : drawn) {
        ur += p.b.r;
        ug += p.b.g;
        ub += p.b.b;
    }
    const double n = static_cast<double>(drawn.size());
    ink.under = engine::Color3B(static_cast<uint8_t>(ur / n), static_cast<uint8_t>(ug / n), static_cast<uint8_t>(ub / n));
    // The text's own colour: its pixels that changed most (the glyphs' full cores, not their
    // antialiased edges).
    int most = 0;
    for (const Px& p : drawn) most = std::max(most, p.diff);
    double dr = 0, dg = 0, db = 0, m = 0;
    for (const Px& p : drawn) {
        if (p.diff * 10 < most * 9) continue;
        dr += p.a.r;
        dg += p.a.g;
        db += p.a.b;
        ++m;
    }
    ink.drawn = engine::Color3B(static_cast<uint8_t>(dr / m), static_cast<uint8_t>(dg / m), static_cast<uint8_t>(db / m));
    return ink;
}

struct Text {
    const NodeEntry* entry;
    Ink ink;
};

}  // namespace

double contrastRatio(engine::Color3B a, engine::Color3B b) {
    const double la = luminance(a), lb = luminance(b);
    return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

std::vector<Finding> check(const std::string& page, const std::vector<Exception>& exceptions) {
    std::vector<Finding> findings;
    engine::Scene* scene = engine::Director::getInstance()->getRunningScene();
    if (!scene) return findings;
    const std::vector<NodeEntry> entries = engine::viewNodes(scene);
    const Rect window = frame();

    auto add = [&](const NodeEntry& e, const std::string& rule, const std::string& what) {
        for (const Exception& x : exceptions) {
            if (page == x.page && e.path == x.path && rule == x.rule) return;
        }
        std::string name = "node " + e.path + " (" + e.kind;
        if (!e.text.empty()) name += " \"" + e.text + "\"";
        name += ")";
        findings.push_back({page, e.path, rule, page + ": " + name + ": " + rule + ": " + what});
    };

    // The texts in view: a text no child shows again, at least partly in the frame, not under
    // another page or dialog, not clipped away by the list it lies in.
    std::vector<Text> texts;
    for (const NodeEntry& e : entries) {
        if (e.text.empty() || e.text.find_first_not_of(" \n\t") == std::string::npos) continue;
        if (!intersects(e.box, window)) continue;
        bool repeated = false;
        for (Node* child : e.node->getChildren()) repeated = repeated || child->getDescriptionText() == e.text;
        if (repeated) continue;
        if (coverAt(entries, e.node, engine::Point(e.box.midX(), e.box.midY()))) continue;
        const ui::Layout* clipper = clipperOf(e.node);
        if (clipper && !intersects(e.box, clipper->worldBoundingBox())) continue;
        Rect area(e.box.minX() - kMargin, e.box.minY() - kMargin, e.box.size.width + 2 * kMargin,
                  e.box.size.height + 2 * kMargin);
        texts.push_back({&e, inkOf(e.node, intersection(area, window))});
    }

    for (const Text& t : texts) {
        const NodeEntry& e = *t.entry;
        // Cut by the frame: its box passes an edge and it draws up to that edge.
        if (!inside(e.box, window, kSlack) && !clipperOf(e.node) && t.ink.pixels > 0 &&
            (t.ink.box.minX() <= window.minX() + 1 || t.ink.box.maxX() >= window.maxX() - 1 ||
             t.ink.box.minY() <= window.minY() + 1 || t.ink.box.maxY() >= window.maxY() - 1)) {
            add(e, "cut", "its box " + rectText(e.box) + " passes the edge of the frame " + rectText(window));
        }
        // Its fixed label box.
        if (const engine::LabelTTF* label = layoutLabel(e.node)) {
            const engine::Size& dims = label->getDimensions();
            if (dims.width > 0 && dims.height > 0 && !label->getLines().empty()) {
                float widest = 0;
                for (const std::string& line : label->getLines()) {
                    widest = std::max(widest, engine::text::measureLine(line, label->getFontSize()));
                }
                // The lines' pitch, and the glyphs of the last line (the leading under it may be cut).
                const float tall = engine::text::lineHeight(label->getFontSize()) *
                                       static_cast<float>(label->getLines().size() - 1) +
                                   label->getFontSize();
                if (widest > dims.width + kSlack || tall > dims.height + kSlack) {
                    add(e, "box", fmt("its text needs %.0f x %.0f, its label box is %.0f x %.0f", widest, tall,
                                      dims.width, dims.height));
                }
            }
        }
        // Its panel.
        if (t.ink.pixels > 0) {
            for (const NodeEntry* panel = &e; panel;) {
                const bool isPanel = (panel == &e ? !e.picture.empty() : drawsSurface(*panel)) &&
                                     (panel->box.size.width < window.size.width - 1 ||
                                      panel->box.size.height < window.size.height - 1);
                if (isPanel) {
                    if (!inside(t.ink.box, panel->box, kSlack)) {
                        add(e, "panel", "it draws over " + rectText(t.ink.box) + ", past its panel " + panel->path +
                                            " (" + panel->kind + " " + panel->picture + ") " + rectText(panel->box));
                    }
                    break;
                }
                const Node* parent = panel->node->getParent();
                const NodeEntry* next = nullptr;
                for (const NodeEntry& candidate : entries) {
                    if (candidate.node == parent) next = &candidate;
                }
                panel = next;
            }
        }
        // Contrast against what lies under it.
        if (t.ink.pixels == 0) {
            if (!clipperOf(e.node) && inside(e.box, window, kSlack)) {
                add(e, "contrast", "it draws nothing that shows against what lies under it");
            }
        } else {
            const double ratio = contrastRatio(t.ink.drawn, t.ink.under);
            if (ratio < kMinContrast) {
                add(e, "contrast",
                    fmt("contrast %.2f:1 of its colour (%.0f, %.0f, %.0f)", ratio, t.ink.drawn.r, t.ink.drawn.g,
                        t.ink.drawn.b) +
                        fmt(" against (%.0f, %.0f, %.0f) under it, below 4.5:1", t.ink.under.r, t.ink.under.g,
                            t.ink.under.b));
            }
        }
    }
    // Overlaps of what two texts draw.
    for (size_t i = 0; i < texts.size(); ++i) {
        for (size_t j = i + 1; j < texts.size(); ++j) {
            const Rect common = intersection(texts[i].ink.box, texts[j].ink.box);
            if (common.size.width * common.size.height < kMinOverlap) continue;
            add(*texts[j].entry, "overlap",
                "it draws over " + texts[i].entry->path + " (\"" + texts[i].entry->text + "\") in " + rectText(common));
        }
    }
    // Controls under another page or dialog that a tap still reaches.
    for (const NodeEntry& e : entries) {
        const engine::Point centre(e.box.midX(), e.box.midY());
        if (!window.containsPoint(centre)) continue;
        bool control = false;
        for (const engine::TouchClaim& claim : engine::touchClaimsAt(centre)) control = control || claim.node == e.node;
        if (!control) continue;
        const NodeEntry* cover = coverAt(entries, e.node, centre);
        if (cover && engine::touchTargetAt(centre) == e.node) {
            add(e, "touch", fmt("a tap at its centre (%.0f, %.0f) reaches it", centre.x, centre.y) +
                                " through " + cover->path + " (" + cover->kind + " " + cover->picture + ") drawn over it");
        }
    }
    return findings;
}

std::string report(const std::vector<Finding>& findings) {
    std::string out;
    for (const Finding& f : findings) out += f.message + "\n";
    return out;
}

}  // namespace layoutcheck
