#pragma once
// The node view: what a scene shows and where a touch goes, as plain entries for scripts, dumps and
// layout checks.
//
// Entries. `viewNodes(root)` lists the visible nodes under `root` (root itself excluded; a hidden
// node hides its subtree) in drawing order: a node after its children of negative z and before the
// others, children in z then arrival order, as the renderer draws them. Each entry holds
//   path     the tag path from `root`: the tags of the node and its ancestors below `root`, joined
//            by "/", as `findByPath` (and a `tap tag PATH` script line) takes it. A step is the bare
//            tag when the node is the first child of its parent with that tag (what getChildByTag
//            finds); otherwise it is "TAG#N", the N-th child (from 1) with that tag.
//   kind     the node's class name (getTypeName).
//   text     the text it shows, or none (getDescriptionText; "" is none).
//   picture  the picture file or frame name it shows, or none (getPictureName; "" is none).
//   box      its content rectangle in design units (the world space of the scene), axis-aligned
//            around a rotated node: left, bottom, right, top.
//   touch    whether a touch beginning at the centre of its box reaches it now, i.e. it is the first
//            node a handler of the touch dispatcher would claim the touch for there (see below).
//   node     the node itself, valid while the tree lives.
//
// JSON form (`toJson`): one array in the same order, each entry an object with the keys "path",
// "kind", "text", "picture", "box" ([left, bottom, right, top], numbers rounded to 0.01) and
// "touch"; a text or picture that is none is null.
//
// Hit test. `touchClaimsAt(point)` asks every handler of the director's touch dispatcher, in the
// order the dispatcher asks them (priority, then last registered first), which node it would claim a
// touch beginning at `point` for now (TouchDelegate::touchTargetAt: menus answer with the item that
// would be selected, widget roots with the widget the touch would be handed to, swallowing layers
// with themselves), with the handler's swallowing. Every handler's answer is listed, also those after
// a swallowing claim (they would not see the touch: `reached` is false). `touchTargetAt(point)` is
// the node a real tap there reaches first, or null. Nothing is touched: no handler sees a touch.
#include <string>
#include <vector>

#include <json/json.h>

#include "platform/engine/Node.h"
#include "platform/engine/Touch.h"

namespace engine {

struct NodeEntry {
    std::string path;
    std::string kind;
    std::string text;     // "" when none
    std::string picture;  // "" when none
    Rect box;
    bool touch = false;
    Node* node = nullptr;
};

// The visible nodes under `root` in drawing order (empty for a null root).
std::vector<NodeEntry> viewNodes(Node* root);
// The visible nodes of the director's running scene (empty when none runs).
std::vector<NodeEntry> viewRunningScene();

// The JSON array of entries, and its text (one line per entry).
Json::Value toJson(const std::vector<NodeEntry>& entries);
std::string toJsonText(const std::vector<NodeEntry>& entries);

// The tag path of `node` from `root` ("" when `node` is not under `root` or is `root`).
std::string tagPath(Node* root, Node* node);
// The node a tag path names under `root`, or null (a malformed path names nothing).
Node* findByPath(Node* root, const std::string& path);

// True when `a` is drawn after (over) `b`: both in one tree, in the drawing order above. False for
// the same node or nodes of different trees.
bool drawnAfter(const Node* a, const Node* b);

struct TouchClaim {
    TouchDelegate* handler = nullptr;
    Node* node = nullptr;  // what the handler would claim the touch for
    bool swallows = false;
    bool reached = false;  // no swallowing claim comes before it: a real touch would get here
};

// Every handler's claim at `point`, in the dispatcher's asking order.
std::vector<TouchClaim> touchClaimsAt(const Point& point);
// The node a tap at `point` reaches first now, or null.
Node* touchTargetAt(const Point& point);

}  // namespace engine
