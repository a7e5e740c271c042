/*
 * Looks up card templates in the preset database and compares them with direct queries on the same
 * file, so the expected name follows the data instead of being written here.
 */
#include "data/CardTemplateDao.h"

#include "tests/support/Fixture.h"

namespace {

class CardTemplateDaoTest : public testsupport::DbTest {};

TEST_F(CardTemplateDaoTest, TemplatesOfTheShippedPreset) {
    std::optional<CardTemplate> found = CardTemplateDao::getCardTemplateById(1001);
    ASSERT_TRUE(found);
    EXPECT_EQ(found->id, 1001);
    EXPECT_EQ(found->name,
              rawQuery("SELECT name FROM cardtemplate WHERE CARD_ID = 1001", "preset.sqlite").at(0));
    EXPECT_FALSE(found->comment.empty());
    EXPECT_EQ(CardTemplateDao::getCardNameById(1001), found->name);
}

TEST_F(CardTemplateDaoTest, MissingTemplateGivesNullAndAnEmptyName) {
    EXPECT_FALSE(CardTemplateDao::getCardTemplateById(-1));
    EXPECT_FALSE(CardTemplateDao::getCardTemplateById(999999));
    EXPECT_EQ(CardTemplateDao::getCardNameById(999999), "");
    // An unknown id is an ordinary answer, not an error, so nothing may be logged for it.
    EXPECT_TRUE(logs.empty());
}

TEST_F(CardTemplateDaoTest, DescriptionKeepsItsLineBreakMarks) {
    std::vector<std::string> withBreak =
        rawQuery("SELECT CARD_ID FROM cardtemplate WHERE comment LIKE '%<br/>%' LIMIT 1", "preset.sqlite");
    // The next step indexes the first row, so the test has to stop here if the preset holds no
    // comment with a mark.
    ASSERT_EQ(withBreak.size(), 1u);
    std::optional<CardTemplate> found = CardTemplateDao::getCardTemplateById(std::stoi(withBreak[0]));
    ASSERT_TRUE(found);
    EXPECT_NE(found->comment.find("<br/>"), std::string::npos);
}

}  // namespace
