#include "data/CardTemplateDao.h"

#include <memory>

#include "data/KompexSQLiteManage.h"

CardTemplate* CardTemplateDao::getCardTemplateById(int id) {
    try {
        auto st = db::presetStatement();
        st->prepare("SELECT * FROM cardtemplate WHERE CARD_ID = @CARD_ID");
        st->bind(1, id);
        if (!st->step()) return nullptr;
        CardTemplate* found = new CardTemplate();
        found->id = id;
        found->name = st->columnText(1);
        found->comment = st->columnText(2);
        return found;
    } catch (const std::exception& e) {
        db::logError("CardTemplateDao::getCardTemplateById", e);
        return nullptr;
    }
}

std::string CardTemplateDao::getCardNameById(int id) {
    std::unique_ptr<CardTemplate> found(getCardTemplateById(id));
    return found ? found->name : std::string();
}
