#pragma once
// The club's players (table card) and the questions the screens ask about the squad. The starting
// eleven is the config text "crew": a JSON object whose members "1" to "11" hold the starters'
// `playerID` texts in slot order, forwards first and the goalkeeper at "11".
//
// Cards returned are new objects owned by the caller (reference count one, not autoreleased):
// release each with `release()`.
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

    // Writes. `saveCard` and `deleteCardById` raise `status` "teamSizeStatus" once they have run.
    static void saveCard(Card* card);
    // Every column but the name, template number, head image and comment, by `playerID`.
    static void updateCard(Card* card);
    static void updateCardExperience(std::string playerID, int experience);
    // Each element with all of "pl", "o", "d", "e", "pid" and "sl" sets level, attack, defence,
    // experience and career value of its player; others are skipped.
    static void updateCardInfo(const Json::Value& list);
    static void updateCardGoalTimes(std::string playerID);
    static void updateCardPlayedTimes(std::string playerID);
    static void deleteCardById(const char* playerID);
    static void deleteAll();
    // Saves a signed transfer offer as a new card with the three counters at 0.
    static void signInFromTransferList(TransferCard* offer);
    // Every "<br/>" replaced by a line feed.
    static std::string replaceComment(std::string text);

    // Reads.
    static Card* getCardById(std::string playerID);
    // Every player: by position, then higher colour, then higher attack plus defence.
    static std::vector<Card*> getAllPlayer();
    // `getAllPlayer` without the starters of the crew text.
    static std::vector<Card*> getSubstitutePlayer(std::string crew);
    // The starters' cards in slot order; ids without a card are skipped.
    static std::vector<Card*> getStartPlayer(std::string crew);
    static bool isStartPlayer(std::string playerID, std::string crew);
    static std::vector<std::string> getStartCardName(std::string crew);
    // Starters of playerType 1, 2, 3 and 4 (four counts).
    static std::vector<int> getStartCardType(std::string crew);
    static int getCardCount();
    // Experience gained since `before` was read: positive when the level rose, else negated;
    // 0 when the player's row is gone.
    static int getCardAddExperience(Card* before);
    // Runs a SELECT of whole card rows written in the code (never built from data); `values` are
    // bound to its parameters in order. Use `parameterList` for a list of ids.
    static std::vector<Card*> getCardsBySql(const std::string& sql,
                                            const std::vector<std::string>& values = {});
    // Players of that colour, above level 19, none of the excluded ids, in `getAllPlayer` order.
    // `excluded` is the list "'id','id',..." (an empty text excludes nothing); every id is bound.
    static int getSubstitutePlayerAndClzCount(std::string excluded, int playerClass);
    static std::vector<Card*> getSubstitutePlayerAndClz(std::string excluded, int playerClass);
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
