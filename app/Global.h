#pragma once
// Process-wide shared state and the static helpers every screen, handler and store uses.
#include <json/json.h>

#include <cstdint>
#include <ctime>
#include <map>
#include <string>
#include <vector>

#include "platform/engine/Types.h"

// Result codes by command code: -1 while a reply is awaited, else the handler's code.
extern std::map<std::string, int> RET;
// Running game state shared by handlers and screens (login gates, change flags, cached replies).
extern Json::Value status;
// The club, parsed whole from the club-info reply and edited in place.
extern Json::Value clubInfo;
// The sponsors: "sps" (text of a JSON array of claimable ids) and "s" (counters).
extern Json::Value sponsorInfo;

extern float gameScale;
extern engine::Point pointZ;
extern engine::Point pointC;
extern std::string uniqueCode;
extern std::string deviceDpi;
extern std::string deviceSystemVersion;
extern std::string deviceName;
extern std::string writablePath;
extern bool serverStatus;
extern int versionCheck;
extern int timestampFix;
extern int nowLayer;
extern int nowBg;

class Global {
public:
    // Design coordinates from the bottom-left corner (only y is scaled by gameScale).
    static engine::Point bhpz(float x, float y);
    // Design offset from the window centre.
    static engine::Point bhpc(float x, float y);
    static engine::Size bhSize(const engine::Size& size) { return size; }

    // Milliseconds of the clock in 32 bits; it wraps, so only differences of two readings
    // (taken with `millisecondsSince`) mean anything.
    static uint32_t millisecondNow();
    // Milliseconds elapsed from an earlier reading to now, in wrapping unsigned arithmetic.
    static uint32_t millisecondsSince(uint32_t earlier) { return millisecondNow() - earlier; }
    // Milliseconds since local midnight.
    static int millisecondToday();
    // Whole seconds of the local clock (Unix time).
    static int timestamp();
    // Broken-down local time of the server clock (timestamp() - timestampFix). The record is shared
    // and valid until the next call.
    static struct tm* getTime();
    // Ends the director, which ends the game.
    static void finish();

    // Fields between any of the delimiter characters; no empty fields (strtok rules).
    static std::vector<std::string> split(const std::string& text, const std::string& delimiters);

    // Length in bytes of the UTF-8 character whose lead byte is given (1 to 4).
    static int getUTF8Length(char lead);
    // The first n characters (the whole text when it has fewer); never reads past the end.
    static std::string substrUTF8(const std::string& text, int n);
    static int strlenUTF8(const std::string& text);
    // Display width: 1 for a 1- or 2-byte character, 2 for a 3- or 4-byte one.
    static int strlen2UTF8(const std::string& text);
};
