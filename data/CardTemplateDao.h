#pragma once
// Lookups of the preset player templates. Templates come back as values.
#include <optional>
#include <string>

#include "data/CardTemplate.h"

class CardTemplateDao {
public:
    // The template of that number, or none.
    static std::optional<CardTemplate> getCardTemplateById(int id);
    // The template's name, or an empty text.
    static std::string getCardNameById(int id);
};
