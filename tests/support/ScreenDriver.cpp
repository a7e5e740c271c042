/*
 * Drives screens without a device: it resets the engine's singletons to a known state, runs a
 * scene frame by frame, finds nodes by tag or text and sends touches and keys to the dispatchers.
 * The searches and the text listings all walk the tree through visit, so they share one order.
 * Input is dispatched at once, but time passes only when frames are run, so a test has to call
 * advance or frames to see timed effects. LogCapture separately collects log lines for as long as
 * it lives.
 */
#include "tests/support/ScreenDriver.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <cstdio>
#include <sstream>

#include "platform/render/TextPainter.h"
#include "tests/support/GameServerDouble.h"
#include "tests/support/TestPaths.h"

namespace testsupport {

using engine::Node;
using engine::Point;

ScreenDriver::ScreenDriver() : ScreenDriver(makeTempDir("brevinor-screen")) {}

ScreenDriver::ScreenDriver(const std::string& writableDir) : writableDir_(writableDir) {
    // The slash is added before reset hands the directory to FileUtils and UserDefault.
    if (!writableDir_.empty() && writableDir_.back() != '/') writableDir_ += '/';
    reset();
}

ScreenDriver::~ScreenDriver() {
    engine::Director::getInstance()->resetForTests();
    engine::NotificationCenter::getInstance()->resetForTests();
}

void ScreenDriver::reset() {
    engine::Director* d = engine::Director::getInstance();
    d->resetForTests();
    d->setAnimationInterval(1.0 / 30.0);
    d->getOpenGLView()->setFrameSize(720, 1200);
    // Frame and design size are equal, so one design unit is one pixel and touch points need no
    // scaling.
    d->getOpenGLView()->setDesignResolutionSize(720, 1200, engine::ResolutionPolicy::ExactFit);
    engine::FileUtils::getInstance()->resetForTests(assetsDir(), writableDir_);
    engine::UserDefault::resetForTests(writableDir_);
    engine::TextureCache::getInstance()->resetForTests();
    engine::SpriteFrameCache::getInstance()->resetForTests();
    engine::NotificationCenter::getInstance()->resetForTests();
    engine::AudioEngine::getInstance()->resetForTests();
    render::TextPainter::getInstance()->resetForTests();
}

// Only a replacement is followed by a frame; the first scene is started without one.
void ScreenDriver::run(engine::Scene* scene) {
    if (!director()->getRunningScene()) {
        director()->runWithScene(scene);
    } else {
        director()->replaceScene(scene);
        frames(1);
    }
}

void ScreenDriver::advance(double seconds) {
    // Time is counted in whole microseconds and spent in whole frames, so it is rounded up: 0.05 s
    // is 50000, which takes two frames of about 33333. Zero or a negative time runs none.
    int64_t remaining = static_cast<int64_t>(std::llround(seconds * 1e6));
    while (remaining > 0) remaining -= runFrame();
}

void ScreenDriver::frames(int count) { pumpFrames(count); }

// Each tag goes one level down from the scene. An empty path gives the scene itself, and a missing
// child ends the search with null.
Node* ScreenDriver::find(const std::vector<int>& tagPath) const {
    Node* node = scene();
    for (int tag : tagPath) {
        if (!node) return nullptr;
        node = node->getChildByTag(tag);
    }
    return node;
}

// Goes through the tree from back to front: children with negative z, then the node, then the
// rest, so z values -1, 0 and 2 give -1, the node, 0, 2. This relies on the children being sorted
// by z. The callback must not add or remove children, since the list is being walked by index.
void ScreenDriver::visit(Node* node, const std::function<void(Node*, int)>& fn, int depth) {
    if (!node) return;
    const auto& children = node->getChildren();
    size_t i = 0;
    for (; i < children.size() && children[i]->getZOrder() < 0; ++i) visit(children[i], fn, depth + 1);
    fn(node, depth);
    for (; i < children.size(); ++i) visit(children[i], fn, depth + 1);
}

std::vector<Node*> ScreenDriver::findAllByText(const std::string& text, Node* root) const {
    std::vector<Node*> out;
    visit(root ? root : scene(), [&](Node* n, int) {
        // The text must match in full, and nodes under a hidden parent are left out as well.
        if (n->getDescriptionText() == text && n->isVisibleInTree()) out.push_back(n);
    });
    return out;
}

Node* ScreenDriver::findByText(const std::string& text, Node* root) const {
    auto all = findAllByText(text, root);
    // The first match in visit order is the one furthest back, not the one on top.
    return all.empty() ? nullptr : all.front();
}

bool ScreenDriver::tap(Node* node) {
    if (!node) {
        ADD_FAILURE() << "tap: no node\n" << dump();
        return false;
    }
    engine::Rect box = node->worldBoundingBox();
    // Touches the middle of the box, wherever that lies. The true returned means that the touch
    // was sent, not that this node took it.
    tapAt(Point(box.midX(), box.midY()));
    return true;
}

bool ScreenDriver::tapText(const std::string& text) {
    Node* node = findByText(text);
    if (!node) {
        ADD_FAILURE() << "tapText: no visible node shows \"" << text << "\"\n" << dump();
        return false;
    }
    return tap(node);
}

void ScreenDriver::tapAt(const Point& world) {
    auto* touches = director()->getTouchDispatcher();
    // A new id for each gesture keeps it apart from earlier touches.
    int id = ++touchId_;
    touches->touchBegan(id, world);
    touches->touchEnded(id, world);
}

void ScreenDriver::drag(const Point& from, const Point& to, int steps) {
    auto* touches = director()->getTouchDispatcher();
    int id = ++touchId_;
    touches->touchBegan(id, from);
    if (steps < 1) steps = 1;
    for (int i = 1; i <= steps; ++i) {
        // Starts at 1 because touchBegan has already covered the start. From y 0 to 100 in 4
        // steps, the moves go to 25, 50, 75 and 100, so the last one is already at the end point.
        // No frame is run between them.
        float t = static_cast<float>(i) / static_cast<float>(steps);
        touches->touchMoved(id, from + (to - from) * t);
    }
    touches->touchEnded(id, to);
}

void ScreenDriver::pressBack() { director()->getKeypadDispatcher()->dispatchBackClicked(); }

void ScreenDriver::pressMenu() { director()->getKeypadDispatcher()->dispatchMenuClicked(); }

std::vector<std::string> ScreenDriver::texts(Node* root) const {
    std::vector<std::string> out;
    visit(root ? root : scene(), [&](Node* n, int) {
        std::string t = n->getDescriptionText();
        if (t.empty() || !n->isVisibleInTree()) return;
        // A button's own label repeats the button's text: listed once.
        if (n->getParent() && n->getParent()->getDescriptionText() == t) return;
        out.push_back(t);
    });
    return out;
}

std::string ScreenDriver::textLine(Node* root) const {
    std::string line;
    for (const auto& t : texts(root)) {
        if (!line.empty()) line += " | ";
        line += t;
    }
    return line;
}

namespace {

std::string number(float v) {
    char buffer[32];
    std::snprintf(buffer, sizeof buffer, "%g", static_cast<double>(v));
    return buffer;
}

}  // namespace

std::string ScreenDriver::dump(Node* root) const {
    std::ostringstream out;
    Node* start = root ? root : scene();
    if (!start) return "(no running scene)\n";
    // Hidden nodes are listed too, unlike in texts. Children with negative z come above their
    // parent's line, so the indent alone tells the depth.
    visit(start, [&](Node* n, int depth) {
        out << std::string(static_cast<size_t>(depth) * 2, ' ') << n->getTypeName();
        if (n->getTag() != engine::kNodeTagInvalid) out << " tag=" << n->getTag();
        out << " z=" << n->getZOrder() << " pos=(" << number(n->getPositionX()) << ","
            << number(n->getPositionY()) << ") size=(" << number(n->getContentSize().width) << ","
            << number(n->getContentSize().height) << ")";
        if (n->getScaleX() != 1 || n->getScaleY() != 1) {
            out << " scale=(" << number(n->getScaleX()) << "," << number(n->getScaleY()) << ")";
        }
        std::string text = n->getDescriptionText();
        if (!text.empty()) out << " text=\"" << text << "\"";
        std::string picture = n->getPictureName();
        if (!picture.empty()) out << " picture=\"" << picture << "\"";
        if (!n->isVisible()) out << " hidden";
        out << "\n";
    });
    return out.str();
}

// ---- LogCapture ----

LogCapture::LogCapture() {
    // The sink keeps a pointer to this object and replaces the previous one, which gets no lines
    // meanwhile. Nested captures must end in reverse order for the right sink to come back.
    previous_ = engine::setLogSink([this](engine::LogLevel level, const std::string& text) {
        lines_.push_back(std::string(engine::logLevelName(level)) + ": " + text);
    });
}

LogCapture::~LogCapture() { engine::setLogSink(previous_); }

bool LogCapture::contains(const std::string& fragment) const { return count(fragment) > 0; }

// Counts lines, not occurrences: a fragment found twice in one line adds 1. The level name in
// front of each line is searched too.
size_t LogCapture::count(const std::string& fragment) const {
    size_t n = 0;
    for (const auto& line : lines_) n += line.find(fragment) != std::string::npos ? 1 : 0;
    return n;
}

}  // namespace testsupport
