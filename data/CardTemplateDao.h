#pragma once
// Lookups of the preset player templates.
#include <string>

#include "data/CardTemplate.h"

class CardTemplateDao {
public:
    // The template of that number as a new record owned by the caller, or null.
    static CardTemplate* getCardTemplateById(int id);
    // The template's name, or an empty text.
    static std::string getCardNameById(int id);
};
