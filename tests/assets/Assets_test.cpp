// The shipped art: every sprite sheet the game loads parses and points at a readable atlas, and every
// picture file, sprite frame, bitmap font and particle definition the screens name is found, so no
// screen draws a placeholder.
#include <gtest/gtest.h>
#include <sqlite3.h>

#include <cstdio>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "platform/engine/BitmapFont.h"
#include "platform/engine/FileUtils.h"
#include "platform/engine/Label.h"
#include "platform/engine/Log.h"
#include "platform/engine/ParticleSystem.h"
#include "platform/engine/SpriteFrame.h"
#include "platform/engine/TextMetrics.h"
#include "platform/engine/Texture.h"
#include "platform/render/Image.h"
#include "tests/support/ScreenDriver.h"
#include "tests/support/TestPaths.h"

namespace {

using engine::FileUtils;
using engine::SpriteFrameCache;
using engine::TextureCache;

// Where the screens look a name up: a frame of the sheets loaded at launch, a frame of the tutorial's
// sheet, a picture file, or either (the screens use both ways).
enum class Where { Frame, TutorialFrame, File, Both };

// Loaded together by loadLaunchSheets(), so a launch frame may come from whichever of these holds
// it. The tutorial's my.plist must stay out: with it here, a launch name found only in that sheet
// would pass.
const std::vector<std::string> kLaunchSheets = {
    "progress.plist",     "button.plist",        "title.plist",        "title_reflection.plist",
    "manage.plist",       "icon_facility.plist", "icon_sponsor.plist", "icon_road.plist",
    "layer_manage.plist", "card.plist",          "game_level.plist",   "shadow.plist"};

// Names that share one way of being looked up. The same name may stand in two groups, as
// select.png does for the launch sheets and for the tutorial's sheet, and is then checked once for
// each.
struct Group {
    Where where;
    std::vector<std::string> names;
};

// "name_%d.png" for first..last.
std::vector<std::string> range(const char* pattern, int first, int last) {
    // Both ends count: range("f%d.jpg", 0, 7) gives eight names, f0.jpg to f7.jpg. A first above
    // last gives an empty list. The pattern must hold exactly one conversion, for an int.
    std::vector<std::string> out;
    for (int i = first; i <= last; ++i) {
        // snprintf cuts at 63 characters plus the terminator, so a longer name would be looked up
        // in its shortened form.
        char name[64];
        std::snprintf(name, sizeof name, pattern, i);
        out.push_back(name);
    }
    return out;
}

// The list is kept by hand. Nothing here reads the screens' code, so a picture newly named by a
// screen is only covered once its name is added to the group that matches how the screen looks it
// up.
std::vector<Group> namesUsed() {
    std::vector<Group> groups = {
        {Where::Frame,
         {"icon_bottom_highlight.png",
          "icon_manage.png",
          "icon_club.png",
          "icon_team.png",
          "icon_shop.png",
          "icon_system.png",
          "icon_mail.png",
          "icon_schedule.png",
          "icon_sponsor.png",
          "tip.png",
          "star_big.png",
          "button_pve.png",
          "button_pve_clicked.png",
          "button_road.png",
          "button_road_clicked.png",
          "button_challenge.png",
          "button_challenge_clicked.png",
          "button_group.png",
          "button_group_clicked.png",
          "button_road_icon.png",
          "button_challenge_icon.png",
          "button_group_title.png"}},
        {Where::Frame, {"btn_green.png",       "btn_green_clicked.png",
                        "btn_red.png",         "btn_red_clicked.png",
                        "btn_black.png",       "btn_black_clicked.png",
                        "btn_yellow.png",      "btn_yellow_clicked.png",
                        "btn_blue.png",        "btn_blue_click.png",
                        "btn_red2.png",        "btn_red_click2.png",
                        "btn_card_red.png",    "btn_card_red_clicked.png",
                        "btn_square.png",      "btn_square_click.png",
                        "btn_arrow_left.png",  "btn_arrow_left_click.png",
                        "btn_arrow_right.png", "btn_arrow_right_click.png",
                        "icon_click.png",      "icon_clicked.png"}},
        {Where::Frame,
         {"title_abord.png",         "title_cash.png",     "title_challenge.png", "title_club.png",
          "title_config.png",        "title_credits.png",  "title_flag.png",      "title_formation.png",
          "title_group.png",         "title_guide.png",    "title_honor.png",     "title_inherit.png",
          "title_item.png",          "title_mail.png",     "title_manage.png",    "title_pay.png",
          "title_player_list.png",   "title_process.png",  "title_pve.png",       "title_pvp.png",
          "title_replace.png",       "title_road.png",     "title_roads.png",     "title_scout.png",
          "title_session_end.png",   "title_shop.png",     "title_sign_in.png",   "title_sponsor.png",
          "title_stat.png",          "title_system.png",   "title_team.png",      "title_train.png",
          "title_translate.png",     "schedule.png",       "scoreboard.png",      "big_title_cdkey.png",
          "big_title_formation.png", "big_title_train.png"}},
        {Where::Frame, {"icon_club_ground.png", "icon_club_ground_click.png",
                        "icon_club_train.png",  "icon_club_train_click.png",
                        "icon_team_size.png",   "icon_team_size_click.png",
                        "icon_team_junior.png", "icon_team_junior_click.png",
                        "icon_up.png",          "icon_money.png",
                        "icon_cash.png",        "icon_ap.png",
                        "icon_money_vip.png",   "icon_cash_vip.png",
                        "icon_milestone.png",   "icon_exp.png",
                        "icon_iq.png",          "icon_age.png",
                        "icon_player.png",      "icon_random_player.png",
                        "icon_vip.png",         "icon_got.png",
                        "icon_top_money.png",   "icon_top_cash.png"}},
        {Where::Frame,
         {"icon_road_bg.png", "icon_road_new.png", "icon_road_fight.png", "icon_road_clean.png",
          "icon_road_perfect.png", "icon_road_star.png", "icon_road_star_half.png", "mask_road_perfect.png",
          "mask_road_vip.png"}},
        {Where::Frame,
         {"backg_w.png",   "backg_g.png",   "backg_b.png",         "backg_p.png",        "backg_o.png",
          "pborder_w.png", "pborder_g.png", "pborder_b.png",       "pborder_p.png",      "pborder_o.png",
          "no_head.png",   "bg_head.png",   "line_blue.png",       "line_blue_bold.png", "select.png",
          "target.png",    "text_bg.png",   "replace_clicked.png", "plane.png",          "bg_dash_line.png"}},
        {Where::Frame, range("progress_%d.png", 1, 8)},
        {Where::Frame, range("level_%d.png", 1, 9)},
        {Where::Frame, range("road_arrow_%d.png", 1, 3)},
        {Where::Both,
         {"rank_1.png", "rank_2.png", "rank_3.png", "matchup_button_other.png", "matchup_button_select.png",
          "matchup_button_close.png", "btn_info.png", "mile_stone.png", "football.png",
          "challenge_success.png", "challenge_failure.png", "club_champion.png", "club_level_up.png",
          "club_level_down.png", "pop_sign_bonus.png"}},
        {Where::TutorialFrame,
         {"my1.png", "my2.png", "my3.png", "my4.png", "my5.png", "my6.png", "bg_tips.png", "select.png"}},
        {Where::File,
         {"bg_login.jpg",
          "logo_company.jpg",
          "logo_studio.png",
          "logo_third.png",
          "bg_manage.jpg",
          "bg_club.jpg",
          "bg_team.jpg",
          "bg_system.jpg",
          "bg_main_bottom.jpg",
          "bg_main_top.png",
          "player.jpg",
          "matchup_background.jpg",
          "goal.jpg",
          "bg_dialog_content.jpg",
          "bg_dialog_title.png",
          "bg_dialog_action.png",
          "bg_dialog_icon.png",
          "bg_tips_pop.png",
          "bg_info.png",
          "bg_tips.png",
          "bg_title.png",
          "bg_friend.png",
          "bg_intro.png",
          "bg_server_list.png",
          "bg_matchup_text.png",
          "input.png",
          "squad.png",
          "diag_surprised.png",
          "newspaper.png",
          "beauty.png",
          "beauty_close_eye.png",
          "finger.png",
          "sunshine.png",
          "sunshine_blue.png",
          "player_lvup.png",
          "formation_clicked.png",
          "pay_logo.png",
          "btn_coverup.png",
          "player_list_menu_bg.png",
          "player_list_menu_part.png",
          "player_list_menu_clicked.png"}},
        {Where::File, {"bg_challenge_high.jpg", "bg_challenge_high_clicked.jpg",
                       "bg_challenge_low.jpg",  "bg_challenge_low_clicked.jpg",
                       "bg_group.jpg",          "bg_group_clicked.jpg",
                       "bg_club_scout.jpg",     "bg_club_scout_1.png",
                       "bg_club_scout_2.png",   "bg_club_scout_3.png",
                       "bg_system_friend.jpg",  "bg_transfer.jpg",
                       "bg_transfer_cash.jpg",  "bg_transfer_item.jpg",
                       "transfer_card_bg.jpg",  "transfer_card_list_bg.jpg",
                       "card_green.jpg",        "card_blue.jpg",
                       "card_purple.jpg",       "card_orange.jpg",
                       "road_stage_bg.png",     "road_step_bg.png",
                       "road_title_nomal.png",  "road_title_elite.png",
                       "road_title_step.png",   "road_locked.png"}},
        {Where::File, range("f%d.jpg", 0, 7)},
        {Where::File, range("flag/%d.png", 0, 30)},
        // Head numbers the game server hands out, and the picture for any other number.
        {Where::File, range("head/%d.png", 1, 100)},
        {Where::File, {"head/444.png"}},
    };
    return groups;
}

// Runs the engine's own loaders on the shipped folder. The file lookup and both caches are
// singletons that outlive a test, so the fixture resets the caches on both sides of each test.
// Without that, a frame left by one test could satisfy a lookup in the next for a sheet it never
// loaded.
class AssetsTest : public ::testing::Test {
protected:
    void SetUp() override {
        FileUtils::getInstance()->resetForTests(testsupport::assetsDir(), testsupport::makeTempDir());
        SpriteFrameCache::getInstance()->resetForTests();
        TextureCache::getInstance()->resetForTests();
    }
    void TearDown() override {
        // The labels and particle systems that tests create() are not released by the tests
        // themselves. The pool is cleared before the caches are reset, so that what it holds goes
        // before the frames and textures it may use.
        engine::AutoreleasePool::getInstance()->clear();
        SpriteFrameCache::getInstance()->resetForTests();
        TextureCache::getInstance()->resetForTests();
    }
    void loadLaunchSheets() {
        // addSpriteFramesWithFile() returns the number of frames added, so 0 means the sheet gave
        // nothing. EXPECT rather than ASSERT lets the loop go on and name each bad sheet in one
        // run.
        for (const std::string& sheet : kLaunchSheets)
            EXPECT_GT(SpriteFrameCache::getInstance()->addSpriteFramesWithFile(sheet), 0) << sheet;
    }
    // Decodes the file's own bytes without going through TextureCache, which gives the tests a
    // second source for a picture's size to hold against the engine's. A failure is recorded here,
    // and the callers also test the returned image with empty() before they rely on it.
    static render::Image decodeFile(const std::string& name) {
        bool ok = false;
        std::string data = FileUtils::getInstance()->getFileData(name, &ok);
        render::Image image;
        std::string error;
        // EXPECT is needed in this function: gtest's ASSERT macros return without a value, which
        // does not compile in a function that returns an image.
        EXPECT_TRUE(ok) << name << " cannot be read";
        // The "ok &&" keeps the decoder away from the data of a file that could not be read. Such
        // a file is reported twice, once for the read and once here with an empty error text.
        EXPECT_TRUE(ok && render::decodeImage(data, &image, &error)) << name << ": " << error;
        return image;
    }

    // Warnings and errors logged so far (a missing picture, frame, sheet or font is one).
    std::string problems() const {
        // The offending lines are joined into one string, so a test that compares it with ""
        // prints them in its failure message.
        std::string out;
        for (const std::string& line : logs_.lines()) {
            for (engine::LogLevel level : {engine::LogLevel::Warn, engine::LogLevel::Error}) {
                // rfind with position 0 matches only at the start of the line, so a level's name
                // inside a message does not count.
                if (line.rfind(engine::logLevelName(level), 0) == 0) out += line + "\n";
            }
        }
        return out;
    }

    // A member, so it is built with the fixture object, before SetUp() runs. gtest makes a new
    // fixture for each test, which keeps one test's warnings out of the next one's problems().
    testsupport::LogCapture logs_;
};

// Reads each sheet twice, once as a plain property list and once through the frame cache, and
// holds the two against each other and against the separately decoded atlas. The ASSERTs end the
// whole test, so after one of them fails the remaining sheets go unchecked.
TEST_F(AssetsTest, EverySheetHasADecodableAtlasHoldingEachFrame) {
    std::vector<std::string> sheets = kLaunchSheets;
    sheets.push_back("my.plist");
    SpriteFrameCache* cache = SpriteFrameCache::getInstance();
    for (const std::string& sheet : sheets) {
        SCOPED_TRACE(sheet);
        engine::PListValue root = engine::plist::dictionaryFromFile(sheet);
        ASSERT_TRUE(root["frames"].isDict());
        ASSERT_GT(root["frames"].size(), 0u);
        std::string texture = root["metadata"]["textureFileName"].asString();
        render::Image atlas = decodeFile(texture);
        ASSERT_FALSE(atlas.empty());
        // The cache must hold this sheet's frames alone. The lookups below go by name only, and a
        // name such as select.png is expected in more than one sheet, so a frame left from an
        // earlier sheet could answer with another atlas and another size.
        cache->removeSpriteFrames();
        // Equal counts show that the loader took every entry of the list, not just those it could
        // use.
        ASSERT_EQ(cache->addSpriteFramesWithFile(sheet), static_cast<int>(root["frames"].size()));
        for (const std::string& name : root["frames"].keys()) {
            engine::SpriteFrame* frame = cache->spriteFrameByName(name);
            // A failed lookup shows as a frame marked missing, and a failed atlas as a missing
            // texture. Both are ruled out before the sizes are compared, so a placeholder's size
            // is never mistaken for the atlas's.
            ASSERT_FALSE(frame->isMissing()) << name;
            ASSERT_FALSE(frame->getTexture()->isMissing()) << name;
            EXPECT_EQ(frame->getTexture()->getPixelsWide(), atlas.width);
            EXPECT_EQ(frame->getTexture()->getPixelsHigh(), atlas.height);
            const engine::Rect& r = frame->getRect();
            // The frame may touch the atlas's edge but not cross it: in an atlas 1024 wide, x 1000
            // with width 24 ends at 1024 and passes, while width 25 fails. Empty frames fail too,
            // since width and height must be above 0.
            EXPECT_TRUE(r.origin.x >= 0 && r.origin.y >= 0 && r.size.width > 0 && r.size.height > 0 &&
                        r.origin.x + r.size.width <= atlas.width &&
                        r.origin.y + r.size.height <= atlas.height)
                << name << " lies outside its atlas";
        }
    }
    EXPECT_EQ(problems(), "");
}

// Works in two passes. The first checks launch frames and picture files while only the launch
// sheets are loaded, and sets the tutorial's names aside; the second loads my.plist and checks
// those.
TEST_F(AssetsTest, EveryNameTheScreensUseResolves) {
    loadLaunchSheets();
    SpriteFrameCache* cache = SpriteFrameCache::getInstance();
    std::vector<std::string> tutorialFrames;
    int checked = 0;
    for (const Group& group : namesUsed()) {
        for (const std::string& name : group.names) {
            ++checked;
            // Counted above but not looked up yet, because the tutorial's sheet is still unloaded
            // at this point.
            if (group.where == Where::TutorialFrame) {
                tutorialFrames.push_back(name);
                continue;
            }
            // A name in a Both group goes through this branch and the next, so rank_1.png must
            // exist as a sheet frame and also as a file of its own.
            if (group.where == Where::Frame || group.where == Where::Both) {
                EXPECT_TRUE(cache->hasSpriteFrame(name)) << name << " is no frame of the launch sheets";
            }
            if (group.where == Where::File || group.where == Where::Both) {
                // The first check takes the path through the texture cache, the second decodes the
                // file directly, so a failure tells whether the loader or the picture itself is at
                // fault.
                EXPECT_FALSE(TextureCache::getInstance()->addImage(name)->isMissing()) << name;
                EXPECT_FALSE(decodeFile(name).empty()) << name;
            }
        }
    }
    // Loaded only after the launch names are done, so that its frames cannot stand in for a frame
    // absent from the launch sheets.
    EXPECT_GT(cache->addSpriteFramesWithFile("my.plist"), 0);
    for (const std::string& name : tutorialFrames)
        EXPECT_TRUE(cache->hasSpriteFrame(name)) << name << " is no frame of my.plist";
    // A floor on the number of names looked at, repeated names included, so that an emptied or
    // badly shortened list cannot pass without checking much.
    EXPECT_GT(checked, 300);
    EXPECT_EQ(problems(), "");
}

// Parses the font description by hand and compares it with the page picture, then with what the
// engine's label makes of the same file.
TEST_F(AssetsTest, BitmapFontDescribesEveryCharacterOnItsPage) {
    bool ok = false;
    std::string fnt = FileUtils::getInstance()->getFileData("string.fnt", &ok);
    ASSERT_TRUE(ok);
    std::map<std::string, std::string> common;
    std::string pageFile;
    std::map<int, std::vector<int>> chars;  // id -> x, y, width, height
    std::istringstream lines(fnt);
    std::string line;
    // Each line is a tag followed by key=value words. "char id=65 x=10" gives the tag "char" and
    // the values id "65" and x "10"; words without "=" are dropped. Values are split at spaces, so
    // one that holds a space would be cut.
    while (std::getline(lines, line)) {
        std::istringstream words(line);
        std::string tag, word;
        words >> tag;
        std::map<std::string, std::string> values;
        while (words >> word) {
            size_t eq = word.find('=');
            if (eq != std::string::npos) values[word.substr(0, eq)] = word.substr(eq + 1);
        }
        // Tags are compared whole, so a line tagged "chars" is not taken for a "char" line. Lines
        // with other tags are passed over.
        if (tag == "common") common = values;
        if (tag == "page") pageFile = values["file"];
        if (tag == "char") {
            // A key absent from the line reads as "", on which std::stoi throws; gtest then
            // reports the exception as a failure. Of two lines with one id, the later wins.
            chars[std::stoi(values["id"])] = {std::stoi(values["x"]), std::stoi(values["y"]),
                                              std::stoi(values["width"]), std::stoi(values["height"])};
        }
    }
    // The page's file name keeps its quotes after parsing: 12 characters with them, of which
    // substr(1, 10) leaves string.png. The length test comes first because on an empty name size()
    // - 2 would wrap around and substr(1) would throw.
    ASSERT_EQ(pageFile.size() > 2 ? pageFile.substr(1, pageFile.size() - 2) : "", "string.png");
    render::Image page = decodeFile("string.png");
    ASSERT_FALSE(page.empty());
    // Glyph rectangles are given in the pixels of a page of this size. A picture scaled without
    // its description would make each of them point at the wrong place.
    EXPECT_EQ(std::stoi(common["scaleW"]), page.width);
    EXPECT_EQ(std::stoi(common["scaleH"]), page.height);
    // The lower-case run leaves out x because it already stands after the minus sign. The closing
    // space counts as well: it needs an entry of its own.
    for (char c : std::string("0123456789/:%.,+-xABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwyz ")) {
        // Plain char may be signed, while the map is keyed by character ids, so the value is made
        // unsigned before the lookup.
        auto it = chars.find(static_cast<unsigned char>(c));
        ASSERT_NE(it, chars.end()) << "no glyph for '" << c << "'";
        const std::vector<int>& g = it->second;
        // g holds x, y, width and height in that order. A width or height of 0 passes, unlike for
        // sprite frames, so a character without ink, such as the space, may have an empty
        // rectangle.
        EXPECT_TRUE(g[0] >= 0 && g[1] >= 0 && g[0] + g[2] <= page.width && g[1] + g[3] <= page.height) << c;
    }
    // The engine measures bitmap-font labels by their glyphs, one line height a line.
    engine::LabelBMFont* label = engine::LabelBMFont::create("12/30", "string.fnt");
    ASSERT_NE(label, nullptr);
    EXPECT_FALSE(label->isFontMissing());
    ASSERT_NE(label->getBitmapFont(), nullptr);
    // No size was passed to create(), so the label's font size has to come from the font's own
    // lineHeight. "12/30" stays on one line, which makes the content height the same number.
    EXPECT_EQ(label->getFontSize(), std::stof(common["lineHeight"]));
    EXPECT_EQ(label->getContentSize().height, std::stof(common["lineHeight"]));
    EXPECT_EQ(problems(), "");
}

// Every character of every text the screens show in the bitmap font has a glyph on the page, so the
// labels measure and wrap as they look: the hub's counters and captions, the road pages' titles,
// progress and names, and the first tutorial chapter's typed lines.
TEST_F(AssetsTest, BitmapFontHasAGlyphForEveryCharacterTheScreensShowInIt) {
    // Copies of texts the screens show, so a wording changed there has to be changed here as well.
    // The last entry is two adjacent literals that the compiler joins into one text. Punctuation
    // matters too: the full-width ％ and ： are characters apart from the ASCII ones and need their
    // own glyphs.
    std::vector<std::string> texts = {
        "下次更新198秒",
        "综合攻击力：",
        "综合防御力：",
        "消耗行动力：",
        "普通难度",
        "精英难度",
        "征服度 66.67％",
        "我们平凡吗？",
        "我们不平凡吗？",
        "在忙么？",
        "忙着呢，干嘛？",
        "我秦莉啊，Mr.Big的秘书，你认识的。好几天没见你来上班了，赶紧到俱乐部来一趟吧？",
        "到底啥事啊？俱乐部都那样了，我们这些小鱼小虾不赶紧自谋生路，你还想我们变成主席那样啊？",
        "电话里一时说不清楚，你快来吧，绝对是大事。（挂断）",
        "（自言自语）在俱乐部干了五年啊…看来今天是到头喽。",
        "（暗自嘀咕）该来的迟早要来……",
        "什么？你不是开玩笑吧，我将要管理整个俱乐部？",
        "（沉声）始终有个问题，为什么，是我？",
        "莫非老主席一早知道我是个财迷……不对，我的定位明明是Brevinor。",
        "呼，这个时候通常该是出字幕“历史的车轮又开始缓缓启动了”的时刻吧…等等，好像忘了问我自己能拿多少钱了，B"
        "revinor也要吃饭呀……",
    };
    // The stage and opponent names are read from the preset database instead of being copied.
    // Read-only mode leaves the file untouched, and a missing file makes the open fail where the
    // default mode would create an empty database.
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open_v2(BREVINOR_PRESET_PATH, &db, SQLITE_OPEN_READONLY, nullptr), SQLITE_OK);
    sqlite3_stmt* st = nullptr;
    ASSERT_EQ(sqlite3_prepare_v2(db, "SELECT name FROM road_team", -1, &st, nullptr), SQLITE_OK);
    size_t roadNames = 0;
    while (sqlite3_step(st) == SQLITE_ROW) {
        // SQLite's text pointer is only good until the next step or the finalize, so the name is
        // copied into a std::string at once.
        texts.push_back(reinterpret_cast<const char*>(sqlite3_column_text(st, 0)));
        ++roadNames;
    }
    // The statement goes before the connection: sqlite3_close() refuses to close while one is
    // still open.
    sqlite3_finalize(st);
    sqlite3_close(db);
    // The loop above ends on an error just as it does at the last row. The exact count, 112,
    // catches a read that broke off as well as a table with rows missing or added.
    EXPECT_EQ(roadNames, 16u * 7u);  // 16 stages, each its name and six opponents

    auto font = engine::BitmapFont::load("string.fnt");
    ASSERT_NE(font, nullptr);
    for (const std::string& text : texts) {
        size_t pos = 0;
        // decodeUtf8() returns one code point and moves pos past its bytes, which is what ends the
        // loop. For a three-byte character such as 下 at the start of a text, pos goes from 0 to 3,
        // and start keeps the 0 so the messages can quote the character.
        while (pos < text.size()) {
            const size_t start = pos;
            const unsigned int code = engine::text::decodeUtf8(text, &pos);
            const engine::BitmapGlyph* glyph = font->glyph(code);
            EXPECT_NE(glyph, nullptr)
                << "no glyph for \"" << text.substr(start, pos - start) << "\" of " << text;
            if (glyph) {
                // A glyph with no advance would be found, yet the next character would be drawn on
                // top of it and the measured width would come out too small.
                EXPECT_GT(glyph->xAdvance, 0) << text.substr(start, pos - start);
            }
        }
    }
    // The home tab's cost caption: six glyphs on one line, about 36 units each at the font's size.
    engine::LabelBMFont* caption = engine::LabelBMFont::create("消耗行动力：", "string.fnt", 100);
    EXPECT_EQ(caption->getLines().size(), 1u);
    // The tolerance allows a width from 204 to 228, an average of 34 to 38 for each of the six
    // glyphs.
    EXPECT_NEAR(caption->getContentSize().width, 6 * 36, 12);
    EXPECT_EQ(problems(), "");
}

// Follows each effect to the picture it names. The null check is an ASSERT because the pointer is
// used right after it, so a null for p.plist ends the test before fire.plist is tried.
TEST_F(AssetsTest, ParticleEffectsNameTheirPictures) {
    for (const char* effect : {"p.plist", "fire.plist"}) {
        engine::ParticleSystem* particles = engine::ParticleSystem::create(effect);
        ASSERT_NE(particles, nullptr) << effect;
        EXPECT_FALSE(particles->isMissing()) << effect;
        // The picture's name is taken from the loaded effect, not written here, so an effect that
        // is given another picture is checked against the new file.
        EXPECT_FALSE(decodeFile(particles->getTextureFileName()).empty()) << effect;
    }
    EXPECT_EQ(problems(), "");
}

}  // namespace
