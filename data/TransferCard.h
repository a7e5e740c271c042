#pragma once
// A player offered by scouting or the transfer list: one row of table transferCard, the player's
// values plus the moment the offer expires.
//
// Offers are reference counted and owned through `TransferCardRef`, as cards are: the store hands
// out new offers held only by the returned references, lists hold one reference per offer
// (`TransferCardArray`), and a screen that shows an offer of a list keeps a reference of its own.
#include <vector>

#include "data/PlayerValues.h"
#include "platform/engine/Ref.h"

class TransferCard : public engine::Ref, public PlayerValues {
public:
    TransferCard() = default;
    ~TransferCard() override = default;

    int ttl = 0;  // the moment the offer expires, seconds since 1970
};

using TransferCardRef = engine::RefPtr<TransferCard>;
// A list of offers; each entry holds one reference, released with the list.
using TransferCardArray = std::vector<TransferCardRef>;
