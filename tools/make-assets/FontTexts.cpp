#include "tools/make-assets/FontTexts.h"

#include <sqlite3.h>

#include <fstream>
#include <sstream>

namespace art {
namespace {

// The fixed texts the screens show in the bitmap font "string.fnt" (formats with their fields).
const char* const kTexts[] = {
    // The hub's top bar and the home tab.
    "下次更新%d秒",
    "综合攻击力：",
    "综合防御力：",
    "消耗行动力：",
    // The road pages (the stage and opponent names come from the preset's road table).
    "普通",
    "精英",
    "难度",
    "征服度 %.2f％",  // "%s %.2f％" filled with "征服度"
    // The first tutorial chapter: its tag lines, the phone call and the close-up lines.
    "我们平凡吗？",
    "我们不平凡吗？",
    "在忙么？",
    "忙着呢，干嘛？",
    "我秦莉啊，Mr.Big的秘书，你认识的。好几天没见你来上班了，赶紧到俱乐部来一趟吧？",
    "到底啥事啊？俱乐部都那样了，我们这些小鱼小虾不赶紧自谋生路，你还想我们变成主席那样啊？",
    "电话里一时说不清楚，你快来吧，绝对是大事。（挂断）",
    "（自言自语）在俱乐部干了五年啊…看来今天是到头喽。",
    "（暗自嘀咕）该来的迟早要来……",
    "什么？你不是开玩笑吧，我将要管理整个俱乐部？",
    "（沉声）始终有个问题，为什么，是我？",
    "莫非老主席一早知道我是个财迷……不对，我的定位明明是Brevinor。",
    "呼，这个时候通常该是出字幕“历史的车轮又开始缓缓启动了”的时刻吧…等等，好像忘了问我自己能拿多少钱了，Brevi"
    "nor也要吃饭呀……",
};

bool readFile(const std::string& path, std::string* text) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return false;
    std::ostringstream out;
    out << in.rdbuf();
    *text = out.str();
    return true;
}

}  // namespace

std::vector<std::string> bitmapFontTexts() {
    return std::vector<std::string>(std::begin(kTexts), std::end(kTexts));
}

bool roadNames(const std::string& presetDir, std::vector<std::string>* names, std::string* error) {
    std::string sql;
    for (const char* source : {"schema.sql", "road_team.sql"}) {
        std::string text;
        if (!readFile(presetDir + "/" + source, &text)) {
            *error = "cannot read " + presetDir + "/" + source;
            return false;
        }
        sql += text + "\n";
    }
    sqlite3* db = nullptr;
    if (sqlite3_open(":memory:", &db) != SQLITE_OK) {
        *error = "cannot open a database in memory";
        sqlite3_close(db);
        return false;
    }
    char* message = nullptr;
    bool ok = sqlite3_exec(db, sql.c_str(), nullptr, nullptr, &message) == SQLITE_OK;
    if (!ok) *error = std::string("the road table does not build: ") + (message ? message : "");
    sqlite3_free(message);
    sqlite3_stmt* st = nullptr;
    if (ok && sqlite3_prepare_v2(db, "SELECT name FROM road_team ORDER BY stage, step", -1, &st, nullptr) ==
                  SQLITE_OK) {
        while (sqlite3_step(st) == SQLITE_ROW) {
            const unsigned char* name = sqlite3_column_text(st, 0);
            if (name) names->push_back(reinterpret_cast<const char*>(name));
        }
    } else if (ok) {
        *error = "the road table has no names";
        ok = false;
    }
    sqlite3_finalize(st);
    sqlite3_close(db);
    return ok;
}

}  // namespace art
