#pragma once
// The secretary's tips on the home screen (preset table tips; only type 0 is shown), read once per
// preset connection.
#include <string>

class TipsDao {
public:
    // One tip of type 0 chosen at random; an empty text when there is none or the preset cannot be
    // read.
    static std::string getTips();
};
