/*
 * Loads a script into one flat list of checked commands, then plays it against the running scene.
 * load() works through loadFile(), parseLine() and validate(), so run() can rely on the number and
 * form of the words. step() plays commands until one waits, fails or quits, or the list ends;
 * next_, waiting_, waitingFor_ and waitUntilMicros_ carry the position from one frame to the next.
 * Nodes are looked up anew for each step and not kept between frames. cutShort() settles the
 * result when the game ends first.
 */
#include "host/Script.h"

#include <algorithm>
#include <cerrno>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>

#include "host/HostActivity.h"
#include "host/ScreenPicture.h"
#include "host/Transcript.h"
#include "platform/engine/Clock.h"
#include "platform/engine/Director.h"
#include "platform/engine/GLView.h"
#include "platform/engine/Node.h"
#include "platform/engine/NodeView.h"
#include "platform/engine/Scene.h"

#if __has_include("platform/ui/EditBox.h")
#include "platform/ui/EditBox.h"
#define BREVINOR_HOST_HAS_EDIT_BOX 1
#endif

namespace host {

namespace {

constexpr double kDefaultWaitFor = 10.0;

// A whole number from `low` to `high`.
bool parseCount(const std::string& text, long low, long high, long& out) {
    char* end = nullptr;
    // strtol sets errno on overflow but never clears it, so an old error would otherwise refuse a
    // good number. Text after the digits, as in "2x", leaves `end` before the terminator and is
    // refused too. `out` changes only on success.
    errno = 0;
    const long value = std::strtol(text.c_str(), &end, 10);
    if (text.empty() || errno != 0 || *end != '\0' || value < low || value > high) return false;
    out = value;
    return true;
}

bool parseSeconds(const std::string& text, double& out) {
    char* end = nullptr;
    errno = 0;
    double value = std::strtod(text.c_str(), &end);
    // strtod also reads "inf" and "nan", which could not become a deadline, hence the test for a
    // finite value.
    if (text.empty() || errno != 0 || *end != '\0' || !std::isfinite(value) || value < 0) return false;
    out = value;
    return true;
}

// A match number: a whole decimal number from 1; 0 for anything else.
int parseOrdinal(const std::string& text) {
    // Six digits at most keep the value within int for atoi, 999999 being the largest. "0" passes
    // the digit test but comes out as 0, the same as a refusal, so callers need just one test, >
    // 0.
    if (text.empty() || text.size() > 6) return 0;
    for (char c : text)
        if (c < '0' || c > '9') return 0;
    return std::atoi(text.c_str());
}

// Arity and form of each command, checked when the file is loaded.
bool validate(const std::vector<std::string>& w, std::string& error) {
    // Needs at least one word; loadFile() skips empty lines before calling this. Each branch
    // returns true as soon as the form fits and otherwise sets its message and falls through to
    // the single `return false` at the end. The parsed numbers are dropped here, and run() parses
    // the words again.
    const std::string& verb = w[0];
    const size_t n = w.size();
    double seconds = 0;
    long count = 0;
    // The bounds test comes first, so a command with too few words is refused without reading past
    // the end of `w`.
    auto target = [&](size_t i) { return n > i && (w[i] == "text" || w[i] == "tag"); };
    auto shownTarget = [&](size_t i) { return target(i) || (n > i && w[i] == "picture"); };
    if (verb == "wait") {
        if (n == 2 && parseSeconds(w[1], seconds)) return true;
        error = "wait takes one number of seconds";
    } else if (verb == "waitfor") {
        if (shownTarget(1) && (n == 3 || (n == 4 && parseSeconds(w[3], seconds)))) return true;
        error = "waitfor takes text|tag|picture, what to look for and optionally the most seconds to wait";
    } else if (verb == "tap") {
        if (shownTarget(1) && n == 3) return true;
        // Only text takes a match number: "tap text OK 2" passes, while "tap tag 3000 2" is
        // refused.
        if (n == 4 && w[1] == "text" && parseOrdinal(w[3]) > 0) return true;
        error = "tap takes text|tag|picture and what to tap (text also a match number from 1)";
    } else if (verb == "pay") {
        if (n == 2 && parseCount(w[1], 0, 3, count)) return true;
        error = "pay takes the payment's result code 0 to 3";
    } else if (verb == "type") {
        if (target(1) && n == 4) return true;
        error = "type takes text|tag, the edit box and the text to type";
    } else if (verb == "back" || verb == "quit") {
        if (n == 1) return true;
        error = verb + " takes nothing";
    } else if (verb == "picture" || verb == "nodes") {
        if (n == 2) return true;
        error = verb + " takes a file name";
    } else if (verb == "include") {
        if (n == 2) return true;
        error = "include takes a script file";
    } else if (verb == "close") {
        if (n == 2 && (w[1] == "webview" || w[1] == "notices")) return true;
        error = "close takes webview or notices";
    } else {
        error = "unknown command " + verb;
    }
    return false;
}

// Draw order: the children below z 0, the node, the other children.
void visitInDrawOrder(engine::Node* node, const std::function<void(engine::Node*)>& fn) {
    // Relies on the children being sorted by z, since the first loop stops at the first child with
    // z 0 or more. Children with z -1, 0 and 2 give the order -1, the node itself, 0, 2. A node
    // visited later is drawn on top, which the find functions depend on.
    const auto& children = node->getChildren();
    size_t i = 0;
    for (; i < children.size() && children[i]->getZOrder() < 0; ++i) visitInDrawOrder(children[i], fn);
    fn(node);
    for (; i < children.size(); ++i) visitInDrawOrder(children[i], fn);
}

// Without `nth` a text search gives the last node drawn, with it the count runs from the first one
// drawn. If two nodes show "OK", plain "tap text OK" takes the upper one and "tap text OK 1" the
// lower one.
engine::Node* find(const std::string& kind, const std::string& what, int nth = 0) {
    if (kind == "tag") return Script::findByTagPath(what);
    if (kind == "picture") return Script::findByPicture(what);
    return nth > 0 ? Script::findByText(what, nth) : Script::findByText(what);
}

// Accepts null, so a lookup can be passed in directly. The visibility test matters for tag paths,
// because findByTagPath() doesn't make one itself, unlike the searches by text and picture.
bool shown(engine::Node* node) { return node && node->isVisibleInTree(); }

// The device point (origin top-left, y down) of a design point.
engine::Point toFrame(const engine::Point& design) {
    engine::GLView* view = engine::Director::getInstance()->getOpenGLView();
    const engine::Size frame = view->getFrameSize();
    const engine::Size size = view->getDesignResolutionSize();
    // Half of what the scaled design leaves free on each axis, as the design is centred in the
    // frame. With a frame of 1136 x 640, a design of 480 x 320 and scale 2, offsetX is (1136 -
    // 960) / 2 = 88 and offsetY is 0, so design point (100, 20) becomes (288, 600).
    const float offsetX = (frame.width - size.width * view->getScaleX()) / 2;
    const float offsetY = (frame.height - size.height * view->getScaleY()) / 2;
    return {design.x * view->getScaleX() + offsetX, (size.height - design.y) * view->getScaleY() + offsetY};
}

// A file named from the working directory, its folder made when missing; empty (with `error`) when
// the folder cannot be made.
std::string fileToWrite(const std::string& name, std::string& error) {
    const std::filesystem::path file = std::filesystem::absolute(name);
    std::error_code failed;
    std::filesystem::create_directories(file.parent_path(), failed);
    // create_directories returns false for a folder that already exists, so only the error code
    // tells a failure.
    if (failed) {
        error = "cannot create the folder " + file.parent_path().string() + ": " + failed.message();
        return std::string();
    }
    return file.string();
}

// "KIND PATH \"TEXT\"" (or the picture) of a node of the running scene.
std::string describe(engine::Node* node) {
    engine::Node* scene = engine::Director::getInstance()->getRunningScene();
    std::string text = std::string(node->getTypeName()) + " " + engine::tagPath(scene, node);
    if (!node->getDescriptionText().empty()) {
        text += " \"" + node->getDescriptionText() + "\"";
    } else if (!node->getPictureName().empty()) {
        text += " " + node->getPictureName();
    }
    return text;
}

// Starts at the node itself, so a node counts as within itself; run() needs that for the plain
// case where the tapped node takes its own touch.
bool within(engine::Node* node, engine::Node* ancestor) {
    for (; node; node = node->getParent())
        if (node == ancestor) return true;
    return false;
}

// Whether `node` is drawn over `taker` on the running scene: a caption laid on the control under it
// (a label placed over a button rather than inside it), so the tap reaching the control is the tap
// a player means. A taker drawn over the node is a page or pop-up covering it.
bool drawnOver(engine::Node* node, engine::Node* taker) {
    // -1 marks a node that is not in the view, and then the answer is false. A caption at index 7
    // over its button at 4 gives true; a button at 4 under a pop-up at 9 gives false, and the tap
    // gets a note.
    int nodeAt = -1, takerAt = -1, index = 0;
    for (const engine::NodeEntry& entry : engine::viewRunningScene()) {
        if (entry.node == node) nodeAt = index;
        if (entry.node == taker) takerAt = index;
        ++index;
    }
    return nodeAt >= 0 && takerAt >= 0 && nodeAt > takerAt;
}

// What the running scene shows now, for a step that found nothing: its visible texts (a label
// repeating its parent's text once), its pictures, and the nodes a tap at their centre reaches.
void printShown(Transcript& transcript, const std::string& where) {
    std::string texts, pictures, touchable;
    // Only pictures are listed once each. Equal texts of separate nodes all stay in the list,
    // which shows when a tap by text needs a match number.
    std::vector<std::string> seenPictures;
    const auto add = [](std::string& list, const std::string& item) {
        list += (list.empty() ? "" : " | ") + item;
    };
    for (const engine::NodeEntry& entry : engine::viewRunningScene()) {
        engine::Node* parent = entry.node->getParent();
        if (!entry.text.empty() && !(parent && parent->getDescriptionText() == entry.text)) add(texts, entry.text);
        if (!entry.picture.empty() &&
            std::find(seenPictures.begin(), seenPictures.end(), entry.picture) == seenPictures.end()) {
            seenPictures.push_back(entry.picture);
            add(pictures, entry.picture);
        }
        if (entry.touch) add(touchable, describe(entry.node));
    }
    transcript.print("script", where + "shown texts: " + (texts.empty() ? "(none)" : texts));
    transcript.print("script", where + "shown pictures: " + (pictures.empty() ? "(none)" : pictures));
    transcript.print("script", where + "touchable: " + (touchable.empty() ? "(none)" : touchable));
}

// The words of a command as a script would spell them.
std::string spelled(const std::vector<std::string>& words) {
    std::string text;
    for (const std::string& word : words) {
        if (!text.empty()) text += ' ';
        // An empty word has to be quoted or it would vanish from the line; a blank would split the
        // word, and a leading # would turn it into a comment.
        const bool quoted = word.empty() || word.find_first_of(" \t#") != std::string::npos;
        text += quoted ? "\"" + word + "\"" : word;
    }
    return text;
}

}  // namespace

// Splits one line into words and leaves their meaning to validate(). A blank or comment line
// succeeds with no words. The carriage return counts as a blank, so files with Windows line ends
// read the same.
bool Script::parseLine(const std::string& text, std::vector<std::string>& words, std::string& error) {
    words.clear();
    size_t i = 0;
    while (i < text.size()) {
        const char c = text[i];
        if (c == ' ' || c == '\t' || c == '\r') {
            ++i;
        } else if (c == '#') {
            // Reached only where a word would start, so the # in a tag path such as 3000#2 stays
            // part of its word.
            break;
        } else if (c == '"') {
            // Quotes have no escape: the text runs to the very next quote mark, and "" gives an
            // empty word. A quote in the middle of an unquoted word is an ordinary character.
            const size_t close = text.find('"', i + 1);
            if (close == std::string::npos) {
                error = "unclosed quote";
                return false;
            }
            words.push_back(text.substr(i + 1, close - i - 1));
            i = close + 1;
        } else {
            size_t end = i;
            while (end < text.size() && text[end] != ' ' && text[end] != '\t' && text[end] != '\r') ++end;
            words.push_back(text.substr(i, end - i));
            i = end;
        }
    }
    return true;
}

bool Script::load(const std::string& path, std::string& error) {
    commands_.clear();
    // The files being read at this moment, outermost first; loadFile() uses it to detect loops and
    // to limit the depth.
    std::vector<std::string> open;
    return loadFile(path, std::string(), open, error);
}

// Appends the file's commands to commands_, with those of an include put in at the place of the
// include line. Playback therefore knows nothing of files except through each command's `source`,
// which is empty for the main script.
bool Script::loadFile(const std::string& path, const std::string& source, std::vector<std::string>& open,
                      std::string& error) {
    std::ifstream in(path);
    if (!in) {
        error = "cannot read the script " + path;
        return false;
    }
    std::error_code ignored;
    // Compares resolved paths, so a file reached as "a.txt" and as "./a.txt" is recognised as the
    // same one.
    const std::string canonical = std::filesystem::weakly_canonical(path, ignored).string();
    if (std::find(open.begin(), open.end(), canonical) != open.end()) {
        error = path + " includes itself";
        return false;
    }
    // The main script counts as well: with a limit of 8, the eighth open file is still read and a
    // ninth is refused.
    if (open.size() >= kMaxIncludeDepth) {
        error = path + ": includes nest deeper than " + std::to_string(kMaxIncludeDepth);
        return false;
    }
    open.push_back(canonical);
    std::string text;
    for (int line = 1; std::getline(in, text); ++line) {
        ScriptCommand command;
        command.line = line;
        command.source = source;
        std::string problem;
        if (!parseLine(text, command.words, problem) ||
            (!command.words.empty() && !validate(command.words, problem))) {
            // Each level puts its own place in front, so an error inside an include reads like
            // "main.txt:3: lib.txt:2: unknown command x".
            error = path + ":" + std::to_string(line) + ": " + problem;
            return false;
        }
        if (command.words.empty()) continue;
        if (command.words[0] == "include") {
            // Taken from the including script's directory, else from the shared one.
            std::filesystem::path included =
                std::filesystem::path(path).parent_path() / std::filesystem::path(command.words[1]);
            std::error_code missing;
            if (!sharedDir_.empty() && !std::filesystem::exists(included, missing)) {
                const std::filesystem::path shared =
                    std::filesystem::path(sharedDir_) / std::filesystem::path(command.words[1]);
                // If the shared directory lacks the file too, the path beside the script is kept,
                // and the error names that one.
                if (std::filesystem::exists(shared, missing)) included = shared;
            }
            std::string nested;
            // The include's name as written becomes the `source` of its commands, which is what
            // place() prints.
            if (!loadFile(included.string(), command.words[1], open, nested)) {
                error = path + ":" + std::to_string(line) + ": " + nested;
                return false;
            }
            continue;
        }
        commands_.push_back(std::move(command));
    }
    // Taken off once read, so a script may include the same file twice in a row; only a file that
    // is still open counts as including itself. The failing returns skip this, since they end the
    // whole load.
    open.pop_back();
    return true;
}

engine::Node* Script::findByTagPath(const std::string& path) {
    return engine::findByPath(engine::Director::getInstance()->getRunningScene(), path);
}

engine::Node* Script::findByText(const std::string& text) {
    engine::Node* scene = engine::Director::getInstance()->getRunningScene();
    // Each match overwrites the one before, so the last one drawn, the topmost, remains.
    engine::Node* found = nullptr;
    if (!scene) return nullptr;
    visitInDrawOrder(scene, [&](engine::Node* node) {
        if (node->isVisibleInTree() && node->getDescriptionText() == text) found = node;
    });
    return found;
}

engine::Node* Script::findByText(const std::string& text, int nth) {
    engine::Node* scene = engine::Director::getInstance()->getRunningScene();
    engine::Node* found = nullptr;
    int seen = 0;
    if (!scene || nth < 1) return nullptr;
    visitInDrawOrder(scene, [&](engine::Node* node) {
        // The walk can't be stopped early, so once `found` is set the remaining nodes are just
        // passed over.
        if (found || !node->isVisibleInTree() || node->getDescriptionText() != text) return;
        // A label inside an item that shows the same text (a menu item's label) is the same match.
        engine::Node* parent = node->getParent();
        if (parent && parent->getDescriptionText() == text) return;
        // With an item and its inner label both showing "OK" and a separate button "OK" drawn
        // later, the item is match 1 and the button match 2.
        if (++seen == nth) found = node;
    });
    return found;
}

engine::Node* Script::findByPicture(const std::string& name) {
    engine::Node* scene = engine::Director::getInstance()->getRunningScene();
    engine::Node* found = nullptr;
    if (!scene) return nullptr;
    visitInDrawOrder(scene, [&](engine::Node* node) {
        if (node->isVisibleInTree() && node->getPictureName() == name) found = node;
    });
    return found;
}

// Several commands can play in one call: the loop leaves only on a wait that isn't over or on an
// end state. Once the state is no longer Running, further calls return it unchanged and play
// nothing.
Script::State Script::step(Transcript& transcript, HostActivity& activity) {
    while (state_ == State::Running) {
        if (waiting_) {
            if (waitingFor_) {
                bool stillWaiting = false;
                // next_ has already moved past the waitfor, so the command being waited for is the
                // one before it.
                if (!waitFor(commands_[next_ - 1], transcript, stillWaiting)) return state_ = State::Failed;
                if (stillWaiting) return state_;
            } else if (engine::Clock::nowMicros() < waitUntilMicros_) {
                return state_;
            }
            // Cleared only when the wait is over. "wait 0" sets a deadline equal to the current
            // time, so it is passed on the next turn of this loop and costs no frame.
            waiting_ = waitingFor_ = false;
        }
        // Tested after the wait, so a wait on the last line must run out before the script is
        // Done.
        if (next_ >= commands_.size()) return state_ = State::Done;
        // A reference into commands_, so the observer must not load another script while it is
        // called.
        const ScriptCommand& command = commands_[next_++];
        if (commandObserver_) commandObserver_(command);
        if (!run(command, transcript, activity)) {
            if (state_ == State::Running) state_ = State::Failed;
            return state_;
        }
    }
    return state_;
}

Script::State Script::cutShort(Transcript& transcript, const std::string& why) {
    if (state_ != State::Running) return state_;
    // The first command not played: the next, or a waitfor still waiting for its node (a wait cut
    // short counts as played).
    const size_t first = waiting_ && waitingFor_ ? next_ - 1 : next_;
    // Looks past waits only to find a quit. If there is none, `first` still stands at the first of
    // those waits, and they count as commands not played.
    size_t rest = first;
    while (rest < commands_.size() && commands_[rest].words[0] == "wait") ++rest;
    if (rest < commands_.size() && commands_[rest].words[0] == "quit") {
        transcript.print("script", commands_[rest].place() + ": quit");
        return state_ = State::Quit;
    }
    // Only a plain wait on the last line, or nothing at all, was pending.
    if (first >= commands_.size()) return state_ = State::Done;
    const ScriptCommand& command = commands_[first];
    const size_t left = commands_.size() - first;
    // `first` is below next_ only for a waitfor under way, which gives "during"; any other command
    // had not begun, which gives "before".
    transcript.print("host", "the script did not reach its end: " + why + (first < next_ ? " during " : " before ") +
                                 command.place() + " (" + spelled(command.words) + "), " +
                                 std::to_string(left) + (left == 1 ? " command" : " commands") + " not played");
    return state_ = State::Failed;
}

bool Script::waitFor(const ScriptCommand& command, Transcript& transcript, bool& stillWaiting) {
    const std::string what = command.words[1] + " " + command.words[2];
    // Looked up before the deadline is tested, so a node that appears in the very frame the time
    // runs out still counts.
    if (shown(find(command.words[1], command.words[2]))) {
        transcript.print("script", command.place() + ": " + what + " is shown");
        return true;
    }
    if (engine::Clock::nowMicros() >= waitUntilMicros_) {
        transcript.print("script", command.place() + ": gave up waiting for " + what);
        printShown(transcript, command.place() + ": ");
        return false;
    }
    // The result true means "not failed"; this flag alone tells the caller to stay on the command.
    // It isn't reset here, so the caller passes it in as false.
    stillWaiting = true;
    return true;
}

bool Script::run(const ScriptCommand& command, Transcript& transcript, HostActivity& activity) {
    const auto& w = command.words;
    const std::string where = command.place() + ": ";
    const int64_t now = engine::Clock::nowMicros();
    if (w[0] == "wait") {
        double seconds = 0;
        // The result is not tested, because validate() has accepted the same word at load time.
        parseSeconds(w[1], seconds);
        transcript.print("script", where + "wait " + w[1] + " s");
        // The deadline is in microseconds of the engine's clock: "wait 1.5" adds 1500000.
        waitUntilMicros_ = now + static_cast<int64_t>(std::llround(seconds * 1e6));
        waiting_ = true;
        return true;
    }
    if (w[0] == "waitfor") {
        double seconds = kDefaultWaitFor;
        if (w.size() == 4) parseSeconds(w[3], seconds);
        transcript.print("script", where + "wait for " + w[1] + " " + w[2]);
        waitUntilMicros_ = now + static_cast<int64_t>(std::llround(seconds * 1e6));
        // Returns at once; step() makes the first check in the same call, so a node already shown
        // costs no frame.
        waiting_ = waitingFor_ = true;
        return true;
    }
    if (w[0] == "tap") {
        const int nth = w.size() == 4 ? parseOrdinal(w[3]) : 0;
        const std::string what = w[1] + " " + w[2] + (nth > 0 ? " " + w[3] : std::string());
        engine::Node* node = find(w[1], w[2], nth);
        if (!shown(node)) {
            transcript.print("script", where + "nothing to tap at " + what);
            printShown(transcript, where);
            return false;
        }
        const engine::Rect box = node->worldBoundingBox();
        const engine::Point at(box.origin.x + box.size.width / 2, box.origin.y + box.size.height / 2);
        // `at` stays in design coordinates for touchTargetAt() and the note, while the view's
        // touch handlers get the device point.
        const engine::Point centre = toFrame(at);
        // The node found may lie under another that takes the touch (a page or pop-up over it); a
        // caption drawn over its own control is not worth a note.
        engine::Node* taker = engine::touchTargetAt(at);
        transcript.print("script", where + "tap " + what);
        // Taker and node may be parent and child either way round, for instance a label inside the
        // button that takes the touch. A mismatch only adds a note: the tap is sent all the same
        // and the step succeeds.
        if (!taker || !(within(node, taker) || within(taker, node) || drawnOver(node, taker))) {
            char point[48];
            std::snprintf(point, sizeof point, "(%.0f, %.0f)", at.x, at.y);
            transcript.print("script", where + (taker ? "the touch at " + std::string(point) + " went to " + describe(taker)
                                                      : "nothing takes a touch at " + std::string(point)));
        }
        engine::GLView* view = engine::Director::getInstance()->getOpenGLView();
        // Begin and end follow each other at the same point, with no frame between them, which
        // makes a tap and not a drag.
        view->handleTouchBegin(0, centre.x, centre.y);
        view->handleTouchEnd(0, centre.x, centre.y);
        return true;
    }
    if (w[0] == "type") return type(command, transcript);
    if (w[0] == "back") {
        transcript.print("script", where + "back key");
        engine::Director::getInstance()->getOpenGLView()->handleBackKey();
        return true;
    }
    if (w[0] == "picture") return picture(command, transcript);
    if (w[0] == "nodes") return writeNodes(command, transcript);
    if (w[0] == "pay") {
        long code = 0;
        parseCount(w[1], 0, 3, code);
        std::string why;
        // Fails the step when there is no order to end, so a script should first wait for the
        // screen that follows the order.
        if (!activity.pay(static_cast<int>(code), why)) {
            transcript.print("script", where + "cannot end the payment: " + why);
            return false;
        }
        transcript.print("script", where + "payment ended with result " + w[1]);
        return true;
    }
    if (w[0] == "close") {
        transcript.print("script", where + "close " + w[1]);
        if (w[1] == "webview") {
            activity.closeWebView();
        } else {
            activity.closeNotices();
        }
        return true;
    }
    // quit
    transcript.print("script", where + "quit");
    // step() sees the new state and leaves its loop, so commands after a quit are not played.
    state_ = State::Quit;
    return true;
}

bool Script::picture(const ScriptCommand& command, Transcript& transcript) {
    const std::string where = command.place() + ": picture " + command.words[1];
    // Counts as played, so the same script runs to its end in a build that can't draw; type()
    // fails in the like case, as later steps would lack the text.
    if (!canDrawPictures()) {
        transcript.print("script", where + ": saving pictures is not available in this build");
        return true;
    }
    // The whole design frame; a relative name is taken from the working directory.
    std::string path, why;
    if (!saveScreenPicture(command.words[1], path, why)) {
        transcript.print("script", where + ": " + why);
        return false;
    }
    transcript.print("script", where + ": saved " + path);
    return true;
}

bool Script::writeNodes(const ScriptCommand& command, Transcript& transcript) {
    const std::string where = command.place() + ": nodes " + command.words[1] + ": ";
    std::string error;
    const std::string path = fileToWrite(command.words[1], error);
    if (path.empty()) {
        transcript.print("script", where + error);
        return false;
    }
    // The view is taken once, so the count in the transcript matches the entries written.
    const std::vector<engine::NodeEntry> entries = engine::viewRunningScene();
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out << engine::toJsonText(entries);
    out.close();
    // Tested after close(), which flushes the buffer, so a full disk is noticed as well as a file
    // that could not be opened.
    if (!out) {
        transcript.print("script", where + "cannot be written");
        return false;
    }
    transcript.print("script", where + std::to_string(entries.size()) + " nodes written to " + path);
    return true;
}

bool Script::type(const ScriptCommand& command, Transcript& transcript) {
    const auto& w = command.words;
    const std::string where = command.place() + ": ";
#ifdef BREVINOR_HOST_HAS_EDIT_BOX
    engine::Node* node = nullptr;
    if (w[1] == "tag") {
        node = findByTagPath(w[2]);
    } else {
        engine::Node* scene = engine::Director::getInstance()->getRunningScene();
        if (scene) {
            // Only edit boxes are looked at, so a label with the same text is no match. Either the
            // placeholder or the current text may fit, and of several boxes the last one drawn is
            // taken.
            visitInDrawOrder(scene, [&](engine::Node* n) {
                auto* box = dynamic_cast<ui::EditBox*>(n);
                if (box && n->isVisibleInTree() && (box->getPlaceHolder() == w[2] || box->getText() == w[2]))
                    node = n;
            });
        }
    }
    // A tag path may lead to any kind of node or to none; in both cases the cast gives null and
    // the step fails with the line below.
    auto* box = dynamic_cast<ui::EditBox*>(node);
    if (!box || !box->isVisibleInTree()) {
        transcript.print("script", where + "no edit box at " + w[1] + " " + w[2]);
        return false;
    }
    // A password is never written to the transcript.
    transcript.print("script", where + "type into " + w[1] + " " + w[2] + ": " +
                                   (box->isPassword() ? std::to_string(w[3].size()) + " bytes (password)"
                                                      : "\"" + w[3] + "\""));
    // The text is set while the keyboard is open, so the box goes through a whole edit from
    // opening to closing. setText() is given the new text alone, without what the box held before.
    box->openKeyboard();
    box->setText(w[3]);
    box->closeKeyboard();
    return true;
#else
    transcript.print(
        "script", where + "type into " + w[1] + " " + w[2] + ": edit boxes are not available in this build");
    return false;
#endif
}

}  // namespace host
