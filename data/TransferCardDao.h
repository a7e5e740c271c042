#pragma once
// Transfer offers (table transferCard): players found by scouting or listed by the server, kept
// until they are signed, removed or the list is replaced. Expired offers stay in the table; the
// lists of offers still open leave them out.
//
// Offers come back as new objects held only by the returned references (`TransferCardRef`,
// `TransferCardArray`); nothing is released by hand. Database errors are logged and dropped: a
// getter returns what it has read so far, a write does not happen.
#include <string>

#include "data/TransferCard.h"

class TransferCardDao {
public:
    // Stores the offer (a borrowed pointer; null does nothing).
    static void saveTransferCard(const TransferCard* offer);
    // The first offer of that id, expired or not, or null.
    static TransferCardRef getTransferCardById(std::string playerID);
    static void deleteTransferCardById(std::string playerID);
    static void deleteAll();
    // Offers expiring after now: the one expiring first first, the weaker first among equals.
    static TransferCardArray getAllCards();
    static int getCardsCount();
    // The eleven offers stored last, expired or not, highest colour first.
    static TransferCardArray getLast11Cards();
    // Every "<br/>" replaced by a line feed.
    static std::string replaceComment(std::string text);
};
