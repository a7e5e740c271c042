/*
 * Turns a running game into a row of captioned pictures by comparing snapshots of the scene.
 * look() walks the node tree into a Screen, refresh() compares that with the last one and marks it
 * pending when it differs from the last pictured one, and take() saves the picture, adds an Entry
 * and has writeIndex() write the whole page again. afterFrame() drives this by game time, while
 * beforeCommand() and finish() take a pending screen without waiting. These three do nothing until
 * open() has succeeded, nor after failed_ is set, which nothing here clears.
 */
#include "host/ContactSheet.h"

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <functional>
#include <system_error>

#include "Classes/Util/PageKit/HubTags.h"
#include "app/Global.h"
#include "host/ScreenPicture.h"
#include "host/Script.h"
#include "host/Transcript.h"
#include "platform/engine/Clock.h"
#include "platform/engine/Director.h"
#include "platform/engine/GLView.h"
#include "platform/engine/Layer.h"
#include "platform/engine/Menu.h"
#include "platform/engine/Node.h"
#include "platform/engine/Scene.h"
#include "platform/ui/Button.h"
#include "platform/ui/CheckBox.h"
#include "platform/ui/EditBox.h"
#include "platform/ui/Widget.h"

namespace host {

namespace {

constexpr size_t kMostNamed = 4;      // new controls or layers named in a picture's caption
constexpr size_t kMostTextBytes = 90;  // of a pop-up's or control's texts in a caption

// A picture of the sheet: three digits or more, then ".png".
bool isSheetPicture(const std::string& name) {
    // The shortest name that passes has seven characters, such as "001.png". "01.png" is too
    // short, and "1000.png" passes, so a sheet of a thousand pictures or more is recognised too.
    if (name.size() < 7 || name.compare(name.size() - 4, 4, ".png") != 0) return false;
    // Stops before the four characters of the extension. A file such as "cover.png" fails at its
    // first letter, so open() leaves it alone.
    for (size_t i = 0; i + 4 < name.size(); ++i)
        if (name[i] < '0' || name[i] > '9') return false;
    return true;
}

// At most `most` bytes of the text, cut before a whole UTF-8 character.
std::string shortened(const std::string& text, size_t most) {
    if (text.size() <= most) return text;
    // text[end] exists because the text is longer than `most`. While that byte is a continuation
    // byte (10xxxxxx) the cut would split a character, so it moves back. With a limit of 90 and a
    // three-byte character at bytes 89 to 91, the cut goes from 90 to 89 and the whole character
    // is dropped. The ellipsis comes on top of the limit.
    size_t end = most;
    while (end > 0 && (static_cast<unsigned char>(text[end]) & 0xC0) == 0x80) --end;
    return text.substr(0, end) + "…";
}

// A control that takes a tap now: an enabled button, check box or edit box that takes touches, or an
// enabled menu item in an enabled menu.
bool isControl(engine::Node* node) {
    if (auto* item = dynamic_cast<engine::MenuItem*>(node)) {
        // An item whose parent is not a Menu is judged by its own state alone.
        auto* menu = dynamic_cast<engine::Menu*>(item->getParent());
        return item->isEnabled() && (!menu || menu->isEnabled());
    }
    if (!dynamic_cast<ui::Button*>(node) && !dynamic_cast<ui::CheckBox*>(node) &&
        !dynamic_cast<ui::EditBox*>(node))
        return false;
    // The cast is unchecked: it relies on the three kinds tested above being widgets, so a kind
    // added to that test must be one too.
    auto* widget = static_cast<ui::Widget*>(node);
    return widget->isEnabled() && widget->isTouchEnabled();
}

// A widget or layer that takes touches.
bool takesTouches(engine::Node* node) {
    if (auto* widget = dynamic_cast<ui::Widget*>(node)) return widget->isTouchEnabled();
    if (auto* layer = dynamic_cast<engine::Layer*>(node)) return layer->isTouchEnabled();
    return false;
}

// The comparisons are strict, so boxes that merely share an edge do not overlap. On a frame 720
// wide, a button waiting at x = 720 is outside and counts once it has slid in past the edge.
bool overlaps(const engine::Rect& a, const engine::Rect& b) {
    return a.origin.x < b.origin.x + b.size.width && b.origin.x < a.origin.x + a.size.width &&
           a.origin.y < b.origin.y + b.size.height && b.origin.y < a.origin.y + a.size.height;
}

// Allows one unit on each side, so a small rounding of the box does not hide a full-frame layer.
// On a frame 720 wide, a box from 0.6 to 719.5 still covers it.
bool covers(const engine::Rect& box, const engine::Rect& frame) {
    constexpr float kSlack = 1;
    return box.origin.x <= frame.origin.x + kSlack && box.origin.y <= frame.origin.y + kSlack &&
           box.origin.x + box.size.width >= frame.origin.x + frame.size.width - kSlack &&
           box.origin.y + box.size.height >= frame.origin.y + frame.size.height - kSlack;
}

// Compares addresses, not what the nodes show. This is sound because the RefPtrs keep the old
// nodes alive, so a new node cannot get the address of one in the list.
template <typename T>
bool holds(const std::vector<engine::RefPtr<T>>& nodes, const T* node) {
    for (const auto& held : nodes)
        if (held.get() == node) return true;
    return false;
}

// Order counts: the same nodes in another order are not the same. look() gathers them in tree
// order, so an unchanged tree gives equal lists.
template <typename T>
bool sameNodes(const std::vector<engine::RefPtr<T>>& a, const std::vector<engine::RefPtr<T>>& b) {
    if (a.size() != b.size()) return false;
    for (size_t i = 0; i < a.size(); ++i)
        if (a[i].get() != b[i].get()) return false;
    return true;
}

std::string nameOf(engine::Node* node) { return std::string(node->getTypeName()) + "#" + std::to_string(node->getTag()); }

// A control or pop-up by what it shows: its texts, else its picture, else its kind and tag.
std::string shownBy(engine::Node* node) {
    const std::string texts = Transcript::textsOf(node);
    if (!texts.empty()) return shortened(texts, kMostTextBytes);
    const std::string picture = node->getPictureName();
    return picture.empty() ? nameOf(node) : picture;
}

// The nodes of `now` that `before` has not, the first few named by `name`.
std::string added(const char* one, const char* many, const std::vector<engine::RefPtr<engine::Node>>& before,
                  const std::vector<engine::RefPtr<engine::Node>>& now,
                  const std::function<std::string(engine::Node*)>& name) {
    // The count runs on after the names stop at kMostNamed. Six new controls give "6 controls: A,
    // B, C, D, …", and a single one gives "1 control: A".
    std::vector<std::string> names;
    size_t count = 0;
    for (const auto& node : now) {
        if (holds(before, node.get())) continue;
        ++count;
        if (names.size() < kMostNamed) names.push_back(name(node.get()));
    }
    // An empty text means nothing was added; changes() leaves such a part out.
    if (count == 0) return std::string();
    std::string text = std::to_string(count) + " " + (count == 1 ? one : many) + ": ";
    for (size_t i = 0; i < names.size(); ++i) text += (i ? ", " : "") + names[i];
    if (count > names.size()) text += ", …";
    return text;
}

}  // namespace

// The transcript is kept by reference and must outlive the sheet. The times in the captions count
// from this construction, not from open().
ContactSheet::ContactSheet(std::string directory, std::string title, Transcript& transcript)
    : directory_(std::move(directory)),
      title_(std::move(title)),
      transcript_(transcript),
      startMicros_(engine::Clock::nowMicros()) {}

bool ContactSheet::open(std::string& error) {
    namespace fs = std::filesystem;
    std::error_code code;
    // create_directories() returns false for a directory that already exists, so the error code is
    // what tells a failure.
    fs::create_directories(directory_, code);
    if (code || !fs::is_directory(directory_)) {
        error = "cannot make the pictures directory " + directory_ + (code ? ": " + code.message() : "");
        return false;
    }
    // An earlier sheet in the directory goes: its index and its numbered pictures, nothing else.
    std::vector<fs::path> old;
    // Paths are gathered first and removed in a second loop, because it is unspecified whether a
    // running directory iterator notices entries that are removed.
    for (const fs::directory_entry& entry : fs::directory_iterator(directory_, code)) {
        const std::string name = entry.path().filename().string();
        if (name == "index.html" || name == "index.html.part" || isSheetPicture(name)) old.push_back(entry.path());
    }
    for (const fs::path& path : old) {
        // remove() returns false without an error when the path is already gone; that counts as a
        // failure here as well.
        if (!fs::remove(path, code) || code) {
            error = "cannot remove " + path.string() + " of an earlier sheet";
            return false;
        }
    }
    if (!canDrawPictures()) {
        error = "saving pictures is not available in this build";
        return false;
    }
    open_ = true;
    // Writes a page with no pictures yet, which shows before the run that the directory can be
    // written. writeIndex() reports failure through failed_ alone, so that is what gets tested
    // next.
    writeIndex();
    if (failed_) {
        open_ = false;
        error = "cannot write the index in " + directory_;
        return false;
    }
    return true;
}

// Compares which nodes are there, not their contents: a label that changes its text on the same
// button does not make a new screen.
bool ContactSheet::Screen::same(const Screen& other) const {
    return scene.get() == other.scene.get() && page == other.page && sameNodes(popups, other.popups) &&
           sameNodes(covers, other.covers) && sameNodes(controls, other.controls);
}

// Takes a snapshot without touching the sheet's state. With no running scene it returns an empty
// Screen, which refresh() ignores.
ContactSheet::Screen ContactSheet::look() {
    Screen screen;
    engine::Director* director = engine::Director::getInstance();
    engine::Scene* scene = director->getRunningScene();
    screen.scene = scene;
    if (!scene) return screen;
    engine::Node* layer = scene->getChildByTag(hub::kHubLayerTag);
    // The page number is read just when the hub layer is present and of this type; otherwise it is
    // 0, which changes() does not mention. The std::string makes this a comparison of text, not of
    // pointers.
    screen.page = layer && layer->getTypeName() == std::string("Manage") ? nowLayer : 0;
    for (engine::Node* child : scene->getChildren())
        if (child->getZOrder() >= hub::kDialogZ && child->isVisible()) screen.popups.emplace_back(child);

    // Boxes are compared with the design resolution, not the window's pixels, so the result does
    // not depend on the size the game is drawn at.
    const engine::Size size = director->getOpenGLView()->getDesignResolutionSize();
    const engine::Rect frame(0, 0, size.width, size.height);
    std::function<void(engine::Node*)> visit = [&](engine::Node* node) {
        // Returning here skips the whole subtree, so a visible button under a hidden parent is not
        // counted.
        if (!node->isVisible()) return;
        if (node != scene) {
            const engine::Rect box = node->worldBoundingBox();
            // A control is kept out of `covers` even when it fills the frame. One that is disabled
            // fails isControl() and can still count as a cover if it takes touches.
            if (isControl(node)) {
                if (overlaps(box, frame)) screen.controls.emplace_back(node);
            } else if (takesTouches(node) && covers(box, frame)) {
                screen.covers.emplace_back(node);
            }
        }
        // Children are visited even when their parent counts for nothing or lies off the frame,
        // since a child's box can reach outside its parent's.
        for (engine::Node* child : node->getChildren()) visit(child);
    };
    visit(scene);
    return screen;
}

// Joins the parts with semicolons, for example "page 3; 1 pop-up: Notice; 2 controls: OK, Cancel".
// Against the empty Screen that stands before the first picture, everything found is reported as
// new.
std::string ContactSheet::changes(const Screen& before, const Screen& now) {
    std::vector<std::string> parts;
    if (now.scene.get() != before.scene.get() && now.scene) {
        std::string layers;
        for (engine::Node* child : now.scene->getChildren()) layers += (layers.empty() ? "" : ", ") + nameOf(child);
        parts.push_back("scene " + std::string(now.scene->getTypeName()) + (layers.empty() ? "" : " [" + layers + "]"));
    }
    if (now.page != before.page && now.page != 0) parts.push_back("page " + std::to_string(now.page));
    for (const std::string& part :
         {added("pop-up", "pop-ups", before.popups, now.popups, shownBy),
          added("layer over the frame", "layers over the frame", before.covers, now.covers, nameOf),
          added("control", "controls", before.controls, now.controls, shownBy)})
        if (!part.empty()) parts.push_back(part);
    // Reached when nothing was added, for example when a pop-up closed, so that a caption is not
    // left empty.
    if (parts.empty()) parts.push_back("fewer controls");
    std::string text;
    for (size_t i = 0; i < parts.size(); ++i) text += (i ? "; " : "") + parts[i];
    return text;
}

void ContactSheet::refresh() {
    Screen now = look();
    lookedAt_ = engine::Clock::nowMicros();
    // A step that acted since the last look brought what changed; else the one playing (a wait).
    const std::string cause = actedSinceLook_.empty() ? playing_ : actedSinceLook_;
    // Cleared even when the look finds no change, so a step gets the credit just for what the next
    // look after it shows.
    actedSinceLook_.clear();
    // Without a running scene (before the first, after the director ended) there is nothing to show.
    if (!now.scene || now.same(current_)) return;
    current_ = std::move(now);
    // A further change restarts the settling time, so a screen that keeps moving is not pictured
    // until it has stood still.
    changedAt_ = lookedAt_;
    // A pending screen that changes again keeps the cause of its first change. If an overlay
    // appears and goes before its picture is taken, the current screen equals the pictured one
    // again, pending_ falls back to false and no picture is made.
    const bool wasPending = pending_;
    pending_ = !current_.same(pictured_);
    if (pending_ && !wasPending) cameUpDuring_ = cause;
}

void ContactSheet::afterFrame() {
    if (!open_ || failed_) return;
    const int64_t now = engine::Clock::nowMicros();
    // The look comes before the settling test, so a change found now delays the picture. A change
    // noticed at 5.0 s gives a picture at the first frame from 6.0 s on, if nothing else changes.
    if (now - lookedAt_ >= kLookMicros) refresh();
    if (pending_ && now - changedAt_ >= kSettleMicros) take(std::string());
}

void ContactSheet::beforeCommand(const ScriptCommand& command) {
    // A command without words gives an empty verb, which does not act. The conditional makes a
    // temporary string, and the reference keeps it alive to the end of the function.
    const std::string& verb = command.words.empty() ? std::string() : command.words[0];
    const bool acts = verb == "tap" || verb == "type" || verb == "back" || verb == "pay" || verb == "close" ||
                      verb == "quit";
    if (acts && open_ && !failed_) {
        // The last look can be up to kLookMicros old, so the screen is looked at again before the
        // command alters it. A pending screen is then taken however briefly it has stood.
        refresh();
        if (pending_) take(describe(command));
    }
    // Set after refresh(), which must still credit the change it finds to the earlier command. If
    // a wait follows a tap before the next look, playing_ names the wait but actedSinceLook_ keeps
    // the tap.
    playing_ = describe(command);
    if (acts) actedSinceLook_ = playing_;
}

void ContactSheet::finish() {
    if (!open_ || failed_) return;
    // Catches a change since the last look; what is pending is then taken without the settling
    // time.
    refresh();
    if (pending_) take(std::string());
}

void ContactSheet::take(const std::string& before) {
    char name[32];
    // Numbers start at 001 and grow past three digits when needed. They follow the count of saved
    // entries, so there are no gaps.
    std::snprintf(name, sizeof name, "%03zu.png", entries_.size() + 1);
    std::string path, why;
    if (!saveScreenPicture(directory_ + "/" + name, path, why)) {
        transcript_.print("host", std::string("contact sheet: ") + name + " " + why + "; the sheet stops here");
        // Nothing has been added to entries_ yet, so the index on disk still matches the pictures
        // that were saved.
        failed_ = true;
        return;
    }
    Entry entry;
    entry.file = name;
    entry.seconds = static_cast<double>(engine::Clock::nowMicros() - startMicros_) / 1e6;
    entry.line = cameUpDuring_;
    entry.before = before;
    // Compares with the last pictured screen, not the last one seen, so it must run before
    // pictured_ is replaced below.
    entry.changes = changes(pictured_, current_);
    transcript_.print("host", "contact sheet " + entry.file + ": " + entry.changes);
    entries_.push_back(std::move(entry));
    pictured_ = current_;
    pending_ = false;
    // Comes last, when the picture file exists and its entry is in the list, so the page does not
    // point to a missing picture.
    writeIndex();
}

std::string ContactSheet::describe(const ScriptCommand& command) {
    std::string text = command.place() + ":";
    // For `type`, the verb and at most two more words are shown, and the rest is dropped. The
    // captions and playing_ both get their text from here, so the cut holds for both.
    const size_t shown = !command.words.empty() && command.words[0] == "type" ? 3 : command.words.size();
    for (size_t i = 0; i < shown && i < command.words.size(); ++i) {
        const std::string& word = command.words[i];
        // Quotes keep word boundaries visible: a single word with a space in it reads "Start game"
        // in quotes, and an empty word shows as a pair of quotes.
        const bool quote = word.empty() || word.find_first_of(" \t") != std::string::npos;
        text += " " + (quote ? "\"" + word + "\"" : word);
    }
    return text;
}

std::string ContactSheet::html(const std::string& text) {
    std::string out;
    out.reserve(text.size());
    // One pass over the input, so the ampersands of the replacements are not escaped again. The
    // bytes of UTF-8 characters outside ASCII match no case and pass through unchanged. Both kinds
    // of quote are replaced because the result also goes into attributes.
    for (char c : text) {
        switch (c) {
            case '&': out += "&amp;"; break;
            case '<': out += "&lt;"; break;
            case '>': out += "&gt;"; break;
            case '"': out += "&quot;"; break;
            case '\'': out += "&#39;"; break;
            default: out += c;
        }
    }
    return out;
}

void ContactSheet::writeIndex() {
    namespace fs = std::filesystem;
    const fs::path index = fs::path(directory_) / "index.html";
    // The page is written beside the index and then renamed over it, so a run that stops half way
    // leaves the previous whole index. open() knows this name and clears a leftover.
    const fs::path partial = fs::path(directory_) / "index.html.part";
    {
        std::ofstream out(partial, std::ios::trunc);
        out << "<!DOCTYPE html>\n<html lang=\"zh\">\n<head>\n<meta charset=\"utf-8\">\n<title>"
            << html(title_) << "</title>\n<style>\n"
            << "body { font-family: sans-serif; background: #202124; color: #e8eaed; margin: 16px; }\n"
            << "figure { display: inline-block; vertical-align: top; width: 360px; margin: 0 12px 20px 0; }\n"
            << "img { width: 360px; height: 600px; border: 1px solid #5f6368; background: #000; }\n"
            << "figcaption { font-size: 13px; line-height: 1.4; word-wrap: break-word; }\n"
            << "code { color: #8ab4f8; }\n</style>\n</head>\n<body>\n<h1>" << html(title_) << "</h1>\n<p>"
            << entries_.size() << " screens in the order they came up, each with the script line that brought it"
            << " (the last step that acted, or the wait playing) and what made it new; a picture is taken when a"
            << " screen has stood for a second of game time, or just before a step acts on it.</p>\n";
        for (size_t i = 0; i < entries_.size(); ++i) {
            const Entry& e = entries_[i];
            char seconds[32];
            std::snprintf(seconds, sizeof seconds, "%.3f", e.seconds);
            // The links are bare file names relative to the index, so the directory can be moved
            // as a whole. An empty line means the screen came up before a command was played, and
            // reads "the start".
            out << "<figure id=\"" << html(e.file) << "\"><a href=\"" << html(e.file) << "\"><img src=\""
                << html(e.file) << "\" alt=\"screen " << (i + 1) << "\"></a>\n<figcaption><b>" << (i + 1)
                << "</b> at " << seconds << " s, during <code>"
                << html(e.line.empty() ? std::string("the start") : e.line) << "</code>";
            if (!e.before.empty()) out << "<br>taken before <code>" << html(e.before) << "</code>";
            out << "<br>" << html(e.changes) << "</figcaption></figure>\n";
        }
        out << "</body>\n</html>\n";
        // Buffered output may fail only when it is pushed out, so the stream is flushed before its
        // state is tested. The block then closes the file before the rename.
        out.flush();
        if (!out) {
            transcript_.print("host", "contact sheet: cannot write " + partial.string() + "; the sheet stops here");
            failed_ = true;
            return;
        }
    }
    std::error_code code;
    fs::rename(partial, index, code);
    if (code) {
        transcript_.print("host", "contact sheet: cannot write " + index.string() + "; the sheet stops here");
        failed_ = true;
    }
}

}  // namespace host
