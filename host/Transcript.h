#pragma once
// The host's transcript on stdout: one line per event, stamped with the game time since the start.
// Whatever an event's text holds (a reply's code and body come from the server), it stays on its one
// line: see `escaped`.
// Kinds: "scene" (the running scene changed), "page" (the hub page in front changed, by its tag),
// "tip", "dialog", "loading", "pop-up" (pop-ups put on
// the running scene, with their texts, and their removal), "send" and "recv" (lines to and from the
// game server, by code; received bodies with credentials masked by the link's log), "activity"
// (calls the library made to the activity), "order" (orders handed to the payment plug-in, without
// their serials), "script" (the user actions played), "log" (the
// library's log at info level and above) and "host" (the host's own notes).
#include <cstdint>
#include <functional>
#include <map>
#include <mutex>
#include <string>

#include "platform/engine/Ref.h"

namespace engine {
class Node;
class Scene;
}  // namespace engine

namespace host {

class Transcript {
public:
    // Where the lines go (stdout by default), each without its line feed.
    using Output = std::function<void(const std::string& line)>;

    explicit Transcript(Output output = nullptr);
    ~Transcript();
    Transcript(const Transcript&) = delete;
    Transcript& operator=(const Transcript&) = delete;

    // One line: the stamp, the kind and the text, both made safe for one line by `escaped`.
    void print(const std::string& kind, const std::string& text);
    // Looks at the running scene after a frame: a new scene, pop-ups that came or went.
    void observe();

    // Every visible text of a node's subtree, in drawing order, joined by " | " (a node repeating
    // its parent's text, such as a button's label, is listed once).
    static std::string textsOf(engine::Node* node);

    // The text with nothing in it that could end or disturb a line: control characters (C0, DEL,
    // and C1 such as U+0085) written as "\n", "\r", "\t", "\xNN" or "\u0085", the line and paragraph
    // separators as "\u2028" and "\u2029", and each byte that is not part of well-formed UTF-8
    // (stray, cut, overlong, surrogate or beyond U+10FFFF) as "\xNN". Other text stays as it is.
    static std::string escaped(const std::string& text);

private:
    void observeScene(engine::Scene* scene);
    void observePopups(engine::Scene* scene);
    void observePage(engine::Scene* scene);

    Output output_;
    std::mutex mutex_;
    int64_t startMicros_;
    engine::RefPtr<engine::Scene> scene_;
    std::map<engine::Node*, engine::RefPtr<engine::Node>> popups_;
    int page_ = 0;  // hub page last reported; 0 while no hub runs
};

}  // namespace host
