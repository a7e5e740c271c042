#pragma once
// Lookups of the preset player templates. Templates come back as values.
#include <map>
#include <optional>
#include <string>

#include "data/CardTemplate.h"

class CardTemplateDao {
public:
    // The template of that number, or none.
    static std::optional<CardTemplate> getCardTemplateById(int id);
    // The template's name, or an empty text.
    static std::string getCardNameById(int id);
    // The templates numbered from `first` to `last` (both included) by number, read in one query
    // (those read before a failure on one).
    static std::map<int, CardTemplate> getCardTemplatesBetween(int first, int last);
};
