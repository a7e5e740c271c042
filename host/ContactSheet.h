#pragma once
// The contact sheet of a run (--pictures DIR): a numbered picture (001.png, 002.png, ...) of the
// design frame at each new screen, and DIR/index.html showing them in order, each with the script
// line that brought it (the last step that acted before it came up, or the wait that was playing)
// and what made it new.
//
// A screen is what the player sees and can do: the running scene, the hub page in front, the pop-ups
// on the scene (its children at the dialogs' z and above), the layers that take touches over the
// whole frame (a page or summary laid over the scene), and the controls that take touches now on the
// frame (enabled, visible buttons, check boxes, edit boxes and menu items; a button that becomes
// tappable or slides in makes a new screen; the screen is looked at every tenth of a second of game
// time). A new screen's picture is taken once it has stood for a second of game time, or earlier, just before a script command acts on it (a tap, typing, a key,
// a payment, closing a panel, quitting), so the screen each step acts on is on the sheet. A screen
// that goes within the second, with nothing done on it, is not (the loading overlay, a slide half
// way). The index is written again after each picture, so a run cut short leaves a whole sheet.
#include <cstdint>
#include <string>
#include <vector>

#include "platform/engine/Node.h"
#include "platform/engine/Ref.h"
#include "platform/engine/Scene.h"

namespace host {

class Transcript;
struct ScriptCommand;

class ContactSheet {
public:
    // Game time a new screen stands before its picture is taken.
    static constexpr int64_t kSettleMicros = 1000000;
    // Game time between two looks at the screen after frames (a step that acts looks at once).
    static constexpr int64_t kLookMicros = 100000;

    // `title` heads the index (the script's name).
    ContactSheet(std::string directory, std::string title, Transcript& transcript);

    // Makes the directory and removes an earlier sheet from it (its numbered pictures and index);
    // false with the reason when it cannot.
    bool open(std::string& error);

    // After each frame: looks at the screen, and takes the picture of a new screen that has stood
    // long enough.
    void afterFrame();
    // Just before the script plays `command`: takes the picture of a new screen the command acts on;
    // then remembers the command as the one playing.
    void beforeCommand(const ScriptCommand& command);
    // At the end of the run: the picture of a new screen not taken yet.
    void finish();

    size_t pictures() const { return entries_.size(); }

    // A script command as the index shows it: its place and words (what `type` types is left out:
    // it may be a password).
    static std::string describe(const ScriptCommand& command);
    // Text made safe for HTML.
    static std::string html(const std::string& text);

private:
    // What makes up a screen; nodes are held so that an address is not taken for a new node's.
    struct Screen {
        engine::RefPtr<engine::Scene> scene;
        int page = 0;
        std::vector<engine::RefPtr<engine::Node>> popups;
        std::vector<engine::RefPtr<engine::Node>> covers;
        std::vector<engine::RefPtr<engine::Node>> controls;
        bool same(const Screen& other) const;
    };
    struct Entry {
        std::string file;
        double seconds = 0;
        std::string line;     // the command playing when the screen came up
        std::string before;   // the command about to act on it, when it was taken for that
        std::string changes;  // what made it new
    };

    static Screen look();
    // Looks at the screen now and notes a change.
    void refresh();
    // What `now` has that `before` has not, in words.
    static std::string changes(const Screen& before, const Screen& now);
    void take(const std::string& before);
    void writeIndex();

    std::string directory_;
    std::string title_;
    Transcript& transcript_;
    bool open_ = false;
    bool failed_ = false;       // a picture could not be saved: the sheet stops
    Screen pictured_;           // the screen of the last picture (none before the first)
    Screen current_;            // the screen after the last frame
    bool pending_ = false;      // the current screen is new and not pictured yet
    int64_t changedAt_ = 0;     // game time of the current screen's last change
    int64_t lookedAt_ = 0;      // game time of the last look
    int64_t startMicros_;       // game time of the run's start (the transcript's stamps count from it)
    std::string playing_;       // the command playing now
    std::string actedSinceLook_;  // the last command that acted on the screen since the last look
    std::string cameUpDuring_;  // the command playing when the pending screen came up
    std::vector<Entry> entries_;
};

}  // namespace host
