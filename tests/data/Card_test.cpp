/*
 * Drives the card rules through tables of inputs and expected results: what sportLife does to the
 * phase text, progress image, colours and ability numbers, and which texts, colours and images the
 * class, position and type codes select. The sportLife cases build a card with cardOf and ask it
 * for derived values, while the code tables set a single field on a default card. Where a transfer
 * offer answers the same question, it gets the same code and must agree with the card.
 */
#include "data/Card.h"

#include <gtest/gtest.h>

#include "data/TransferCard.h"

namespace {

Card cardOf(float sportLife, int offense = 50, int defense = 50, int position = 1) {
    Card c;
    c.sportLife = sportLife;
    c.offense = offense;
    c.defense = defense;
    c.position = position;
    return c;
}

TEST(CardRulesTest, PhaseBandsAtTheirSinglePrecisionEdges) {
    struct Case {
        float sportLife;
        const char* text;
        const char* png;
    };
    // Each phase is tried near both of its ends. Precision matters there: 0.4f is about
    // 0.400000006, slightly above the double 0.4, so comparing it with <= 0.4 in double precision
    // would push it from 成长期 into 黄金期.
    const Case cases[] = {
        {0.0f, "新人期", "progress_bar_gray.png"},    {0.09f, "新人期", "progress_bar_gray.png"},
        {0.1f, "成长期", "progress_bar_green.png"},   {0.4f, "成长期", "progress_bar_green.png"},
        {0.41f, "黄金期", "progress_bar_yellow.png"}, {0.8f, "黄金期", "progress_bar_yellow.png"},
        {0.81f, "成熟期", "progress_bar_gray.png"},   {1.2f, "成熟期", "progress_bar_gray.png"},
        {1.21f, "衰退期", "progress_bar_red.png"},    {3.0f, "衰退期", "progress_bar_red.png"},
    };
    for (const auto& c : cases) {
        Card card = cardOf(c.sportLife);
        EXPECT_EQ(card.getSportLifeString(), c.text) << c.sportLife;
        EXPECT_EQ(card.getAbilityProgressPng(), c.png) << c.sportLife;
    }
}

TEST(CardRulesTest, BonusPenaltyAndStrengthFactor) {
    struct Case {
        float sportLife;
        const char* text;
        int add;
        int buffered;
    };
    // With an ability of 50, sportLife 0.3 adds a tenth (5) and 0.5 a fifth (10); 0.05 and 1.0
    // change nothing and give an empty text, not a zero. Losses round differently in the two
    // results: at 1.4 getAbilityAdd reports -4 but lifeBuffer returns 45, so neither can be worked
    // out from the other.
    const Case cases[] = {
        {0.05f, "", 0, 50},    {0.3f, "＋5", 5, 55},  {0.5f, "＋10", 10, 60},  {1.0f, "", 0, 50},
        {1.4f, "－4", -4, 45}, {1.6f, "－9", -9, 40}, {2.0f, "－10", -10, 40}, {5.0f, "－10", -10, 40},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.sportLife);
        // Offence and defence differ so that a mix-up shows: at 0.5 argument 1 must give a fifth
        // of 50, which is 10, and not a fifth of 20, which is 4.
        Card card = cardOf(c.sportLife, 50, 20);
        EXPECT_EQ(card.getAbilityString(1), c.text);
        EXPECT_EQ(card.getAbilityAdd(1), c.add);
        EXPECT_EQ(card.lifeBuffer(50), c.buffered);
    }
    EXPECT_EQ(cardOf(0.5f, 50, 20).getAbilityAdd(2), 4);  // the defence
    EXPECT_EQ(cardOf(0.5f, 50, 20).getAbilityString(2), "＋4");
    // Absurd server values saturate instead of overflowing.
    EXPECT_EQ(cardOf(0.5f).lifeBuffer(2147483647), 2147483647);
}

TEST(CardRulesTest, OutOfPositionCountsFourFifths) {
    // The phase bonus comes before the position factor: offence 50 becomes 60, then 60 x 0.8 = 48
    // away from position 1.
    Card card = cardOf(0.5f, 50, 30, 1);
    EXPECT_EQ(card.getOffense(1), 60);
    EXPECT_EQ(card.getOffense(3), 48);
    EXPECT_EQ(card.getDefense(1), 36);
    EXPECT_EQ(card.getDefense(4), 28);  // trunc(36 x 0.8)
}

TEST(CardRulesTest, PhaseColoursOfBothSchemes) {
    struct Case {
        float sportLife;
        engine::Color3B scheme1, other;
    };
    // The schemes part at 0.6, yellow against green, and at 1.5, grey against red.
    const Case cases[] = {
        {0.0f, {255, 255, 255}, {255, 255, 255}}, {0.2f, {0, 255, 0}, {0, 255, 0}},
        {0.6f, {255, 255, 0}, {0, 255, 0}},       {1.0f, {255, 255, 255}, {255, 255, 255}},
        {1.5f, {180, 180, 180}, {255, 0, 0}},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(cardOf(c.sportLife).getSportLifeColor(1), c.scheme1) << c.sportLife;
        EXPECT_EQ(cardOf(c.sportLife).getSportLifeColor(2), c.other) << c.sportLife;
    }
}

TEST(CardRulesTest, ClassColoursAndImages) {
    struct Case {
        int clz;
        engine::Color3B colour;
        const char *headBg, *border, *cardBg;
    };
    // Codes outside 1 to 5, here 0 and 9, get the results of class 1. Class 2 shares
    // card_green.jpg with class 1, so the card background alone does not tell the class.
    const Case cases[] = {
        {1, {255, 255, 255}, "backg_w.png", "pborder_w.png", "card_green.jpg"},
        {2, {0, 255, 0}, "backg_g.png", "pborder_g.png", "card_green.jpg"},
        {3, {0, 132, 152}, "backg_b.png", "pborder_b.png", "card_blue.jpg"},
        {4, {136, 0, 152}, "backg_p.png", "pborder_p.png", "card_purple.jpg"},
        {5, {152, 54, 0}, "backg_o.png", "pborder_o.png", "card_orange.jpg"},
        {0, {255, 255, 255}, "backg_w.png", "pborder_w.png", "card_green.jpg"},
        {9, {255, 255, 255}, "backg_w.png", "pborder_w.png", "card_green.jpg"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.clz);
        Card card;
        card.playerClass = c.clz;
        EXPECT_EQ(card.getCardColor3B(), c.colour);
        EXPECT_EQ(card.getCardColor(), engine::Color4B(c.colour.r, c.colour.g, c.colour.b, 255));
        EXPECT_EQ(card.getHeadBgImage(), c.headBg);
        EXPECT_EQ(card.getHeadBorderImage(), c.border);
        EXPECT_EQ(card.getCardBg(), c.cardBg);
        TransferCard offer;
        offer.playerClass = c.clz;
        EXPECT_EQ(offer.getCardColor3B(), c.colour);
        EXPECT_EQ(offer.getCardColor(), card.getCardColor());
    }
}

TEST(CardRulesTest, PositionAndTypeTexts) {
    const std::pair<int, const char*> positions[] = {{1, "前锋"}, {2, "中场"}, {3, "后卫"},
                                                     {4, "门将"}, {0, "前锋"}, {7, "前锋"}};
    for (const auto& p : positions) {
        Card card;
        card.position = p.first;
        EXPECT_EQ(card.getPosition(), p.second);
        TransferCard offer;
        offer.position = p.first;
        EXPECT_EQ(offer.getPosition(), p.second);
    }
    struct TypeCase {
        int type;
        const char *text, *shortText;
    };
    // Type 0 falls back to the last entry, 4, whereas unknown positions and classes fall back to
    // the first.
    const TypeCase types[] = {{1, "力量型", "力"},
                              {2, "速度型", "速"},
                              {3, "技术型", "技"},
                              {4, "全能型", "全"},
                              {0, "全能型", "全"}};
    for (const auto& t : types) {
        Card card;
        card.playerType = t.type;
        EXPECT_EQ(card.getTypeString(), t.text);
        EXPECT_EQ(card.getTypeShortString(), t.shortText);
        TransferCard offer;
        offer.playerType = t.type;
        EXPECT_EQ(offer.getTypeString(), t.text);
    }
}

}  // namespace
