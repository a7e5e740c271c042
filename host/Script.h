#pragma once
// User actions for the host to play, one per line of a script file ("#" starts a comment; arguments
// with spaces go in double quotes):
//
//   wait SECONDS                  let SECONDS of game time pass
//   waitfor text TEXT [SECONDS]   wait until a visible node shows TEXT (at most SECONDS, default 10)
//   waitfor tag PATH [SECONDS]    wait until the node at the tag path exists and is visible
//   tap text TEXT                 tap the topmost visible node showing TEXT (when another node takes
//                                 the touch at its centre, the transcript names it)
//   tap text TEXT N               tap the N-th (from 1) visible node showing TEXT, in drawing order
//   tap tag PATH                  tap the node at the tag path (tags from the running scene, "3000/3100/5";
//                                 "TAG#N" is the N-th child with that tag, as `nodes` writes it)
//   tap picture NAME              tap the topmost visible node showing the picture NAME (waitfor too)
//   type tag PATH TEXT            type TEXT into the edit box at the tag path (the return key ends it)
//   type text SHOWN TEXT          the same for the edit box showing SHOWN (its text or placeholder)
//   pay CODE                      the payment plug-in ends its latest order with result CODE (0 paid,
//                                 1 failed, 2 cancelled, 3 timed out)
//   back                          press the back key
//   picture FILE                  save a picture of the screen (PNG, or JPEG for .jpg/.jpeg), making
//                                 its folder when missing
//   nodes FILE                    write the visible nodes of the running scene to FILE as JSON (one
//                                 array in drawing order: path, kind, text, picture, box, touch)
//   close webview                 the player closes the activity's web view
//   close notices                 the player closes the activity's notice panel
//   quit                          end the run (where the game is meant to end, after the exit
//                                 pop-up's OK: only waits may come between)
//   include FILE                  play the commands of another script file here (its name taken from
//                                 this file's directory, else from the shared directory, see
//                                 `setSharedDirectory`); the transcript names its lines by file
//
// A step that cannot be done (nothing shows the text, a wait runs out) ends the run as failed, after
// lines with what the scene shows (its texts, pictures and touchable nodes), and so
// does a game that ends before the script's last line was played to its end (see `cutShort`).
#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>
#include <utility>
#include <vector>

namespace engine {
class Node;
}

namespace host {

class HostActivity;
class Transcript;

struct ScriptCommand {
    int line = 0;
    std::string source;  // the included file the command comes from, as the include names it; "" for
                         // the script itself
    std::vector<std::string> words;
    // "line N", or "FILE line N" for a command of an included file.
    std::string place() const {
        return (source.empty() ? "" : source + " ") + "line " + std::to_string(line);
    }
};

class Script {
public:
    enum class State { Running, Done, Failed, Quit };

    // Reads and checks the whole file with the files it includes; false with a message naming the
    // line when one is malformed, cannot be read or includes itself.
    bool load(const std::string& path, std::string& error);
    // Where an include not found beside the including script is looked for next (the host's
    // scripts, so that a script of one's own can include "registration.txt"); none when empty.
    void setSharedDirectory(std::string dir) { sharedDir_ = std::move(dir); }
    static constexpr size_t kMaxIncludeDepth = 8;
    static bool parseLine(const std::string& text, std::vector<std::string>& words, std::string& error);

    // Plays the commands due now (before a frame); returns the state after them.
    State step(Transcript& transcript, HostActivity& activity);
    bool empty() const { return commands_.empty(); }
    // The game ended (or the run's time ran out, `why` says which) while the script was running.
    // Quit when all that was left is waits and then `quit`; Done when only a wait of the last line
    // was cut short; otherwise Failed, with a "host" line naming the first line not played (or the
    // waitfor still waiting).
    State cutShort(Transcript& transcript, const std::string& why);
    // Called with each command just before it is played.
    void setCommandObserver(std::function<void(const ScriptCommand&)> observer) {
        commandObserver_ = std::move(observer);
    }

    // Tag path ("3000/3100/5", a step "TAG#N" for the N-th child with the tag) from the running scene;
    // null when a step is missing.
    static engine::Node* findByTagPath(const std::string& path);
    // The topmost visible node (last in drawing order) whose text is `text`.
    static engine::Node* findByText(const std::string& text);
    // The `nth` (from 1) visible node in drawing order whose text is `text`; a node repeating its
    // parent's text (a menu item's label) is not counted apart from its parent. Null when there are
    // fewer.
    static engine::Node* findByText(const std::string& text, int nth);
    // The topmost visible node whose picture is `name` ("flag/5.png").
    static engine::Node* findByPicture(const std::string& name);

private:
    bool loadFile(const std::string& path, const std::string& source, std::vector<std::string>& open,
                  std::string& error);
    // Runs one command; false when it failed. A wait sets `waiting_` for the frames to come.
    bool run(const ScriptCommand& command, Transcript& transcript, HostActivity& activity);
    // Checks the node of a waitfor; false when the time ran out, `stillWaiting` when not shown yet.
    bool waitFor(const ScriptCommand& command, Transcript& transcript, bool& stillWaiting);
    bool type(const ScriptCommand& command, Transcript& transcript);
    bool picture(const ScriptCommand& command, Transcript& transcript);
    // Writes the node view of the running scene as JSON.
    bool writeNodes(const ScriptCommand& command, Transcript& transcript);

    std::string sharedDir_;
    std::vector<ScriptCommand> commands_;
    size_t next_ = 0;
    int64_t waitUntilMicros_ = 0;
    bool waiting_ = false;  // the last command waits (for time, or for a node when waitingFor_)
    bool waitingFor_ = false;
    State state_ = State::Running;
    std::function<void(const ScriptCommand&)> commandObserver_;
};

}  // namespace host
