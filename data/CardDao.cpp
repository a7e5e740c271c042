/*
 * Reads and writes the rows of the table card and derives squad answers from them. Whole-card
 * reads go through one column list and `readCard`, so select text, insert text and reading order
 * stay in step. The line-up questions first turn the crew text into ids with `readCrew`, then
 * either compare those ids or look up their rows. `getCardsUpdate` is the part with memory between
 * calls: it draws from `waitList`, records in `getList`, and refills the pool once it runs empty.
 */
#include "data/CardDao.h"

#include <algorithm>
#include <cctype>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <map>
#include <utility>
#include <vector>

#include "app/Global.h"
#include "app/JsonUtil.h"
#include "app/Random.h"
#include "data/Config.h"
#include "data/ConfigDao.h"
#include "data/Dao.h"
#include "data/PlayerRow.h"
#include "platform/engine/Clock.h"
#include "platform/engine/Log.h"

std::vector<std::string> CardDao::waitList;
std::vector<std::string> CardDao::getList;

namespace {

// Rows of equal keys come in the order they were stored (rowid last), whichever way the query walks.
const char* const kAllPlayerOrder = " ORDER BY position, playerClass DESC, ( offense + defense ) DESC, rowid";

// The columns of a card row: the player's values, then the three counters, as `readCard` reads them.
const db::Columns& cardColumns() {
    // Built once, on first use. The order is a contract: a counter added here also needs its read
    // in `readCard` and its bind in `saveCard`, at the same place in the sequence.
    static const db::Columns kColumns(playerrow::columns(), {"abordTimesCount", "goalTimes", "playedTimes"});
    return kColumns;
}

CardRef readCard(const db::Statement& st) {
    CardRef card = engine::makeRef<Card>();
    playerrow::read(st, 0, *card);
    // Column indexes start at 0, so with N player columns the counters sit at N, N + 1 and N + 2.
    int c = playerrow::columns().count();
    card->abordTimesCount = st.columnInt(c++);
    card->goalTimes = st.columnInt(c++);
    card->playedTimes = st.columnInt(c++);
    return card;
}

// The binder keeps a reference, not a copy, so the text must outlive the query. Callers pass a
// parameter or local of their own and run the query within the same call.
db::Binder bindId(const std::string& playerID) {
    return [&playerID](db::Statement& st) { st.bind(1, playerID); };
}

// Binds the values in order and reads every row as a new card into `out` (the rows read so far
// stay on an error).
void collect(const char* purpose, const std::string& sql, const std::vector<std::string>& values,
             CardArray& out) {
    db::read(
        purpose, sql,
        [&values](db::Statement& st) {
            // Parameters are numbered from 1, unlike the columns of a row, which are numbered from
            // 0.
            int index = 1;
            for (const std::string& value : values) st.bind(index++, value);
        },
        [&out](const db::Statement& st) {
            out.push_back(readCard(st));
            return true;
        });
}

// An id the "t010" list can carry: no quote, backslash or control character could split the list
// or the wire line.
bool isListableId(const std::string& id) {
    if (id.empty()) return false;
    // Read as unsigned bytes: where char is signed, the bytes of a non-ASCII id would be negative,
    // fall below 0x20 and get the id rejected.
    for (unsigned char c : id) {
        if (c == '\'' || c == '"' || c == '\\' || c < 0x20 || c == 0x7f) return false;
    }
    return true;
}

// The rows of a colour above level 19 but for the excluded ids; `selection` is what is selected.
std::string substitutesByClassSql(const std::string& selection, size_t excludedCount) {
    // The class parameter comes first and the ids after it. `bindClassAndIds` binds by number in
    // that order, so a condition with a parameter of its own must be added in both places.
    std::string sql =
        "SELECT " + selection + " FROM card WHERE playerClass = @playerClass AND playerLevel > 19";
    if (excludedCount > 0) sql += " AND playerID NOT IN (" + CardDao::parameterList(excludedCount) + ")";
    return sql;
}

// The ids of the crew's members that name someone, in slot order; false when the text is not a
// line-up.
bool starterIds(const std::string& crew, std::vector<std::string>& ids) {
    if (!CardDao::readCrew(crew, ids)) return false;
    // Closing the gaps keeps the order but loses the slot numbers: a crew with only "1" = a and
    // "3" = b gives a, b. Code that needs the slot itself must use `readCrew`.
    ids.erase(std::remove(ids.begin(), ids.end(), std::string()), ids.end());
    return true;
}

// The first stored row of each of the ids (the one `getCardById` finds), made into a value by `make`
// from a row of `columns` (playerID first): a query per hundred ids rather than one per id.
template <typename T>
std::map<std::string, T> firstRowsOf(const char* purpose, const db::Columns& columns,
                                     const std::vector<std::string>& ids,
                                     const std::function<T(const db::Statement&)>& make) {
    // Bounds the number of parameters in one query: 250 ids would run as 0 to 99, 100 to 199 and
    // 200 to 249. No ids means no query and an empty map.
    constexpr size_t kIdsPerQuery = 100;
    std::map<std::string, std::pair<int64_t, T>> found;
    for (size_t start = 0; start < ids.size(); start += kIdsPerQuery) {
        const size_t end = std::min(ids.size(), start + kIdsPerQuery);
        // rowid is appended after the requested columns, which is why it is read back at index
        // `columns.count()`, and `make` still finds its own columns from 0 on.
        std::string sql = "SELECT " + columns.names() + ", rowid FROM card WHERE playerID IN (";
        for (size_t i = start; i < end; ++i) sql += i > start ? ",?" : "?";
        db::read(
            purpose, sql + ")",
            [&ids, start, end](db::Statement& st) {
                // Numbering restarts with each query: in the second batch, where start is 100,
                // ids[100] is bound to parameter 1.
                for (size_t i = start; i < end; ++i) st.bind(static_cast<int>(i - start + 1), ids[i]);
            },
            [&](const db::Statement& st) {
                // Rows come in the order of the index; the lowest rowid of an id is its first row.
                const int64_t rowid = st.columnInt64(columns.count());
                std::string id = st.columnText(0);
                auto known = found.find(id);
                if (known == found.end()) {
                    // `make` runs just for a row that is kept, so a later duplicate with a higher
                    // rowid costs no object. Rows arriving as 7, 3, 9 for one id make a value for
                    // 7, replace it at 3 and ignore 9.
                    found.emplace(std::move(id), std::make_pair(rowid, make(st)));
                } else if (rowid < known->second.first) {
                    known->second = std::make_pair(rowid, make(st));
                }
                return true;
            });
    }
    // The rowids were needed for the comparison alone; the values are moved out because `found`
    // ends here.
    std::map<std::string, T> first;
    for (auto& entry : found) first.emplace(entry.first, std::move(entry.second.second));
    return first;
}

// Holds `ids` by reference, so the list must live until the query has run. The class takes
// parameter 1 and the ids follow from 2, as `substitutesByClassSql` lays them out.
db::Binder bindClassAndIds(int playerClass, const std::vector<std::string>& ids) {
    return [playerClass, &ids](db::Statement& st) {
        st.bind(1, playerClass);
        int index = 2;
        for (const std::string& id : ids) st.bind(index++, id);
    };
}

}  // namespace

// For 3 this gives "@id1, @id2, @id3"; for 0 it gives an empty text, so callers here leave out the
// IN condition or return early when they have no ids.
std::string CardDao::parameterList(size_t n) {
    std::string list;
    for (size_t i = 0; i < n; ++i) {
        if (i) list += ", ";
        list += "@id" + std::to_string(i + 1);
    }
    return list;
}

std::string CardDao::replaceComment(std::string text) { return playerrow::replaceComment(std::move(text)); }

// One shared text, because `getCardsBySql` compares the start of the queries it receives with
// exactly this string.
const std::string& CardDao::selectCards() {
    static const std::string kSelect = cardColumns().selectFrom("card");
    return kSelect;
}

void CardDao::saveCard(const Card* card) {
    if (!card) return;
    // Insert text and parameter order both come from `cardColumns`, so the binds below must follow
    // that list.
    static const std::string kInsert = cardColumns().insertInto("card");
    bool saved = db::write("CardDao::saveCard", kInsert, [card](db::Statement& st) {
        playerrow::bind(st, 1, *card);
        // The player's values took parameters 1 to N, so the counters start at N + 1.
        int p = playerrow::columns().count() + 1;
        st.bind(p++, card->abordTimesCount);
        st.bind(p++, card->goalTimes);
        st.bind(p++, card->playedTimes);
    });
    // The flag is raised after a successful write; a failed insert leaves `status` as it was.
    if (saved) status["teamSizeStatus"] = true;
}

// Parameters are bound by their place in the text, with playerID last as number 14. A column
// inserted in the middle shifts the number of each one after it. The update reaches every row with
// that id, whereas `getCardById` returns just the first.
void CardDao::updateCard(const Card* card) {
    if (!card) return;
    db::write(
        "CardDao::updateCard",
        "UPDATE card SET playerLevel = @playerLevel, offense = @offense, defense = @defense, offenseQuality "
        "= "
        "@offenseQuality, defenseQuality = @defenseQuality, playerClass = @playerClass, position = "
        "@position, "
        "experience = @experience, sportLife = @sportLife, playerType = @playerType, abordTimesCount = "
        "@abordTimesCount, goalTimes = @goalTimes, playedTimes = @playedTimes WHERE playerID = @playerID ",
        [card](db::Statement& st) {
            st.bind(1, card->playerLevel);
            st.bind(2, card->offense);
            st.bind(3, card->defense);
            st.bind(4, card->offenseQuality);
            st.bind(5, card->defenseQuality);
            st.bind(6, card->playerClass);
            st.bind(7, card->position);
            st.bind(8, card->experience);
            st.bind(9, static_cast<double>(card->sportLife));
            st.bind(10, card->playerType);
            st.bind(11, card->abordTimesCount);
            st.bind(12, card->goalTimes);
            st.bind(13, card->playedTimes);
            st.bind(14, card->playerID);
        });
}

void CardDao::updateCardExperience(std::string playerID, int experience) {
    db::write("CardDao::updateCardExperience",
              "UPDATE card SET experience = @experience WHERE playerID = @playerID ",
              [&playerID, experience](db::Statement& st) {
                  st.bind(1, experience);
                  st.bind(2, playerID);
              });
}

// Works in two passes: the first reads and checks the whole list into `updates`, the second
// writes. This keeps a type error in a late element from leaving the earlier players already
// changed.
void CardDao::updateCardInfo(const Json::Value& list) {
    if (!list.isArray()) return;
    // The values are filled in by position below, so the order of these fields must match the
    // order of the `json` reads.
    struct Update {
        int level;
        int offense;
        int defense;
        int experience;
        std::string playerID;
        float sportLife;
    };
    std::vector<Update> updates;
    try {
        for (const Json::Value& item : list) {
            // The flag guards the lookups as well: once it is false, `&&` stops before `json::has`
            // or `item[key]` touches an element that is not an object or lacks a member.
            bool complete = item.isObject();
            for (const char* key : {"pl", "o", "d", "e", "pid", "sl"}) {
                complete = complete && json::has(item, key) && !item[key].isNull();
            }
            if (!complete) continue;
            updates.push_back({json::getInt(item, "pl"), json::getInt(item, "o"), json::getInt(item, "d"),
                               json::getInt(item, "e"), json::getString(item, "pid"),
                               json::getFloat(item, "sl")});
        }
    } catch (const json::TypeError& e) {
        // A value of the wrong type abandons the whole list: every element is read before a row changes.
        engine::logf(engine::LogLevel::Warn, "CardDao::updateCardInfo: %s", e.what());
        return;
    }
    // One write per player; the result is not looked at, so the loop carries on with the next
    // player after a failure. An id that occurs twice in the list ends with its later values.
    for (const Update& update : updates) {
        db::write("CardDao::updateCardInfo",
                  "UPDATE card SET playerLevel = @playerLevel, offense = @offense, defense = @defense, "
                  "experience "
                  "= @experience, sportLife = @sportLife WHERE playerID = @playerID ",
                  [&](db::Statement& st) {
                      st.bind(1, update.level);
                      st.bind(2, update.offense);
                      st.bind(3, update.defense);
                      st.bind(4, update.experience);
                      st.bind(5, static_cast<double>(update.sportLife));
                      st.bind(6, update.playerID);
                  });
    }
}

// The database does the adding, so no card has to be read first and a card object already in
// memory keeps its old count.
void CardDao::updateCardGoalTimes(std::string playerID) {
    db::write("CardDao::updateCardGoalTimes",
              "UPDATE card SET goalTimes = goalTimes + 1 WHERE playerID = @playerID ", bindId(playerID));
}

void CardDao::updateCardPlayedTimes(std::string playerID) {
    db::write("CardDao::updateCardPlayedTimes",
              "UPDATE card SET playedTimes = playedTimes + 1 WHERE playerID = @playerID ", bindId(playerID));
}

void CardDao::deleteCardById(const char* playerID) {
    if (!playerID) return;
    // `bindId` refers to a std::string, so the id needs a named copy that lives until the write
    // returns.
    std::string id(playerID);
    if (db::write("CardDao::deleteCardById", "delete from card where playerID = @playerID", bindId(id))) {
        status["teamSizeStatus"] = true;
    }
}

void CardDao::deleteAll() { db::write("CardDao::deleteAll", "delete from card"); }

void CardDao::signInFromTransferList(const TransferCard* offer) {
    if (!offer) return;
    // Takes over just the `PlayerValues` part of the offer; what else a `TransferCard` carries is
    // left behind. `saveCard` then does the insert and raises the status flag.
    const Card card(static_cast<const PlayerValues&>(*offer));
    saveCard(&card);
}

CardRef CardDao::getCardById(std::string playerID) {
    CardRef found;
    static const std::string kSelect = selectCards() + " WHERE playerID = @playerID";
    db::read("CardDao::getCardById", kSelect, bindId(playerID), [&found](const db::Statement& st) {
        found = readCard(st);
        // Returning false ends the reading after one row. Without a matching row this function is
        // not entered and `found` stays null.
        return false;
    });
    return found;
}

CardArray CardDao::getAllPlayer() {
    CardArray cards;
    static const std::string kSelect = selectCards() + kAllPlayerOrder;
    collect("CardDao::getAllPlayer", kSelect, {}, cards);
    return cards;
}

// On success `ids` holds exactly eleven texts, slot n at index n - 1, empty ones included. On
// failure it is empty, whatever it held before.
bool CardDao::readCrew(const std::string& crew, std::vector<std::string>& ids) {
    ids.clear();
    Json::Value root;
    if (!json::parse(crew, root) || !root.isObject()) return false;
    try {
        for (int slot = 1; slot <= 11; ++slot)
            ids.push_back(json::getString(root, std::to_string(slot).c_str()));
    } catch (const json::TypeError& e) {
        engine::logf(engine::LogLevel::Warn, "crew: unreadable line-up: %s", e.what());
        // The error can strike midway, for example at slot 5 with four ids already stored, so the
        // partial list is dropped.
        ids.clear();
        return false;
    }
    return true;
}

bool CardDao::isStartPlayer(std::string playerID, std::string crew) {
    std::vector<std::string> ids;
    // Empty slots are empty texts in `ids`, so an empty `playerID` would match one of them; it is
    // ruled out before the comparison.
    if (!readCrew(crew, ids) || playerID.empty()) return false;
    for (const std::string& id : ids) {
        if (id == playerID) return true;
    }
    return false;
}

// Filters the sorted full list, so the substitutes keep the order of `getAllPlayer`. An unreadable
// line-up names no starters, and the whole squad comes back.
CardArray CardDao::getSubstitutePlayer(std::string crew) {
    CardArray all = getAllPlayer();
    std::vector<std::string> ids;
    if (!readCrew(crew, ids)) return all;
    CardArray substitutes;
    for (CardRef& card : all) {
        bool starter = false;
        // Empty slots are skipped, or a card with an empty id would count as a starter.
        for (const std::string& id : ids) starter = starter || (!id.empty() && id == card->playerID);
        if (!starter) substitutes.push_back(std::move(card));
    }
    return substitutes;
}

// Fetches the rows together, then walks `ids` to restore slot order, since the map is sorted by
// id.
CardArray CardDao::getStartPlayer(std::string crew) {
    CardArray cards;
    std::vector<std::string> ids;
    if (!starterIds(crew, ids)) return cards;
    std::map<std::string, CardRef> first =
        firstRowsOf<CardRef>("CardDao::getStartPlayer", cardColumns(), ids, readCard);
    // An id named twice gets a card of its own again.
    for (const std::string& id : ids) {
        auto found = first.find(id);
        if (found == first.end()) continue;
        // A null reference in the map means that an earlier slot has taken this card. For the ids
        // a, b, a the third step finds null and reads the row again, so the two entries do not
        // share one object.
        if (found->second) {
            cards.push_back(std::move(found->second));
        } else if (CardRef again = getCardById(id)) {
            cards.push_back(std::move(again));
        }
    }
    return cards;
}

std::vector<std::string> CardDao::getStartCardName(std::string crew) {
    // Only the names, not whole cards.
    static const db::Columns kNameColumns{"playerID", "playerName"};
    std::vector<std::string> names;
    std::vector<std::string> ids;
    if (!starterIds(crew, ids)) return names;
    const std::map<std::string, std::string> first =
        firstRowsOf<std::string>("CardDao::getStartCardName", kNameColumns, ids,
                                 [](const db::Statement& st) { return st.columnText(1); });
    for (const std::string& id : ids) {
        auto found = first.find(id);
        // The name is copied, not moved, so an id named twice yields its name twice.
        if (found != first.end()) names.push_back(found->second);
    }
    return names;
}

std::vector<int> CardDao::getStartCardType(std::string crew) {
    return getStartCardType(getStartPlayer(std::move(crew)));
}

// Index 0 counts type 1. Cards of types 1, 3, 3, 4 give 1, 0, 2, 1; a type outside 1 to 4 is not
// counted, so the sum can be lower than the number of cards.
std::vector<int> CardDao::getStartCardType(const CardArray& starters) {
    std::vector<int> counts(4, 0);
    for (const CardRef& card : starters) {
        if (card->playerType >= 1 && card->playerType <= 4) ++counts[card->playerType - 1];
    }
    return counts;
}

int CardDao::getCardCount() { return db::count("CardDao::getCardCount", "SELECT COUNT(*) FROM card"); }

// Compares the caller's older copy with the row as stored now. From 300 to 450 at the same level
// returns -150; from 900 to 950 with a higher level returns 50. A caller thus reads the level
// change from the sign.
int CardDao::getCardAddExperience(const Card* before) {
    if (!before) return 0;
    CardRef stored = getCardById(before->playerID);
    if (!stored) return 0;
    // Widened first, because the difference of two ints can exceed the range of int.
    long long gain = static_cast<long long>(stored->experience) - before->experience;
    bool levelUp = stored->playerLevel > before->playerLevel;
    if (gain > INT32_MAX) gain = INT32_MAX;
    // The lower limit is -INT32_MAX rather than INT32_MIN, so that the negation below still fits
    // in an int.
    if (gain < -INT32_MAX) gain = -INT32_MAX;
    return static_cast<int>(levelUp ? gain : -gain);
}

CardArray CardDao::getCardsBySql(const std::string& sql, const std::vector<std::string>& values) {
    CardArray cards;
    // `readCard` takes columns by position, so a query with another select list would fill the
    // wrong fields. A text shorter than the prefix compares unequal too and is refused.
    if (sql.compare(0, selectCards().size(), selectCards()) != 0) {
        engine::log(engine::LogLevel::Error,
                    "CardDao::getCardsBySql: the query does not select the card columns");
        return cards;
    }
    collect("CardDao::getCardsBySql", sql, values, cards);
    return cards;
}

// Accepts quoted and bare ids in one list: "'a,b', c" gives a,b and c. Blanks around a bare id are
// dropped, while those inside quotes are kept. An empty or blank text gives no ids, but a quoted
// empty entry '' does give an empty id.
std::vector<std::string> CardDao::parseIdList(const std::string& text) {
    std::vector<std::string> ids;
    size_t i = 0;
    const size_t n = text.size();
    auto isBlank = [](char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; };
    while (i < n) {
        while (i < n && (isBlank(text[i]) || text[i] == ',')) ++i;
        if (i >= n) break;
        std::string id;
        if (text[i] == '\'') {
            // A quoted id ends at the quote that is followed by a comma (after blanks) or the end.
            size_t start = ++i;
            size_t end = std::string::npos;
            // Tests each quote by what follows it. In 'x'y','z' the quote before y is part of the
            // id, and the one before the comma closes it, giving x'y and z.
            for (size_t j = start; j < n; ++j) {
                if (text[j] != '\'') continue;
                size_t k = j + 1;
                while (k < n && isBlank(text[k])) ++k;
                if (k >= n || text[k] == ',') {
                    end = j;
                    break;
                }
            }
            if (end == std::string::npos) end = n;  // unterminated: the rest is the id
            id = text.substr(start, end - start);
            // Steps past the closing quote. For an unterminated id this becomes n + 1, which still
            // ends the outer loop because the test is `i < n`.
            i = end + 1;
        } else {
            size_t end = text.find(',', i);
            if (end == std::string::npos) end = n;
            id = text.substr(i, end - i);
            while (!id.empty() && isBlank(id.back())) id.pop_back();
            // Left on the comma, which the skipping step at the top of the loop consumes.
            i = end;
        }
        ids.push_back(id);
    }
    return ids;
}

int CardDao::getSubstitutePlayerAndClzCount(std::string excluded, int playerClass) {
    std::vector<std::string> ids = parseIdList(excluded);
    // Shares its conditions with `getSubstitutePlayerAndClz`, so the count and the list follow the
    // same rule.
    return db::count("CardDao::getSubstitutePlayerAndClzCount", substitutesByClassSql("COUNT(*)", ids.size()),
                     bindClassAndIds(playerClass, ids));
}

CardArray CardDao::getSubstitutePlayerAndClz(std::string excluded, int playerClass) {
    std::vector<std::string> ids = parseIdList(excluded);
    CardArray cards;
    // Reads directly rather than through `collect`, which binds texts alone, while the class must
    // be bound as a number.
    db::read("CardDao::getSubstitutePlayerAndClz",
             substitutesByClassSql(cardColumns().names(), ids.size()) + kAllPlayerOrder,
             bindClassAndIds(playerClass, ids), [&cards](const db::Statement& st) {
                 cards.push_back(readCard(st));
                 return true;
             });
    return cards;
}

// The crew is read just when the pool is empty, so a changed line-up shows up at the next refill.
// With eleven listable starters, five calls use up ten; the sixth takes the last one, refills for
// its second draw and so spans two cycles.
std::string CardDao::getCardsUpdate() {
    std::vector<std::string> drawn;
    for (int draw = 0; draw < 2; ++draw) {
        if (waitList.empty()) {
            std::vector<std::string> ids;
            if (readCrew(ConfigDao::getStringForKey("crew"), ids)) {
                for (const std::string& id : ids) {
                    if (isListableId(id)) waitList.push_back(id);
                }
            }
            // Cleared together with the refill, so that `getList` covers the current cycle alone.
            getList.clear();
        }
        if (waitList.empty()) break;  // no starter to draw: never divide by an empty pool
        size_t pick = static_cast<size_t>(Random::lrand48()) % waitList.size();
        drawn.push_back(waitList[pick]);
        getList.push_back(waitList[pick]);
        // Removing the entry from the pool is what prevents it from being drawn again before the
        // refill.
        waitList.erase(waitList.begin() + static_cast<long>(pick));
    }
    if (drawn.empty()) return "[]";
    // The ids are joined without escaping, which works because `isListableId` filtered them on
    // entry to the pool. Drawing a and b gives ['a','b'].
    std::string result = "['";
    for (size_t i = 0; i < drawn.size(); ++i) {
        if (i) result += "','";
        result += drawn[i];
    }
    return result + "']";
}

// Builds the text piece by piece, and each early return or exception leaves what is finished so
// far: greeting and nickname, then the club level, then a remark about one starter.
std::string CardDao::getClubInfoTips() {
    std::string text;
    try {
        int hour = Global::getTime()->tm_hour;
        // The tests run from late to early, so their order matters: 19 to 23 and 0 to 5 share the
        // evening greeting, and 6 to 11 falls through to the morning one.
        if (hour >= 19) {
            text = "晚上好";
        } else if (hour >= 15) {
            text = "下午好";
        } else if (hour >= 12) {
            text = "中午好";
        } else if (hour < 6) {
            text = "晚上好";
        } else {
            text = "早上好";
        }
        text += json::getString(clubInfo, "nickName");
        text += "，俱乐部现在处于" + Config::getGameLevel(json::getInt(clubInfo, "gameLevel"));

        std::vector<std::string> crew;
        if (!readCrew(ConfigDao::getStringForKey("crew"), crew)) return text;
        std::vector<std::string> ids;
        for (const std::string& id : crew) {
            // Only named slots are kept, so the number of parameters in the query equals the
            // number of ids bound.
            if (!id.empty()) ids.push_back(id);
        }
        Random::srand48(static_cast<long>(engine::Clock::nowMicros() % 1000000));
        if (ids.empty()) return text;
        CardArray cards;
        // Selects starters in one of two career ranges, 0.4 to 0.8 or from 1.2 up. The numbered
        // parameters and `ids` run in the same order.
        collect("CardDao::getClubInfoTips",
                selectCards() + " WHERE playerID IN (" + parameterList(ids.size()) +
                    ") AND ((sportLife >= 0.4 AND sportLife <= 0.8) OR sportLife >= 1.2) ORDER BY "
                    "playerClass DESC, "
                    "position, sportLife, ( offense + defense ) DESC, rowid",
                ids, cards);
        if (!cards.empty()) {
            // The remainder needs a list that is not empty, hence the check above; with no
            // matching starter the greeting ends after the club level.
            size_t r = static_cast<size_t>(Random::lrand48()) % cards.size();
            const Card* chosen = cards[r].get();
            // One comparison is enough to choose the word, since the query let through nothing
            // between the two ranges.
            text += "，先发队员中" + chosen->playerName + "处于" +
                    (chosen->sportLife >= 1.2f ? "衰退期" : "黄金期");
        }
    } catch (const std::exception& e) {
        engine::logf(engine::LogLevel::Warn, "greeting: %s", e.what());
    }
    return text;
}
