#pragma once
// Lookups of the preset player templates, read once per preset connection and answered from memory.
// Templates come back as values; a preset that cannot be read gives none.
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
    // The templates numbered from `first` to `last` (both included) by number.
    static std::map<int, CardTemplate> getCardTemplatesBetween(int first, int last);
};
