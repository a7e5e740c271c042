#pragma once
// A chapter's dialogue table: a JSON object whose keys are the line numbers "1" to "N" and whose
// values are objects with "position" (1 the secretary, 2 the player, 3 a close-up line of the player
// that the talk never types) and "content" (the line).
#include <json/json.h>

#include <memory>
#include <string>
#include <vector>

namespace story {

struct DialogueLine {
    int position = 0;
    std::string content;
    bool operator==(const DialogueLine& other) const {
        return position == other.position && content == other.content;
    }
};

// The table of the lines, numbered from 1 in their order.
Json::Value buildDialogue(const std::vector<DialogueLine>& lines);
// The same table, built once for each list of lines and shared by every chapter that opens with it
// (a chapter opened again does not build its table again). The table never changes once built.
std::shared_ptr<const Json::Value> sharedDialogue(const std::vector<DialogueLine>& lines);

// The entry under a key. A missing entry, an entry that is not an object, or a table that is not an
// object reads as position 0 with no content; a position that is not an integer reads 0 and a content
// that is not a text reads "". Never throws.
DialogueLine dialogueEntry(const Json::Value& table, const std::string& key);

}  // namespace story
