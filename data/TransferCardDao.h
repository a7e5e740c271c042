#pragma once
// Transfer offers (table transferCard): players found by scouting or listed by the server, kept
// until they are signed, removed or the list is replaced. Expired offers stay in the table; the
// lists of offers still open leave them out. Records returned are new objects owned by the caller.
#include <string>
#include <vector>

#include "data/TransferCard.h"

class TransferCardDao {
public:
    static void saveTransferCard(TransferCard* offer);
    // The first offer of that id, expired or not, or null.
    static TransferCard* getTransferCardById(std::string playerID);
    static void deleteTransferCardById(std::string playerID);
    static void deleteAll();
    // Offers expiring after now: the one expiring first first, the weaker first among equals.
    static std::vector<TransferCard*> getAllCards();
    static int getCardsCount();
    // The eleven offers stored last, expired or not, highest colour first.
    static std::vector<TransferCard*> getLast11Cards();
    // Every "<br/>" replaced by a line feed.
    static std::string replaceComment(std::string text);
};
