/*
 * Answers template lookups from memory: the first request reads the whole table into a map sorted
 * by number, and the lookups by id, name or range all search that map. If the rows cannot be read,
 * they return empty results.
 */
#include "data/CardTemplateDao.h"

#include <utility>

#include "data/Columns.h"
#include "data/Dao.h"
#include "data/PresetRows.h"

namespace {

// The columns of a template row, as `readTemplate` reads them.
const db::Columns& templateColumns() {
    // `readTemplate` reads by position, so a change of order here must be made there too.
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

// Every template by number, read once per preset connection; null when they cannot be read.
const std::map<int, CardTemplate>* allTemplates() {
    static db::PresetRows<std::map<int, CardTemplate>> templates([](std::map<int, CardTemplate>& rows) {
        return db::read(
            "CardTemplateDao: reading the templates", templateColumns().selectFrom("cardtemplate"), nullptr,
            [&rows](const db::Statement& st) {
                CardTemplate entry = readTemplate(st);
                // Should a number occur twice, the row read last replaces the earlier one.
                rows[entry.id] = std::move(entry);
                return true;
            },
            true);
    });
    return templates.get();
}

}  // namespace

std::optional<CardTemplate> CardTemplateDao::getCardTemplateById(int id) {
    const std::map<int, CardTemplate>* all = allTemplates();
    if (!all) return std::nullopt;
    auto found = all->find(id);
    if (found == all->end()) return std::nullopt;
    // Returns a copy, so callers hold nothing that points into the cached map.
    return found->second;
}

std::string CardTemplateDao::getCardNameById(int id) {
    std::optional<CardTemplate> found = getCardTemplateById(id);
    return found ? found->name : std::string();
}

std::map<int, CardTemplate> CardTemplateDao::getCardTemplatesBetween(int first, int last) {
    const std::map<int, CardTemplate>* all = allTemplates();
    // A reversed range must stop here, because its two iterators could be in the wrong order for
    // the copy below.
    if (!all || first > last) return {};
    // Both ends are included: 3 to 5 copies templates 3, 4 and 5, as far as they exist.
    return std::map<int, CardTemplate>(all->lower_bound(first), all->upper_bound(last));
}
