#include "data/CardTemplateDao.h"

#include <utility>

#include "data/Columns.h"
#include "data/Dao.h"

namespace {

// The columns of a template row, as `readTemplate` reads them.
const db::Columns& templateColumns() {
    static const db::Columns kColumns{"CARD_ID", "name", "comment"};
    return kColumns;
}

CardTemplate readTemplate(const db::Statement& st) {
    CardTemplate t;
    t.id = st.columnInt(0);
    t.name = st.columnText(1);
    t.comment = st.columnText(2);
    return t;
}

}  // namespace

std::optional<CardTemplate> CardTemplateDao::getCardTemplateById(int id) {
    std::optional<CardTemplate> found;
    db::read(
        "CardTemplateDao::getCardTemplateById",
        templateColumns().selectFrom("cardtemplate WHERE CARD_ID = @CARD_ID"),
        [id](db::Statement& st) { st.bind(1, id); },
        [&found](const db::Statement& st) {
            found = readTemplate(st);
            return false;
        },
        true);
    return found;
}

std::string CardTemplateDao::getCardNameById(int id) {
    std::optional<CardTemplate> found = getCardTemplateById(id);
    return found ? found->name : std::string();
}

std::map<int, CardTemplate> CardTemplateDao::getCardTemplatesBetween(int first, int last) {
    std::map<int, CardTemplate> found;
    db::read(
        "CardTemplateDao::getCardTemplatesBetween",
        templateColumns().selectFrom("cardtemplate WHERE CARD_ID BETWEEN @first AND @last"),
        [first, last](db::Statement& st) {
            st.bind(1, first);
            st.bind(2, last);
        },
        [&found](const db::Statement& st) {
            CardTemplate entry = readTemplate(st);
            found[entry.id] = std::move(entry);
            return true;
        },
        true);
    return found;
}
