#pragma once
// The driver screen tests share: a clean headless director at 720 x 1200 with 1/30 s frames, the
// repository's assets as the resource root and a fresh writable directory; virtual time in frames;
// nodes found by tag path or text; taps and drags through the touch dispatcher (so priorities and
// swallowing apply); the back key; the visible texts and an indented dump of a subtree.
#include <string>
#include <vector>

#include "platform/engine/Engine.h"

namespace testsupport {

// The destructor resets the director, which takes the running scene off (onExit): whatever the
// scene's nodes use in their exit hooks must be declared before the driver.
class ScreenDriver {
public:
    // A fresh temporary writable directory.
    ScreenDriver();
    // The given writable directory (to see what an earlier run stored).
    explicit ScreenDriver(const std::string& writableDir);
    ~ScreenDriver();
    ScreenDriver(const ScreenDriver&) = delete;
    ScreenDriver& operator=(const ScreenDriver&) = delete;

    engine::Director* director() const { return engine::Director::getInstance(); }
    engine::Scene* scene() const { return director()->getRunningScene(); }
    const std::string& writableDir() const { return writableDir_; }

    // Runs a scene (the first one at once, later ones replace within the next frame, which this
    // call runs).
    void run(engine::Scene* scene);
    // Frames of the director's interval (1/30 s unless the code under test sets another) until
    // `seconds` have passed; like every frame run here, each waits for the game-server doubles'
    // exchanges to come to rest (tests/support/GameServerDouble.h, `runFrame`).
    void advance(double seconds);
    void frames(int count);

    // The node reached by following child tags from the running scene; null when a step is missing.
    engine::Node* find(const std::vector<int>& tagPath) const;
    // The first node in visit order, visible in the tree, whose text is `text` (labels, menu items,
    // widgets through Node::getDescriptionText); null when none.
    engine::Node* findByText(const std::string& text, engine::Node* root = nullptr) const;
    std::vector<engine::Node*> findAllByText(const std::string& text, engine::Node* root = nullptr) const;

    // A touch began and ended at the centre of the node's world box; false (and a test failure)
    // when the node is null.
    bool tap(engine::Node* node);
    bool tapText(const std::string& text);
    void tapAt(const engine::Point& world);
    // Began at `from`, `steps` moves to `to`, ended there.
    void drag(const engine::Point& from, const engine::Point& to, int steps = 5);
    void pressBack();
    void pressMenu();

    // Every visible non-empty text of a subtree (the running scene by default), in visit order; a
    // node repeating its parent's text (a button's label) is listed once.
    std::vector<std::string> texts(engine::Node* root = nullptr) const;
    // All visible texts joined with " | ".
    std::string textLine(engine::Node* root = nullptr) const;
    // Indented tree: type, tag, z, position, size, text, picture, hidden marks.
    std::string dump(engine::Node* root = nullptr) const;

    // Visits a subtree in drawing order: children below z 0, the node, the other children.
    static void visit(engine::Node* node, const std::function<void(engine::Node*, int depth)>& fn,
                      int depth = 0);

private:
    void reset();
    std::string writableDir_;
    int touchId_ = 0;
};

// Collects log lines while alive (in place of the previous sink, restored afterwards).
class LogCapture {
public:
    LogCapture();
    ~LogCapture();
    const std::vector<std::string>& lines() const { return lines_; }
    bool contains(const std::string& fragment) const;
    size_t count(const std::string& fragment) const;

private:
    std::vector<std::string> lines_;
    engine::LogSink previous_;
};

}  // namespace testsupport
