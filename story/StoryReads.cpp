/*
 * Looks up one member of a JSON document and answers true only when that member is a stored
 * boolean true.
 */
#include "story/StoryReads.h"

#include <string>

namespace story {
namespace {

const Json::Value* member(const Json::Value& document, const char* key) {
    if (!document.isObject()) return nullptr;
    return document.find(key, key + std::char_traits<char>::length(key));
}

}  // namespace

bool boolOf(const Json::Value& document, const char* key) {
    const Json::Value* value = member(document, key);
    return value && value->isBool() && value->asBool();
}

}  // namespace story
