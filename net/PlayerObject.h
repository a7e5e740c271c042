#pragma once
// The player object of the replies: the short-key JSON object that describes one player ("pid",
// "prid", "pn", "pc", "pl", "o", "d", "oq", "dq", "c", "p", "e", "a", "sl", "pt", "atc", "gc", "pts",
// "ttl"). "pid", "prid", "pn" and "pc" are texts, the others numbers; a missing member reads as 0 or
// an empty text, and a member of the other JSON type throws `json::TypeError` (the strict getters).
//
// Name rule: "prid" holds the preset template number as decimal text (its leading digits; none give
// 0). When it is not 0 the name and description are the template's (both empty when the preset has
// no such template) and "pn" and "pc" are ignored; when it is 0 they are "pn" and "pc".
//
// The fill functions only write the record in memory, so an object that throws halfway leaves
// nothing stored.
#include <json/json.h>

#include <map>
#include <string>

#include "data/Card.h"
#include "data/CardTemplate.h"
#include "data/TransferCard.h"

namespace playerobject {

// The preset templates a list of player objects names, read in one query (a reply with many players
// looks its names up once, not once a player). Elements that are not player objects, or whose
// "prid" is not a text, are passed over here: their own fill reports them.
class TemplateNames {
public:
    explicit TemplateNames(const Json::Value& players);
    // The template of that number, or null when the preset has none.
    const CardTemplate* find(int id) const;

private:
    std::map<int, CardTemplate> templates_;
};

// True for an object whose "pid" is a text that is not empty: only such a player is stored, looked up
// or offered (an id missing, of another type or empty names no one).
bool hasId(const Json::Value& player);
// The template number of "prid" (0 for none or no digits).
int realId(const Json::Value& player);
// The numbers of a card: level, attack, defence, qualities, colour, position, experience, head image,
// career value, type and the three counters.
void fillValues(const Json::Value& player, Card& card);
// Every card field of the object, the name rule included (its template looked up in `names` when
// given, else read from the preset).
void fillCard(const Json::Value& player, Card& card, const TemplateNames* names = nullptr);
// Every offer field of the object but `ttl`, which each reply sets its own way.
void fillOffer(const Json::Value& player, TransferCard& offer, const TemplateNames* names = nullptr);

}  // namespace playerobject
