/*
 * Turns an ordered list of dialogue lines into a JSON object keyed by line number and reads single
 * entries back out of such an object. sharedDialogue keeps one finished table for each distinct
 * list in a static store, and dialogueEntry is the tolerant reader that falls back to the defaults
 * of DialogueLine field by field.
 */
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

std::shared_ptr<const Json::Value> sharedDialogue(const std::vector<DialogueLine>& lines) {
    // A handful of chapters (four in the game): a short list searched by its lines.
    static std::vector<std::pair<std::vector<DialogueLine>, std::shared_ptr<const Json::Value>>> built;
    // Lists are compared by content, so equal vectors from different callers get the same table.
    for (const auto& [builtLines, table] : built)
        if (builtLines == lines) return table;
    built.emplace_back(lines, std::make_shared<const Json::Value>(buildDialogue(lines)));
    return built.back().second;
}

DialogueLine dialogueEntry(const Json::Value& table, const std::string& key) {
    DialogueLine line;
    if (!table.isObject()) return line;
    const Json::Value* entry = table.find(key.data(), key.data() + key.size());
    if (!entry || !entry->isObject()) return line;
    // A const lookup gives a null value for an absent member, so the type checks also cover
    // missing fields.
    const Json::Value& position = (*entry)["position"];
    if (position.isInt()) line.position = position.asInt();
    const Json::Value& content = (*entry)["content"];
    if (content.isString()) line.content = content.asString();
    return line;
}

}  // namespace story
