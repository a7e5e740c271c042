#include "story/StoryReads.h"

#include <limits>

namespace story {
namespace {

const Json::Value* member(const Json::Value& document, const char* key) {
    if (!document.isObject()) return nullptr;
    return document.find(key, key + std::char_traits<char>::length(key));
}

}  // namespace

int intOf(const Json::Value& document, const char* key) {
    const Json::Value* value = member(document, key);
    if (!value) return 0;
    if (value->isInt()) return value->asInt();
    if (value->isDouble()) {
        const double d = value->asDouble();
        if (d >= std::numeric_limits<int>::min() && d <= std::numeric_limits<int>::max())
            return static_cast<int>(d);
    }
    return 0;
}

bool boolOf(const Json::Value& document, const char* key) {
    const Json::Value* value = member(document, key);
    return value && value->isBool() && value->asBool();
}

std::string textOf(const Json::Value& document, const char* key) {
    const Json::Value* value = member(document, key);
    return value && value->isString() ? value->asString() : std::string();
}

}  // namespace story
