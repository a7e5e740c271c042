#include "data/CardTemplateDao.h"

#include <memory>

#include "data/Dao.h"

CardTemplate* CardTemplateDao::getCardTemplateById(int id) {
    CardTemplate* found = nullptr;
    db::read(
        "CardTemplateDao::getCardTemplateById", "SELECT * FROM cardtemplate WHERE CARD_ID = @CARD_ID",
        [id](db::Statement& st) { st.bind(1, id); },
        [&found, id](const db::Statement& st) {
            found = new CardTemplate();
            found->id = id;
            found->name = st.columnText(1);
            found->comment = st.columnText(2);
            return false;
        },
        true);
    return found;
}

std::string CardTemplateDao::getCardNameById(int id) {
    std::unique_ptr<CardTemplate> found(getCardTemplateById(id));
    return found ? found->name : std::string();
}
