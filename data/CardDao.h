#pragma once
// The club's players (table card) and the questions the screens ask about the squad. The starting
// eleven is the config text "crew": a JSON object whose members "1" to "11" hold the starters'
// `playerID` texts in slot order, forwards first and the goalkeeper at "11".
//
// Cards come back as new objects held only by the returned references (`CardRef`, `CardArray`):
// they live while the caller (or whoever it hands them to) keeps a reference, and nothing is
// released by hand. Database errors are logged and dropped: a getter returns what it has read so far
// (null, a shorter list), a write does not happen.
#include <json/json.h>

#include <string>
#include <vector>

#include "data/Card.h"
#include "data/TransferCard.h"

class CardDao {
public:
    // Starter ids not yet drawn in the current cycle of `getCardsUpdate`, and those already drawn.
    static std::vector<std::string> waitList;
    static std::vector<std::string> getList;

    // Writes take the record they store as a borrowed pointer (null does nothing). `saveCard` and
    // `deleteCardById` raise `status` "teamSizeStatus" once they have run.
    static void saveCard(const Card* card);
    // Every column but the name, template number, head image and comment, by `playerID`.
    static void updateCard(const Card* card);
    static void updateCardExperience(std::string playerID, int experience);
    // Each element with all of "pl", "o", "d", "e", "pid" and "sl" sets level, attack, defence,
    // experience and career value of its player; others are skipped. A member of the wrong type
    // changes no row at all.
    static void updateCardInfo(const Json::Value& list);
    static void updateCardGoalTimes(std::string playerID);
    static void updateCardPlayedTimes(std::string playerID);
    static void deleteCardById(const char* playerID);
    static void deleteAll();
    // Saves a signed transfer offer as a new card of the offer's player values, the three counters
    // at 0.
    static void signInFromTransferList(const TransferCard* offer);
    // Every "<br/>" replaced by a line feed.
    static std::string replaceComment(std::string text);

    // Reads. The first card of that id, or null.
    static CardRef getCardById(std::string playerID);
    // Every player: by position, then higher colour, then higher attack plus defence.
    static CardArray getAllPlayer();
    // `getAllPlayer` without the starters of the crew text.
    static CardArray getSubstitutePlayer(std::string crew);
    // The starters' cards in slot order; ids without a card are skipped.
    static CardArray getStartPlayer(std::string crew);
    static bool isStartPlayer(std::string playerID, std::string crew);
    static std::vector<std::string> getStartCardName(std::string crew);
    // Starters of playerType 1, 2, 3 and 4 (four counts).
    static std::vector<int> getStartCardType(std::string crew);
    // The same counts of starters already read.
    static std::vector<int> getStartCardType(const CardArray& starters);
    static int getCardCount();
    // Experience gained since `before` was read: positive when the level rose, else negated;
    // 0 when the player's row is gone.
    static int getCardAddExperience(const Card* before);
    // "SELECT <every card column> FROM card": the start of every query of whole card rows.
    static const std::string& selectCards();
    // Runs a query of card rows written in the code (never built from data) that starts with
    // `selectCards()`, followed by its conditions and order; `values` are bound to its parameters in
    // order. Use `parameterList` for a list of ids. A query that does not start so reads nothing.
    static CardArray getCardsBySql(const std::string& sql, const std::vector<std::string>& values = {});
    // Players of that colour, above level 19, none of the excluded ids, in `getAllPlayer` order.
    // `excluded` is the list "'id','id',..." (an empty text excludes nothing); every id is bound.
    static int getSubstitutePlayerAndClzCount(std::string excluded, int playerClass);
    static CardArray getSubstitutePlayerAndClz(std::string excluded, int playerClass);
    // The "t010" body naming two starters, "['id','id']", drawn from a pool cycling through the
    // starting eleven; "[]" when no starter can be named.
    static std::string getCardsUpdate();
    // The secretary's greeting on the home tab.
    static std::string getClubInfoTips();

    // The ids of the crew members "1" to "11" (empty texts for missing members); false when the
    // text is not a readable line-up.
    static bool readCrew(const std::string& crew, std::vector<std::string>& ids);
    // The ids of a list "'a','b'" (quotes optional); an id may hold commas and quotes.
    static std::vector<std::string> parseIdList(const std::string& text);
    // "@id1, @id2, ..." for n bound parameters.
    static std::string parameterList(size_t n);
};
