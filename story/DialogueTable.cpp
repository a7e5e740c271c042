#include "story/DialogueTable.h"

namespace story {

Json::Value buildDialogue(const std::vector<DialogueLine>& lines) {
    Json::Value table(Json::objectValue);
    int key = 1;
    for (const DialogueLine& line : lines) {
        Json::Value entry(Json::objectValue);
        entry["position"] = line.position;
        entry["content"] = line.content;
        table[std::to_string(key++)] = entry;
    }
    return table;
}

DialogueLine dialogueEntry(const Json::Value& table, const std::string& key) {
    DialogueLine line;
    if (!table.isObject()) return line;
    const Json::Value* entry = table.find(key.data(), key.data() + key.size());
    if (!entry || !entry->isObject()) return line;
    const Json::Value& position = (*entry)["position"];
    if (position.isInt()) line.position = position.asInt();
    const Json::Value& content = (*entry)["content"];
    if (content.isString()) line.content = content.asString();
    return line;
}

}  // namespace story
