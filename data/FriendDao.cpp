#include "data/FriendDao.h"

#include "data/ConfigDao.h"
#include "data/Dao.h"
#include "platform/engine/Log.h"

namespace {

// `error` receives the message of a failed read.
FriendArray readFriends(const char* purpose, const char* sql, const std::string& uuid,
                        std::string* error = nullptr) {
    FriendArray list;
    db::read(
        purpose, sql, [&uuid](db::Statement& st) { st.bind(1, uuid); },
        [&list](const db::Statement& st) {
            Friend* f = new Friend();
            list.emplace_back(f);
            f->release();  // the list keeps the only reference
            f->fuid = st.columnText(0);
            f->nickname = st.columnText(1);
            f->clubname = st.columnText(2);
            f->flag = st.columnInt(3);
            f->gameLevel = st.columnInt(4);
            f->power = st.columnInt(5);
            f->pvpRank = st.columnInt(6);
            f->uuid = st.columnText(7);
            return true;
        },
        false, error);
    return list;
}

void insertFriend(const char* purpose, const char* sql, const Friend& f) {
    // The same request stored twice fails on the friendReq key: expected, so not reported.
    db::write(
        purpose, sql,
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

db::Binder bindTexts(const std::string& first, const std::string* second = nullptr) {
    return [&first, second](db::Statement& st) {
        st.bind(1, first);
        if (second) st.bind(2, *second);
    };
}

}  // namespace

FriendArray FriendDao::friends(const std::string& uuid) {
    std::string error;
    FriendArray list = readFriends(
        "FriendDao::friends",
        "select fuid,nickname,clubname,flag,gameLevel,power,pvpRank, uuid from friend where uuid = @uuid",
        uuid, &error);
    // The friends page's own diagnostic of a failed list: the marker line, then where and what.
    if (!error.empty()) {
        engine::log(engine::LogLevel::Warn, "Exception Occured");
        engine::logf(engine::LogLevel::Warn, "%s:%d %s", __FILE__, __LINE__, error.c_str());
    }
    return list;
}

FriendArray FriendDao::friendReqes(const std::string& uuid) {
    return readFriends(
        "FriendDao::friendReqes",
        "select fuid,nickname,clubname,flag,gameLevel,power,pvpRank,uuid from friendReq where uuid = @uuid",
        uuid);
}

int FriendDao::addFriend(Friend* f) {
    if (!f) return 1;
    insertFriend(
        "FriendDao::addFriend",
        "insert into friend(fuid,nickname,clubname,flag,gameLevel,power,pvpRank, uuid) VALUES (@fuid, "
        "@nickname, @clubname, @flag, @gameLevel, @power, @pvpRank, @uuid)",
        *f);
    return 1;
}

int FriendDao::addFriendReq(Friend* f) {
    if (!f) return 1;
    insertFriend(
        "FriendDao::addFriendReq",
        "insert into friendReq(fuid,nickname,clubname,flag,gameLevel,power,pvpRank, uuid) VALUES (@fuid, "
        "@nickname, @clubname, @flag, @gameLevel, @power, @pvpRank, @uuid)",
        *f);
    return 1;
}

int FriendDao::addFriendDeleFriendReq(Friend* f) {
    if (!f) return 1;
    addFriend(f);
    db::write("FriendDao::addFriendDeleFriendReq",
              "delete from friendReq where uuid = @uuid and fuid = @fuid", bindTexts(f->uuid, &f->fuid));
    return 1;
}

int FriendDao::delFriendReq(const std::string& uuid, Friend* f) {
    if (!f) return 1;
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
    std::string uuid = ConfigDao::getStringForKey("uuid");
    return db::count("FriendDao::getFriendCount", "SELECT COUNT(*) FROM friend WHERE uuid = @uuid",
                     bindTexts(uuid));
}
