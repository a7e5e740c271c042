/*
 * Defines the process-wide state and the helpers that work on it: positions relative to the
 * window's corner or centre, clock readings, and splitting and measuring of text. The launch hook
 * replaces the initial scale and points, so positions computed earlier use the values below. The
 * UTF-8 helpers all step through a text by the length its lead bytes announce.
 */
#include "app/Global.h"

#include <cstring>

#include "platform/engine/Clock.h"
#include "platform/engine/Director.h"

std::map<std::string, int> RET;
Json::Value status;
Json::Value clubInfo;
Json::Value sponsorInfo;

float gameScale = 1.0f;
engine::Point pointZ(0, 0);
engine::Point pointC(0, 0);
std::string uniqueCode;
std::string deviceDpi;
std::string deviceSystemVersion;
std::string deviceName;
std::string writablePath;
bool serverStatus = false;
int versionCheck = 0;
int timestampFix = 0;
int nowLayer = 100;
int nowBg = 1001;

// With `gameScale` 0.8 and `pointZ` at the origin, (100, 50) becomes (100, 40).
engine::Point Global::bhpz(float x, float y) { return {pointZ.x + x, pointZ.y + y * gameScale}; }

engine::Point Global::bhpc(float x, float y) { return {pointC.x + x, pointC.y + y * gameScale}; }

uint32_t Global::millisecondNow() {
    // Whole seconds rounded down and the microseconds within that second (0-999999), so a clock
    // before the epoch gives the same wrapping sequence; the sum is taken modulo 2^32.
    int64_t micros = engine::Clock::nowMicros();
    int64_t seconds = micros / 1000000;
    // Division truncates toward zero, so a negative remainder needs one second less. For -1
    // microsecond: seconds 0 becomes -1, `sub` is 999999, and the result is -1000 + 999 = -1,
    // which is 4294967295 in 32 bits.
    if (micros % 1000000 < 0) --seconds;
    uint32_t sub = static_cast<uint32_t>(micros - seconds * 1000000);
    return static_cast<uint32_t>(static_cast<uint64_t>(seconds)) * 1000u + sub / 1000u;
}

int Global::millisecondToday() {
    int64_t micros = engine::Clock::nowMicros();
    time_t seconds = static_cast<time_t>(micros / 1000000);
    struct tm local {};
    localtime_r(&seconds, &local);
    // 01:02:03.456 gives 3723 * 1000 + 456 = 3723456.
    return (local.tm_hour * 3600 + local.tm_min * 60 + local.tm_sec) * 1000 +
           static_cast<int>((micros % 1000000) / 1000);
}

int Global::timestamp() { return static_cast<int>(engine::Clock::nowSeconds()); }

struct tm* Global::getTime() {
    static struct tm shared;
    // Widened to 64 bits before subtracting, so the difference cannot overflow an int. A local
    // 1000 with a fix of 30 gives 970.
    time_t serverNow = static_cast<time_t>(static_cast<int64_t>(timestamp()) - timestampFix);
    localtime_r(&serverNow, &shared);
    return &shared;
}

void Global::finish() { engine::Director::getInstance()->end(); }

std::vector<std::string> Global::split(const std::string& text, const std::string& delimiters) {
    std::vector<std::string> fields;
    size_t start = text.find_first_not_of(delimiters);
    // Each round skips a whole run of delimiters, so ",a,,b," split at "," gives "a" and "b", and
    // a text of delimiters alone gives nothing.
    while (start != std::string::npos) {
        size_t end = text.find_first_of(delimiters, start);
        fields.push_back(text.substr(start, end == std::string::npos ? std::string::npos : end - start));
        if (end == std::string::npos) break;
        start = text.find_first_not_of(delimiters, end);
    }
    return fields;
}

int Global::getUTF8Length(char lead) {
    unsigned char c = static_cast<unsigned char>(lead);
    if ((c & 0x80) == 0) return 1;
    // Tests the lead byte's bits from the top: 0xE4 (11100100) has 0x20 set and 0x10 clear, so it
    // is 3 bytes long. A stray continuation byte (10xxxxxx) counts as 2.
    if ((c & 0x20) == 0) return 2;
    if (c & 0x10) return 4;
    return 3;
}

std::string Global::substrUTF8(const std::string& text, int n) {
    size_t offset = 0;
    // An `n` of zero or less gives an empty text.
    for (int i = 0; i < n && offset < text.size(); ++i) {
        size_t next = offset + static_cast<size_t>(getUTF8Length(text[offset]));
        if (next > text.size()) break;  // a character cut off at the end of the text is left out
        offset = next;
    }
    return text.substr(0, offset);
}

int Global::strlenUTF8(const std::string& text) {
    int count = 0;
    for (size_t offset = 0; offset < text.size();
         offset += static_cast<size_t>(getUTF8Length(text[offset]))) {
        // A character cut off at the end still counts as one here, though `substrUTF8` leaves it
        // out.
        ++count;
    }
    return count;
}

int Global::strlen2UTF8(const std::string& text) {
    int width = 0;
    for (size_t offset = 0; offset < text.size();) {
        int len = getUTF8Length(text[offset]);
        width += len <= 2 ? 1 : 2;
        offset += static_cast<size_t>(len);
    }
    return width;
}
