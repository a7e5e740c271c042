#include "net/UtilsCommand.h"

#include <cstdint>
#include <vector>

#include "app/Global.h"
#include "app/JsonUtil.h"
#include "data/ConfigDao.h"
#include "data/Friend.h"
#include "data/FriendDao.h"
#include "data/Mail.h"
#include "data/MailDao.h"
#include "data/NumberText.h"
#include "net/Message.h"
#include "net/ReplyUtil.h"
#include "net/SocketManager.h"
#include "platform/engine/Log.h"

namespace {

// The milestone types whose markers the server keeps, and the older form's six of them.
const int kMarkerTypes[] = {601, 602, 603, 604, 605, 606, 610, 611};
constexpr int kOldFormTypes = 6;
// Markers of the JSON form that are filled in when missing: "601" to "611".
constexpr int kFirstMarker = 601;
constexpr int kLastMarker = 611;

// A money amount that the server sends as a number or as decimal text.
int amount(const Json::Value& reply, const char* key) {
    const Json::Value& v = reply[key];
    if (v.isString()) return leadingInt(v.asString());
    return json::getInt(reply, key);
}

// A club of a friend or request list as a `Friend` of the own account.
engine::RefPtr<Friend> readClub(const Json::Value& club, const std::string& own) {
    engine::RefPtr<Friend> f = engine::makeRef<Friend>();
    f->uuid = own;
    f->fuid = json::getString(club, "clubID");
    f->clubname = json::getString(club, "clubName");
    f->nickname = json::getString(club, "nickName");
    f->power = json::getInt(club, "power");
    f->pvpRank = json::getInt(club, "pvpRank");
    f->gameLevel = json::getInt(club, "gameLevel");
    f->flag = json::getInt(club, "flag");
    return f;
}

// The clubs of a list, each as a `Friend` of the own account.
FriendArray readClubs(const Json::Value& list, const std::string& own) {
    FriendArray clubs;
    for (const Json::Value& club : list) clubs.push_back(readClub(club, own));
    return clubs;
}

CommandFamily::Result actionPoints(const ReplyBody& body) {
    const Json::Value& r = body.value;
    if (!reply::isObject(r, "a001")) return std::nullopt;
    const int actionPoint = json::getInt(r, "actionPoint");
    if (actionPoint == 0) return std::nullopt;
    // Everything is read before anything is written, so a bad member changes nothing.
    const int actionPointMax = json::getInt(r, "actionPointMax");
    const int cash = amount(r, "c");
    const int money = amount(r, "m");
    const int nextUpdateTime = json::getInt(r, "nextUpdateTime");
    const int serverTime = json::getInt(r, "timestamp");
    const int sms = json::getInt(r, "sms");
    const int vip = json::getInt(r, "vip");

    clubInfo["actionPoint"] = actionPoint;
    clubInfo["actionPointMax"] = actionPointMax;
    clubInfo["cash"] = cash;
    clubInfo["money"] = money;
    clubInfo["nextUpdateTime"] = nextUpdateTime;
    clubInfo["timestamp"] = serverTime;
    if (sms > 0) {
        clubInfo["m"] = sms;  // new mails waiting on the server
        status["mailCountStatus"] = true;
    }
    clubInfo["vipttl"] = vip;
    timestampFix = reply::clampInt(static_cast<int64_t>(Global::timestamp()) - serverTime);
    return std::nullopt;
}

CommandFamily::Result buyActionPoints(const ReplyBody& body) {
    const Json::Value& r = body.value;
    if (!reply::isObject(r, "a002")) return std::nullopt;
    const int ret = json::getInt(r, "ret");
    if (ret == 0) {
        reply::add(clubInfo, "cash", -static_cast<int64_t>(json::getInt(status, "buyApCash")));
        clubInfo["actionPoint"] = json::getInt(clubInfo, "actionPointMax");
    }
    status["buyApCash"] = 0;
    return ret;
}

CommandFamily::Result mails(const ReplyBody& body) {
    const Json::Value& r = body.value;
    if (!reply::isObject(r, "a003")) return std::nullopt;
    const std::string account = json::getString(status, "uuid");
    // Every reply appends what it carries; nothing stored is removed here.
    for (const Json::Value& sms : json::getArray(r, "sms")) {
        Mail mail;
        mail.content = json::getString(sms, "content");
        mail.fromUuid = json::getString(sms, "from");
        mail.date = json::getString(sms, "issuedDate");
        mail.fromName = json::getString(sms, "fromName");
        mail.flagId = json::getInt(sms, "flag");
        mail.statue = 1;  // unread
        mail.cash = json::getInt(sms, "cash");
        mail.money = json::getInt(sms, "money");
        mail.currentUuid = account;
        MailDao::saveMail(&mail);
    }
    return 0;
}

CommandFamily::Result findClub(const ReplyBody& body) {
    const Json::Value& r = body.value;
    if (!reply::isObject(r, "a005")) return std::nullopt;
    const int ret = json::getInt(r, "ret");
    // "c" is a text holding the club object; it is kept as it came, and the friends page reads it.
    if (ret == 0 && json::has(r, "c")) status["friend"] = r["c"];
    return ret;
}

// "a006", "a008", "a009": only the result code; the friends page changes its tables itself.
CommandFamily::Result resultOnly(const ReplyBody& body, const char* code) {
    const Json::Value& r = body.value;
    if (!reply::isObject(r, code)) return std::nullopt;
    return json::getInt(r, "ret");
}

CommandFamily::Result friendList(const ReplyBody& body) {
    const Json::Value& r = body.value;
    json::requireArray(r, "friend list", true);
    std::string own = ConfigDao::getStringForKey("uuid");
    // The whole list is read first: a bad entry leaves the stored friends as they were.
    FriendArray clubs = readClubs(r, own);
    FriendDao::delFriendsByUuid(own);
    for (auto& club : clubs) FriendDao::addFriend(club.get());
    status["friendInited"] = true;
    return 0;
}

CommandFamily::Result friendRequests(const ReplyBody& body) {
    const Json::Value& r = body.value;
    json::requireArray(r, "friend request list", true);
    if (!r.empty()) {
        std::string own = ConfigDao::getStringForKey("uuid");
        // Each request is stored as it is read: those before a bad one stay. A request already
        // stored for the club and account is dropped by the store.
        for (const Json::Value& club : r) FriendDao::addFriendReq(readClub(club, own).get());
    }
    return 0;
}

CommandFamily::Result clubState(const ReplyBody& body) {
    const Json::Value& r = body.value;
    if (!reply::isObject(r, "a011")) return std::nullopt;
    if (json::getInt(r, "ret") == 0) clubInfo["statues"] = json::getInt(r, "s");
    return std::nullopt;
}

CommandFamily::Result newsReport(const ReplyBody& body) {
    const Json::Value& r = body.value;
    if (!reply::isObject(r, "a014")) return std::nullopt;
    const int ret = json::getInt(r, "ret");
    if (ret == 0) {
        const Json::Value& report = json::getObject(r, "report");
        if (report.isObject()) status["report"] = report;
    }
    return ret;
}

void sendMarkers(const Json::Value& markers) {
    Json::Value request(Json::objectValue);
    request["a"] = 1;
    request["m"] = markers;
    SocketManager::getInstance()->sendMessage(json::write(request), "a015");
}

CommandFamily::Result milestones(const ReplyBody& body) {
    const Json::Value& r = body.value;
    if (!reply::isObject(r, "a015")) return std::nullopt;
    if (!json::has(r, "a")) return std::nullopt;
    if (json::getInt(r, "a") == 0) {
        const std::string stored = json::getString(r, "m");
        if (stored.empty()) {
            // A club without stored markers: none seen yet.
            Json::Value markers(Json::objectValue);
            for (int type : kMarkerTypes) markers[std::to_string(type)] = -1;
            status["ms"] = markers;
            sendMarkers(markers);
        } else if (stored[0] != '{') {
            // The older form: one character per type, its code minus 33. A type past the end of a
            // short text has seen none.
            Json::Value markers(Json::objectValue);
            for (int i = 0; i < kOldFormTypes; ++i) {
                int marker =
                    i < static_cast<int>(stored.size()) ? static_cast<unsigned char>(stored[i]) - 33 : -1;
                markers[std::to_string(kMarkerTypes[i])] = marker;
            }
            status["ms"] = markers;
            sendMarkers(markers);
        } else {
            Json::Value markers;
            if (json::parse(stored, markers) && markers.isObject()) {
                for (int type = kFirstMarker; type <= kLastMarker; ++type) {
                    const std::string key = std::to_string(type);
                    if (markers[key].isNull()) markers[key] = -1;
                }
                status["ms"] = markers;
            } else {
                engine::log(engine::LogLevel::Warn,
                            "reply a015: stored markers unreadable, kept the current ones");
            }
        }
    }
    return 0;
}

CommandFamily::Result receiptAcknowledged(const ReplyBody& body) {
    const Json::Value& r = body.value;
    if (!reply::isObject(r, "a888")) return std::nullopt;
    if (json::getInt(r, "r") != 0) return std::nullopt;
    const std::string id = json::getString(r, "id");
    // Store receipts are kept only on another platform: this one has no receipt table, so there is
    // no row to delete.
    engine::log(engine::LogLevel::Debug, "reply a888: no store receipts are kept on this platform");
    (void)id;
    return std::nullopt;
}

CommandFamily& family() {
    static CommandFamily table('a', {
                                        {1, &actionPoints},
                                        {2, &buyActionPoints},
                                        {3, &mails},
                                        {5, &findClub},
                                        {6, [](const ReplyBody& body) { return resultOnly(body, "a006"); }},
                                        {7, &friendList},
                                        {8, [](const ReplyBody& body) { return resultOnly(body, "a008"); }},
                                        {9, [](const ReplyBody& body) { return resultOnly(body, "a009"); }},
                                        {10, &friendRequests},
                                        {11, &clubState},
                                        {14, &newsReport},
                                        {15, &milestones},
                                        {888, &receiptAcknowledged},
                                    });
    return table;
}

}  // namespace

void UtilsCommand::runTask(Message* message) { family().runTask(message); }

void UtilsCommand::runTask(Message* message, Json::Value& parsed) { family().runTask(message, parsed); }

bool UtilsCommand::registerHandler(int number, ReplyHandler handler) {
    return family().registerHandler(number, std::move(handler));
}

ReplyHandler UtilsCommand::registeredHandler(int number) { return family().registeredHandler(number); }

void UtilsCommand::getAp(const std::string& body) { family().call(1, body); }
void UtilsCommand::buyAp(const std::string& body) { family().call(2, body); }
void UtilsCommand::getAllSMS(const std::string& body) { family().call(3, body); }
void UtilsCommand::findFriend(const std::string& body) { family().call(5, body); }
void UtilsCommand::sendFriendRequest(const std::string& body) { family().call(6, body); }
void UtilsCommand::getFriendList(const std::string& body) { family().call(7, body); }
void UtilsCommand::accpetFriendRequest(const std::string& body) { family().call(8, body); }
void UtilsCommand::removeFirend(const std::string& body) { family().call(9, body); }
void UtilsCommand::friendRequestList(const std::string& body) { family().call(10, body); }
void UtilsCommand::chargeClubState(const std::string& body) { family().call(11, body); }
void UtilsCommand::getNewsReport(const std::string& body) { family().call(14, body); }
void UtilsCommand::milestoneStoreage(const std::string& body) { family().call(15, body); }
void UtilsCommand::appleIAPCode(const std::string& body) { family().call(888, body); }
