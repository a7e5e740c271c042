/*
 * Stores friends and friend requests in two tables of the same columns, so one reader and one
 * writer serve both and the table name is passed in. Reads go through `readFriends`, which filters
 * by the own account, and inserts through `insertFriend`. The deletes and the count name their
 * rows by one or two texts, bound by `bindTexts`.
 */
#include "data/FriendDao.h"

#include "data/Columns.h"
#include "data/ConfigDao.h"
#include "data/Dao.h"
#include "platform/engine/Log.h"

namespace {

// The columns of a friend row (tables friend and friendReq alike), as `readFriend` reads them and
// `insertFriend` binds them.
const db::Columns& friendColumns() {
    // This order ties `readFriend` (from 0) and `insertFriend` (from 1) together: power is column
    // 5 and parameter 6. Change all three at once. The tables declare uuid earlier, which does not
    // matter because the statements name their columns.
    static const db::Columns kColumns{"fuid",      "nickname", "clubname", "flag",
                                      "gameLevel", "power",    "pvpRank",  "uuid"};
    return kColumns;
}

engine::RefPtr<Friend> readFriend(const db::Statement& st) {
    engine::RefPtr<Friend> f = engine::makeRef<Friend>();
    f->fuid = st.columnText(0);
    f->nickname = st.columnText(1);
    f->clubname = st.columnText(2);
    f->flag = st.columnInt(3);
    f->gameLevel = st.columnInt(4);
    f->power = st.columnInt(5);
    f->pvpRank = st.columnInt(6);
    f->uuid = st.columnText(7);
    return f;
}

// The rows of `table` for one own account. `error` receives the message of a failed read.
FriendArray readFriends(const char* purpose, const char* table, const std::string& uuid,
                        std::string* error = nullptr) {
    // A read that fails midway leaves the rows read before it in the list, so a short list alone
    // does not show the failure; `error` does.
    FriendArray list;
    db::read(
        purpose, friendColumns().selectFrom(std::string(table) + " where uuid = @uuid"),
        [&uuid](db::Statement& st) { st.bind(1, uuid); },
        [&list](const db::Statement& st) {
            list.push_back(readFriend(st));
            return true;
        },
        false, error);
    return list;
}

void insertFriend(const char* purpose, const char* table, const Friend& f) {
    // The same request stored twice fails on the friendReq key: expected, so not reported.
    db::write(
        purpose, friendColumns().insertInto(table),
        [&f](db::Statement& st) {
            st.bind(1, f.fuid);
            st.bind(2, f.nickname);
            st.bind(3, f.clubname);
            st.bind(4, f.flag);
            st.bind(5, f.gameLevel);
            st.bind(6, f.power);
            st.bind(7, f.pvpRank);
            st.bind(8, f.uuid);
        },
        db::Duplicates::Expected);
}

// The binder refers to the caller's texts and copies neither, so it must run while they live.
// Passing it straight to `db::write` or `db::count` meets this, since both bind before they
// return; do not keep it for later. Without `second` only parameter 1 is bound.
db::Binder bindTexts(const std::string& first, const std::string* second = nullptr) {
    return [&first, second](db::Statement& st) {
        st.bind(1, first);
        if (second) st.bind(2, *second);
    };
}

}  // namespace

FriendArray FriendDao::friends(const std::string& uuid) {
    std::string error;
    FriendArray list = readFriends("FriendDao::friends", "friend", uuid, &error);
    // The friends page's own diagnostic of a failed list: the marker line, then where and what.
    if (!error.empty()) {
        engine::log(engine::LogLevel::Warn, "Exception Occured");
        engine::logf(engine::LogLevel::Warn, "%s:%d %s", __FILE__, __LINE__, error.c_str());
    }
    return list;
}

FriendArray FriendDao::friendReqes(const std::string& uuid) {
    return readFriends("FriendDao::friendReqes", "friendReq", uuid);
}

int FriendDao::addFriend(Friend* f) {
    if (!f) return 1;
    // Table friend has no key, unlike friendReq, so adding the same club twice stores two rows;
    // `delFriendByFid` deletes both.
    insertFriend("FriendDao::addFriend", "friend", *f);
    return 1;
}

int FriendDao::addFriendReq(Friend* f) {
    if (!f) return 1;
    insertFriend("FriendDao::addFriendReq", "friendReq", *f);
    return 1;
}

int FriendDao::addFriendDeleFriendReq(Friend* f) {
    if (!f) return 1;
    addFriend(f);
    // The parameters count in order of appearance, uuid 1 and fuid 2, so the own account goes
    // first into `bindTexts`.
    db::write("FriendDao::addFriendDeleFriendReq",
              "delete from friendReq where uuid = @uuid and fuid = @fuid", bindTexts(f->uuid, &f->fuid));
    return 1;
}

int FriendDao::delFriendReq(const std::string& uuid, Friend* f) {
    if (!f) return 1;
    // The account comes from the argument; `f` supplies only the friend's id, and its own uuid is
    // not looked at.
    db::write("FriendDao::delFriendReq", "delete from friendReq where uuid = @uuid and fuid = @fuid",
              bindTexts(uuid, &f->fuid));
    return 1;
}

int FriendDao::delFriendByFid(const std::string& uuid, const std::string& fuid) {
    db::write("FriendDao::delFriendByFid", "delete from friend where uuid = @uuid and fuid = @fuid",
              bindTexts(uuid, &fuid));
    return 1;
}

int FriendDao::delFriendsByUuid(const std::string& uuid) {
    db::write("FriendDao::delFriendsByUuid", "delete from friend where uuid = @uuid", bindTexts(uuid));
    return 1;
}

int FriendDao::getFriendCount() {
    // A named local, because the binder keeps a reference to it until the count is done. With no
    // uuid stored the text is empty and just rows with an empty uuid count.
    std::string uuid = ConfigDao::getStringForKey("uuid");
    return db::count("FriendDao::getFriendCount", "SELECT COUNT(*) FROM friend WHERE uuid = @uuid",
                     bindTexts(uuid));
}
