#pragma once
// The friends store: friends and received friend requests of every game account on the device,
// told apart by the own account's id. The writes return 1 whatever happens.
#include <string>

#include "data/Friend.h"

class FriendDao {
public:
    // The account's friends (requests), in table order.
    static FriendArray friends(const std::string& uuid);
    static FriendArray friendReqes(const std::string& uuid);
    static int addFriend(Friend* f);
    // A request already stored for the same club and account is dropped.
    static int addFriendReq(Friend* f);
    // Accepting a request: adds the friend, then deletes the request.
    static int addFriendDeleFriendReq(Friend* f);
    static int delFriendReq(const std::string& uuid, Friend* f);
    static int delFriendByFid(const std::string& uuid, const std::string& fuid);
    static int delFriendsByUuid(const std::string& uuid);
    // Friends of the current account (config "uuid").
    static int getFriendCount();
};
