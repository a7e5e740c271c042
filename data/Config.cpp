/*
 * Turns a level into its name by array index: level 1 reads entry 0, level 9 entry 8.
 */
#include "data/Config.h"

std::string Config::getGameLevel(int level) {
    static const char* const kNames[] = {"周日联赛", "业余联赛", "地区联赛", "丙级联赛", "乙级联赛",
                                         "甲级联赛", "超级联赛", "冠军联赛", "超冠联赛"};
    if (level < 1 || level > 9) return std::string();
    return kNames[level - 1];
}
