#pragma once
// A friend or a friend request of one of the device's game accounts (a row of table friend or
// friendReq). Reference counted, so that lists hold them as engine objects.
#include <string>
#include <vector>

#include "platform/engine/Ref.h"

class Friend : public engine::Ref {
public:
    Friend() = default;

    std::string typedId;  // the ID a friend search was made with, as typed (not stored in the tables)
    std::string uuid;     // the own game account the row belongs to
    std::string fuid;     // the friend's club id
    std::string nickname;
    std::string clubname;
    int flag = 0;
    int gameLevel = 0;
    int power = 0;
    int pvpRank = 0;
};

// A list of friends; each entry holds one reference, released with the list.
using FriendArray = std::vector<engine::RefPtr<Friend>>;
