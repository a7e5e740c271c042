/*
 * Flattens a live node tree into entries that carry a tag path, a box and a touch flag, and writes
 * them as JSON. viewNodes walks the visible nodes in drawing order, names each one through
 * tagPath, then asks touchTargetAt about the centre of each box. Paths written by tagPath are read
 * back by findByPath; both count equal tags over the full children list, hidden nodes included, so
 * they must change together. drawnAfter decides the same drawing order for two nodes without
 * walking the tree. Nothing is cached, so results describe the tree and the dispatcher at the
 * moment of the call.
 */
#include "platform/engine/NodeView.h"

#include <cerrno>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <functional>

#include "platform/engine/Director.h"
#include "platform/engine/Scene.h"
#include "platform/engine/TouchDispatcher.h"

namespace engine {
namespace {

// Relies on the children being sorted by z: one index runs through both loops, so with z orders
// -1, 0, 2 the first loop stops at index 1, the node itself is visited, and the second loop goes
// on from there. The children list is read live, so `fn` must not add or remove nodes.
void visitVisible(Node* node, const std::function<void(Node*)>& fn) {
    if (!node->isVisible()) return;
    const auto& children = node->getChildren();
    size_t i = 0;
    for (; i < children.size() && children[i]->getZOrder() < 0; ++i) visitVisible(children[i], fn);
    fn(node);
    for (; i < children.size(); ++i) visitVisible(children[i], fn);
}

// The step naming `child` among its parent's children.
std::string stepOf(Node* child) {
    const int tag = child->getTag();
    int nth = 0;
    for (Node* sibling : child->getParent()->getChildren()) {
        if (sibling->getTag() == tag) ++nth;
        if (sibling == child) break;
    }
    std::string step = std::to_string(tag);
    if (nth > 1) step += "#" + std::to_string(nth);
    return step;
}

// Parses "TAG" or "TAG#N" (N >= 1).
bool parseStep(const std::string& step, int& tag, int& nth) {
    const size_t hash = step.find('#');
    const std::string tagText = step.substr(0, hash);
    char* end = nullptr;
    // strtol reports overflow only through errno and leaves it alone on success, so it is cleared
    // before each call. The explicit int range is needed where long is wider than int.
    errno = 0;
    const long t = std::strtol(tagText.c_str(), &end, 10);
    // An empty tag is refused here, which makes paths such as "4/" or "4//2" malformed.
    if (tagText.empty() || *end != '\0' || errno != 0 || t < INT32_MIN || t > INT32_MAX) return false;
    tag = static_cast<int>(t);
    nth = 1;
    if (hash == std::string::npos) return true;
    const std::string nthText = step.substr(hash + 1);
    errno = 0;
    const long n = std::strtol(nthText.c_str(), &end, 10);
    // The sign is checked by hand because strtol would accept "+2".
    if (nthText.empty() || nthText[0] == '+' || nthText[0] == '-' || *end != '\0' || errno != 0 || n < 1 ||
        n > INT32_MAX) {
        return false;
    }
    nth = static_cast<int>(n);
    return true;
}

// Rounds in double, half away from zero: 1.237 becomes 123.7, then 124, then 1.24.
Json::Value rounded(float v) { return std::round(static_cast<double>(v) * 100) / 100; }

// The chain from the root down to the node.
std::vector<const Node*> chainOf(const Node* node) {
    std::vector<const Node*> chain;
    for (; node; node = node->getParent()) chain.insert(chain.begin(), node);
    return chain;
}

// Whether `child` comes after `other` among their parent's children (z, then arrival).
bool siblingAfter(const Node* child, const Node* other) {
    if (child->getZOrder() != other->getZOrder()) return child->getZOrder() > other->getZOrder();
    return child->getOrderOfArrival() > other->getOrderOfArrival();
}

}  // namespace

bool drawnAfter(const Node* a, const Node* b) {
    if (!a || !b || a == b) return false;
    const std::vector<const Node*> ca = chainOf(a), cb = chainOf(b);
    // Different roots mean different trees. Past this point the chains share at least their first
    // node, so `i` ends at 1 or more.
    if (ca.front() != cb.front()) return false;
    size_t i = 0;
    while (i < ca.size() && i < cb.size() && ca[i] == cb[i]) ++i;
    // ca[i - 1] is the deepest common ancestor.
    if (i == cb.size()) return ca[i]->getZOrder() >= 0;  // b is an ancestor of a
    // Here `cb[i]` is the child of `a` through which `b` is reached. With a negative z that whole
    // branch is drawn before `a`, so `a` comes after it.
    if (i == ca.size()) return cb[i]->getZOrder() < 0;   // a is an ancestor of b
    // The chains part below a common parent, and the order of those two branches decides for
    // everything inside them.
    return siblingAfter(ca[i], cb[i]);
}

std::string tagPath(Node* root, Node* node) {
    std::string path;
    for (Node* at = node; at && at != root; at = at->getParent()) {
        // Reaching a node without a parent before meeting `root` means the node lies elsewhere.
        // The test also protects stepOf, which reads the parent.
        if (!at->getParent()) return std::string();  // not under root
        path = path.empty() ? stepOf(at) : stepOf(at) + "/" + path;
    }
    return node && root ? path : std::string();
}

Node* findByPath(Node* root, const std::string& path) {
    if (!root || path.empty()) return nullptr;
    Node* node = root;
    size_t start = 0;
    while (node) {
        const size_t slash = path.find('/', start);
        const std::string step = path.substr(start, slash == std::string::npos ? std::string::npos : slash - start);
        int tag = 0, nth = 0;
        if (!parseStep(step, tag, nth)) return nullptr;
        Node* found = nullptr;
        for (Node* child : node->getChildren()) {
            // `nth` counts down only on children with a matching tag: for "7#2" the first child
            // tagged 7 brings it to 1 and the second to 0, which is the match.
            if (child->getTag() == tag && --nth == 0) {
                found = child;
                break;
            }
        }
        // When no child matched, this becomes null and the search ends with null, whatever steps
        // remain.
        node = found;
        if (slash == std::string::npos) break;
        start = slash + 1;
    }
    return node;
}

std::vector<TouchClaim> touchClaimsAt(const Point& point) {
    std::vector<TouchClaim> claims;
    TouchDispatcher* dispatcher = Director::getInstance()->getTouchDispatcher();
    if (!dispatcher || !dispatcher->isDispatchEvents()) return claims;
    bool swallowed = false;
    for (TouchDelegate* handler : dispatcher->orderedDelegates()) {
        Node* node = handler->touchTargetAt(point);
        // A handler that answers null has no claim here, so it cannot block the handlers after it,
        // even if it is a swallowing one.
        if (!node) continue;
        const bool swallows = dispatcher->isSwallowing(handler);
        claims.push_back({handler, node, swallows, !swallowed});
        // Updated after the entry is stored, so a swallowing claim still counts as reached itself.
        // With claims A (not swallowing), B (swallowing) and C, `reached` is true, true, false.
        swallowed = swallowed || swallows;
    }
    return claims;
}

// The first claim has no swallowing claim before it, so it is the one reached first.
Node* touchTargetAt(const Point& point) {
    const std::vector<TouchClaim> claims = touchClaimsAt(point);
    return claims.empty() ? nullptr : claims.front().node;
}

std::vector<NodeEntry> viewNodes(Node* root) {
    std::vector<NodeEntry> entries;
    if (!root) return entries;
    visitVisible(root, [&](Node* node) {
        if (node == root) return;
        NodeEntry e;
        e.path = tagPath(root, node);
        e.kind = node->getTypeName();
        e.text = node->getDescriptionText();
        e.picture = node->getPictureName();
        e.box = node->worldBoundingBox();
        e.node = node;
        entries.push_back(std::move(e));
    });
    // Pointers are compared, so a node drawn inside a claimed item gets false when the handler
    // names the item. The dispatcher is asked as a whole, so a node outside `root` may also take
    // the touch.
    for (NodeEntry& e : entries) e.touch = touchTargetAt(Point(e.box.midX(), e.box.midY())) == e.node;
    return entries;
}

std::vector<NodeEntry> viewRunningScene() { return viewNodes(Director::getInstance()->getRunningScene()); }

Json::Value toJson(const std::vector<NodeEntry>& entries) {
    Json::Value array(Json::arrayValue);
    for (const NodeEntry& e : entries) {
        Json::Value item(Json::objectValue);
        item["path"] = e.path;
        item["kind"] = e.kind;
        item["text"] = e.text.empty() ? Json::Value() : Json::Value(e.text);
        item["picture"] = e.picture.empty() ? Json::Value() : Json::Value(e.picture);
        Json::Value box(Json::arrayValue);
        box.append(rounded(e.box.minX()));
        box.append(rounded(e.box.minY()));
        box.append(rounded(e.box.maxX()));
        box.append(rounded(e.box.maxY()));
        item["box"] = box;
        item["touch"] = e.touch;
        array.append(item);
    }
    return array;
}

std::string toJsonText(const std::vector<NodeEntry>& entries) {
    Json::StreamWriterBuilder builder;
    builder["indentation"] = "";
    builder["emitUTF8"] = true;
    // The box's numbers as rounded: at most two decimals, not the double's seventeen digits.
    builder["precision"] = 2;
    builder["precisionType"] = "decimal";
    const Json::Value array = toJson(entries);
    std::string out = "[";
    // Entries are written one by one to get one line each; no entries give "[]" and a newline.
    for (Json::ArrayIndex i = 0; i < array.size(); ++i) {
        out += i ? ",\n" : "\n";
        out += Json::writeString(builder, array[i]);
    }
    out += array.empty() ? "]\n" : "\n]\n";
    return out;
}

}  // namespace engine
