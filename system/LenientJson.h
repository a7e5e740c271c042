#pragma once
// A count the system tab's pages read from a reply that may hold it as a number or as a decimal
// text. (Lenient member reads are `json::intOf` and `json::textOf` of app/JsonUtil.h.)
#include <json/json.h>

#include <string>

namespace lenient {

// A number, or a text that is a whole decimal integer (an optional sign and digits, beyond int the
// nearest end); 0 for anything else.
int numberOrNumericText(const Json::Value& value);

}  // namespace lenient
