#include "data/FriendDao.h"

#include "data/ConfigDao.h"
#include "data/KompexSQLiteManage.h"
#include "platform/engine/Log.h"

namespace {

FriendArray readFriends(const char* sql, const std::string& uuid, const char* purpose) {
    FriendArray list;
    try {
        auto st = db::cacheStatement();
        st->prepare(sql);
        st->bind(1, uuid);
        while (st->step()) {
            Friend* f = new Friend();
            list.emplace_back(f);
            f->release();  // the list keeps the only reference
            f->fuid = st->columnText(0);
            f->nickname = st->columnText(1);
            f->clubname = st->columnText(2);
            f->flag = st->columnInt(3);
            f->gameLevel = st->columnInt(4);
            f->power = st->columnInt(5);
            f->pvpRank = st->columnInt(6);
            f->uuid = st->columnText(7);
        }
    } catch (const std::exception& e) {
        db::logError(purpose, e);
    }
    return list;
}

void insertFriend(const char* sql, const Friend& f, const char* purpose) {
    try {
        auto st = db::cacheStatement();
        st->prepare(sql);
        st->bind(1, f.fuid);
        st->bind(2, f.nickname);
        st->bind(3, f.clubname);
        st->bind(4, f.flag);
        st->bind(5, f.gameLevel);
        st->bind(6, f.power);
        st->bind(7, f.pvpRank);
        st->bind(8, f.uuid);
        st->execute();
    } catch (const db::Error& e) {
        // The same request stored twice fails on the table's key: expected, so only a debug line.
        if (e.code == SQLITE_CONSTRAINT) {
            engine::logf(engine::LogLevel::Debug, "database: %s skipped a duplicate row", purpose);
        } else {
            db::logError(purpose, e);
        }
    } catch (const std::exception& e) {
        db::logError(purpose, e);
    }
}

void deleteWhere(const char* sql, const std::string& first, const std::string* second, const char* purpose) {
    try {
        auto st = db::cacheStatement();
        st->prepare(sql);
        st->bind(1, first);
        if (second) st->bind(2, *second);
        st->execute();
    } catch (const std::exception& e) {
        db::logError(purpose, e);
    }
}

}  // namespace

FriendArray FriendDao::friends(std::string& uuid) {
    return readFriends(
        "select fuid,nickname,clubname,flag,gameLevel,power,pvpRank, uuid from friend where uuid = @uuid",
        uuid, "FriendDao::friends");
}

FriendArray FriendDao::friendReqes(std::string& uuid) {
    return readFriends(
        "select fuid,nickname,clubname,flag,gameLevel,power,pvpRank,uuid from friendReq where uuid = @uuid",
        uuid, "FriendDao::friendReqes");
}

int FriendDao::addFriend(Friend* f) {
    if (!f) return 1;
    insertFriend(
        "insert into friend(fuid,nickname,clubname,flag,gameLevel,power,pvpRank, uuid) VALUES (@fuid, "
        "@nickname, "
        "@clubname, @flag, @gameLevel, @power, @pvpRank, @uuid)",
        *f, "FriendDao::addFriend");
    return 1;
}

int FriendDao::addFriendReq(Friend* f) {
    if (!f) return 1;
    insertFriend(
        "insert into friendReq(fuid,nickname,clubname,flag,gameLevel,power,pvpRank, uuid) VALUES (@fuid, "
        "@nickname, @clubname, @flag, @gameLevel, @power, @pvpRank, @uuid)",
        *f, "FriendDao::addFriendReq");
    return 1;
}

int FriendDao::addFriendDeleFriendReq(Friend* f) {
    if (!f) return 1;
    addFriend(f);
    deleteWhere("delete from friendReq where uuid = @uuid and fuid = @fuid", f->uuid, &f->fuid,
                "FriendDao::addFriendDeleFriendReq");
    return 1;
}

int FriendDao::delFriendReq(std::string& uuid, Friend* f) {
    if (!f) return 1;
    deleteWhere("delete from friendReq where uuid = @uuid and fuid = @fuid", uuid, &f->fuid,
                "FriendDao::delFriendReq");
    return 1;
}

int FriendDao::delFriendByFid(std::string& uuid, std::string& fuid) {
    deleteWhere("delete from friend where uuid = @uuid and fuid = @fuid", uuid, &fuid,
                "FriendDao::delFriendByFid");
    return 1;
}

int FriendDao::delFriendsByUuid(std::string& uuid) {
    deleteWhere("delete from friend where uuid = @uuid", uuid, nullptr, "FriendDao::delFriendsByUuid");
    return 1;
}

int FriendDao::getFriendCount() {
    try {
        std::string uuid = ConfigDao::getStringForKey("uuid");
        auto st = db::cacheStatement();
        st->prepare("SELECT COUNT(*) FROM friend WHERE uuid = @uuid");
        st->bind(1, uuid);
        return st->step() ? st->columnInt(0) : 0;
    } catch (const std::exception& e) {
        db::logError("FriendDao::getFriendCount", e);
        return 0;
    }
}
