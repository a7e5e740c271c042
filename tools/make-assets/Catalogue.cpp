#include "tools/make-assets/Catalogue.h"

#include <cstdio>

#include "tools/make-assets/Painter.h"

namespace art {
namespace {

using engine::Color4B;

const Color4B kGreen(70, 170, 80, 255), kRed(205, 60, 55, 255), kBlack(60, 60, 68, 255);
const Color4B kYellow(235, 180, 40, 255), kBlue(45, 115, 205, 255), kNavy(22, 40, 78, 255);
const Color4B kGold(240, 190, 50, 255), kGrey(150, 150, 155, 255), kWhite(240, 240, 240, 255);
const Color4B kPurple(136, 40, 160, 255), kOrange(220, 110, 30, 255), kTeal(20, 150, 160, 255);
const Color4B kPitch(40, 120, 60, 255), kSky(90, 170, 230, 255), kBrown(120, 80, 50, 255);
// Buttons carry white (and the league cost's green) titles: their hues are dark enough for those to
// read at 4.5:1 over the body's middle.
const Color4B kButtonGreen(28, 85, 36, 255), kButtonRed(180, 48, 44, 255), kButtonGold(130, 90, 10, 255);
const Color4B kButtonBlue(36, 92, 164, 255);
// The club and shop tabs' backdrop and the scouts' panels carry gold, orange, green and cyan texts.
const Color4B kDeepTeal(8, 28, 32, 255);

const char* const kProgress = "progress.plist";
const char* const kButton = "button.plist";
const char* const kTitle = "title.plist";
const char* const kTitleReflection = "title_reflection.plist";
const char* const kManage = "manage.plist";
const char* const kFacility = "icon_facility.plist";
const char* const kSponsor = "icon_sponsor.plist";
const char* const kRoad = "icon_road.plist";
const char* const kLayerManage = "layer_manage.plist";
const char* const kCard = "card.plist";
const char* const kGameLevel = "game_level.plist";
const char* const kShadow = "shadow.plist";
const char* const kTutorial = "my.plist";

class Table {
public:
    // A picture file only.
    void file(const std::string& name, int w, int h, Look look, Color4B colour,
              const std::string& label = "") {
        list_.push_back(Art{name, w, h, look, colour, label, 0.5f, true, {}});
    }
    // A picture file and a frame of `sheet` of the same name and look.
    void both(const char* sheet, const std::string& name, int w, int h, Look look, Color4B colour,
              const std::string& label = "") {
        list_.push_back(Art{name, w, h, look, colour, label, 0.5f, true, {sheet}});
    }
    // A normal and a pressed button ("<name>.png" and "<name><pressed>.png").
    void buttons(const char* sheet, const std::string& name, const std::string& pressed, int w, int h,
                 Color4B colour) {
        both(sheet, name + ".png", w, h, Look::Button, colour);
        both(sheet, name + pressed + ".png", w, h, Look::Pressed, colour);
    }
    void title(const char* sheet, const std::string& name, int w, int h, const std::string& label) {
        both(sheet, name, w, h, Look::Title, kGold, label);
    }
    Art& last() { return list_.back(); }
    // The last `count` pictures carry `label` centred at `at` of their width.
    void labelLast(size_t count, const std::string& label, float at) {
        for (size_t i = list_.size() - count; i < list_.size(); ++i) list_[i].label = label, list_[i].labelAt = at;
    }
    std::vector<Art> take() { return std::move(list_); }

private:
    std::vector<Art> list_;
};

std::string numbered(const char* pattern, int n) {
    char name[64];
    std::snprintf(name, sizeof name, pattern, n);
    return name;
}

void backgrounds(Table& t) {
    // Whole-window and page backdrops (picture files).
    t.file("bg_login.jpg", 720, 1200, Look::Backdrop, kNavy);
    t.file("logo_company.jpg", 480, 240, Look::Panel, kNavy, "BREVINOR");
    t.file("logo_studio.png", 480, 240, Look::Panel, kTeal, "Brevinor Studio");
    t.file("logo_third.png", 400, 80, Look::Title, kGold, "Football Club Manager");
    t.file("bg_manage.jpg", 720, 924, Look::Backdrop, kPitch);
    t.file("bg_club.jpg", 720, 924, Look::Backdrop, kDeepTeal);
    t.file("bg_team.jpg", 720, 924, Look::Backdrop, kBlue);
    t.file("bg_system.jpg", 720, 924, Look::Backdrop, kPurple);
    t.file("bg_main_bottom.jpg", 720, 120, Look::Backdrop, kNavy);
    // The hub's top bar reaches down to the honour counter and the action-point countdown.
    t.both(kManage, "bg_main_top.png", 720, 183, Look::TopBar, kNavy);
    t.file("player.jpg", 720, 1200, Look::Card, Color4B(60, 160, 70, 255), "screen");
    t.file("matchup_background.jpg", 360, 600, Look::Board, kPitch);
    t.file("goal.jpg", 415, 140, Look::Panel, kRed, "GOAL!");
    t.file("bg_dialog_content.jpg", 690, 768, Look::Backdrop, kNavy);
    // The challenge picker draws its captions and reward lines over these.
    t.file("bg_challenge_high.jpg", 680, 280, Look::Backdrop, Color4B(105, 52, 14, 255));
    t.file("bg_challenge_high_clicked.jpg", 680, 280, Look::Backdrop, Color4B(80, 40, 11, 255));
    t.file("bg_challenge_low.jpg", 680, 280, Look::Backdrop, Color4B(12, 88, 96, 255));
    t.file("bg_challenge_low_clicked.jpg", 680, 280, Look::Backdrop, Color4B(9, 66, 72, 255));
    t.file("bg_group.jpg", 580, 200, Look::Backdrop, kButtonBlue, "GROUP");
    t.file("bg_group_clicked.jpg", 580, 200, Look::Backdrop, Color4B(26, 66, 120, 255), "GROUP");
    t.file("bg_club_scout.jpg", 660, 200, Look::Backdrop, kTeal, "SCOUT");
    t.file("bg_system_friend.jpg", 660, 200, Look::Backdrop, kBlue, "FRIENDS");
    t.file("bg_transfer.jpg", 680, 800, Look::Backdrop, kNavy);
    t.file("bg_transfer_cash.jpg", 660, 200, Look::Backdrop, kGold, "COUPONS");
    t.file("bg_transfer_item.jpg", 660, 200, Look::Backdrop, kGreen, "ITEMS");
    t.file("transfer_card_bg.jpg", 560, 800, Look::Backdrop, kNavy);
    t.file("transfer_card_list_bg.jpg", 680, 1000, Look::Backdrop, kNavy);
    // The player card view lays the whole frame over its card: the names of blue and purple players
    // are dark, so those cards carry a light name plate.
    t.file("card_green.jpg", 720, 1200, Look::Card, Color4B(60, 160, 70, 255));
    t.file("card_blue.jpg", 720, 1200, Look::Card, Color4B(0, 132, 152, 255), "light");
    t.file("card_purple.jpg", 720, 1200, Look::Card, Color4B(136, 0, 152, 255), "light");
    t.file("card_orange.jpg", 720, 1200, Look::Card, Color4B(152, 54, 0, 255));
    // The formation page prints each name under its tile.
    const char* formations[8] = {"4-4-2", "4-3-3", "4-5-1", "3-5-2", "3-4-3", "3-6-1", "5-4-1", "5-3-2"};
    for (int i = 0; i < 8; ++i) t.file(numbered("f%d.jpg", i), 140, 160, Look::Formation, kPitch, formations[i]);
}

void panels(Table& t) {
    t.file("bg_tips_pop.png", 680, 480, Look::Panel, kNavy);
    t.file("bg_info.png", 670, 1020, Look::Panel, kNavy);
    t.file("bg_friend.png", 680, 800, Look::Panel, kNavy);
    // Scaled 1.04 x 2.1 at (360, 540) under the credits and the guide: 707 x 760, from y 160 (the
    // guide's web view ends there) to y 920, under the title bar at 930.
    t.file("bg_intro.png", 680, 362, Look::Panel, kNavy);
    t.file("squad.png", 680, 500, Look::Backdrop, kPitch);
    t.file("diag_surprised.png", 480, 800, Look::Backdrop, kSky);
    // Texts are laid on it up to x 700 and y 300 (the weekly report's title centred at x 360, its
    // rates ending at 700; chapter one's lines from x 51 to 690): no word of its own.
    t.file("newspaper.png", 720, 340, Look::Panel, Color4B(225, 220, 200, 255));
    // Road rows are 240 high with the arrow to the next row in their top 40, the last row 205; the
    // background starts 10 below the row.
    t.file("road_stage_bg.png", 680, 210, Look::Panel, kNavy);
    t.file("road_step_bg.png", 680, 210, Look::Panel, Color4B(12, 80, 90, 255));
    t.file("sunshine.png", 600, 600, Look::Rays, kGold);
    t.file("sunshine_blue.png", 600, 600, Look::Rays, kSky);
    t.file("beauty.png", 320, 560, Look::Head, Color4B(230, 120, 150, 255));
    t.file("beauty_close_eye.png", 320, 560, Look::Head, Color4B(230, 120, 150, 255), "closed");
    for (int i = 1; i <= 3; ++i)
        t.file(numbered("bg_club_scout_%d.png", i), 660, 230, Look::Panel, kDeepTeal, numbered("SCOUT %d", i));
    t.file("btn_coverup.png", 382, 130, Look::Highlight, kWhite);
    t.both(kButton, "bg_dialog_title.png", 690, 116, Look::Panel, kBlue);
    t.both(kButton, "bg_dialog_action.png", 690, 152, Look::Panel, kNavy);
    t.both(kManage, "bg_title.png", 540, 80, Look::Panel, kNavy);
    t.both(kManage, "bg_dialog_icon.png", 220, 220, Look::Disc, kNavy);
    t.both(kManage, "bg_server_list.png", 600, 70, Look::Panel, kBlue);
    t.both(kManage, "bg_head.png", 130, 130, Look::Box, kGold);
    // The speech bubble holds a 445-wide label 10 in from its side at x-scale 0.76 (the talks) and a
    // 450-wide one on the home tab at x-scale 1.1; the labels are white.
    t.both(kTutorial, "bg_tips.png", 620, 200, Look::Bubble, Color4B(26, 34, 58, 255));
    t.last().sheets.push_back(kLayerManage);
    t.both(kButton, "bg_matchup_text.png", 180, 48, Look::Highlight, kYellow);
    t.both(kLayerManage, "bg_dash_line.png", 600, 6, Look::Line, kWhite, "dash");
    t.both(kLayerManage, "text_bg.png", 680, 74, Look::Panel, kBlack);
    t.both(kLayerManage, "player_list_menu_bg.png", 520, 60, Look::Panel, kNavy);
    t.both(kLayerManage, "player_list_menu_part.png", 4, 60, Look::Line, kGrey);
    t.both(kLayerManage, "player_list_menu_clicked.png", 200, 60, Look::Highlight, kSky);
    t.both(kButton, "input.png", 90, 60, Look::Panel, Color4B(28, 32, 48, 255));
    t.both(kManage, "line_blue.png", 650, 4, Look::Line, kSky);
    t.both(kManage, "line_blue_bold.png", 650, 8, Look::Line, kBlue);
    t.both(kManage, "select.png", 294, 80, Look::Highlight, kYellow);
    t.last().sheets.push_back(kTutorial);
}

void buttons(Table& t) {
    t.buttons(kButton, "btn_green", "_clicked", 220, 90, kButtonGreen);
    t.buttons(kButton, "btn_red", "_clicked", 220, 90, kButtonRed);
    t.buttons(kButton, "btn_black", "_clicked", 220, 90, kBlack);
    t.buttons(kButton, "btn_yellow", "_clicked", 220, 90, kButtonGold);
    t.buttons(kButton, "btn_blue", "_click", 260, 100, kButtonBlue);
    t.both(kButton, "btn_red2.png", 260, 100, Look::Button, kRed);
    t.both(kButton, "btn_red_click2.png", 260, 100, Look::Pressed, kRed);
    t.buttons(kButton, "btn_card_red", "_clicked", 200, 70, kRed);
    t.buttons(kButton, "btn_square", "_click", 110, 110, kBlue);
    t.both(kButton, "btn_arrow_left.png", 80, 80, Look::Arrow, kYellow, "left");
    t.both(kButton, "btn_arrow_left_click.png", 80, 80, Look::Arrow, shade(kYellow, 0.7f), "left");
    t.both(kButton, "btn_arrow_right.png", 80, 80, Look::Arrow, kYellow, "right");
    t.both(kButton, "btn_arrow_right_click.png", 80, 80, Look::Arrow, shade(kYellow, 0.7f), "right");
    // Sticks out from the right edge of the match's result with its caption 45 in from its left.
    t.both(kButton, "btn_info.png", 370, 64, Look::Panel, Color4B(36, 92, 164, 255));
    t.buttons(kButton, "button_pve", "_clicked", 680, 110, kButtonGreen);
    t.labelLast(2, "LEAGUE", 0.27f);
    t.buttons(kButton, "button_road", "_clicked", 220, 180, kOrange);
    t.buttons(kButton, "button_challenge", "_clicked", 220, 180, kRed);
    t.buttons(kButton, "button_group", "_clicked", 220, 180, kBlue);
    t.both(kButton, "button_road_icon.png", 110, 110, Look::Disc, kOrange, "ROAD");
    t.both(kButton, "button_challenge_icon.png", 110, 110, Look::Disc, kRed, "VS");
    t.both(kButton, "button_group_title.png", 180, 50, Look::Title, kGold, "GROUP");
    t.both(kButton, "matchup_button_other.png", 160, 65, Look::Button, kBlack);
    t.both(kButton, "matchup_button_select.png", 160, 65, Look::Button, kGreen);
    t.both(kButton, "matchup_button_close.png", 160, 65, Look::Button, kRed);
    t.both(kButton, "icon_click.png", 60, 60, Look::Check, kWhite, "off");
    t.both(kButton, "icon_clicked.png", 60, 60, Look::Check, kGreen, "on");
    t.both(kButton, "pay_logo.png", 240, 90, Look::Button, kBlue, "PAY");
}

void titles(Table& t) {
    const char* names[][2] = {
        {"title_abord", "ABROAD"},
        {"title_cash", "COUPONS"},
        {"title_challenge", "CHALLENGE"},
        {"title_club", "CLUB"},
        {"title_config", "SETTINGS"},
        {"title_credits", "CREDITS"},
        {"title_flag", "FLAG"},
        {"title_formation", "FORMATION"},
        {"title_group", "GROUP"},
        {"title_guide", "GUIDE"},
        {"title_honor", "HONOURS"},
        {"title_inherit", "INHERIT"},
        {"title_item", "ITEMS"},
        {"title_mail", "MAIL"},
        {"title_manage", "MANAGE"},
        {"title_pay", "PAY"},
        {"title_player_list", "PLAYERS"},
        {"title_process", "PROGRESS"},
        {"title_pve", "LEAGUE"},
        {"title_pvp", "MATCH"},
        {"title_replace", "REPLACE"},
        {"title_road", "ROAD"},
        {"title_roads", "ROAD"},
        {"title_scout", "SCOUT"},
        {"title_session_end", "SEASON END"},
        {"title_shop", "SHOP"},
        {"title_sign_in", "SIGN IN"},
        {"title_sponsor", "SPONSORS"},
        {"title_stat", "STATS"},
        {"title_system", "SYSTEM"},
        {"title_team", "TEAM"},
        {"title_train", "TRAINING"},
        {"title_translate", "TRANSFER"},
        {"schedule", "SCHEDULE"},
        {"scoreboard", "TABLE"},
    };
    for (const auto& n : names) t.title(kTitle, std::string(n[0]) + ".png", 240, 64, n[1]);
    t.title(kTitleReflection, "big_title_cdkey.png", 320, 80, "GIFT CODE");
    t.title(kTitleReflection, "big_title_formation.png", 320, 80, "FORMATION");
    t.title(kTitleReflection, "big_title_train.png", 320, 80, "TRAINING");
    // The road pages print the tab names and the stage name over these.
    t.both(kTitleReflection, "road_title_nomal.png", 720, 80, Look::Tabs, kGold, "left");
    t.both(kTitleReflection, "road_title_elite.png", 720, 80, Look::Tabs, kGold, "right");
    t.both(kTitleReflection, "road_title_step.png", 720, 80, Look::Panel, kNavy);
}

void icons(Table& t) {
    // The hub: tab icons, page buttons, badges.
    const char* tabs[][2] = {{"icon_manage.png", "HOME"},
                             {"icon_club.png", "CLUB"},
                             {"icon_team.png", "TEAM"},
                             {"icon_shop.png", "SHOP"},
                             {"icon_system.png", "SYS"}};
    for (const auto& tab : tabs) t.both(kManage, tab[0], 100, 100, Look::Disc, kBlue, tab[1]);
    t.both(kManage, "icon_bottom_highlight.png", 140, 100, Look::Highlight, kYellow);
    t.both(kManage, "icon_mail.png", 120, 100, Look::Disc, kTeal, "MAIL");
    t.both(kManage, "icon_schedule.png", 120, 100, Look::Disc, kGreen, "DATE");
    t.both(kManage, "icon_sponsor.png", 120, 100, Look::Disc, kGold, "$");
    t.both(kManage, "tip.png", 50, 50, Look::Disc, kRed);
    t.both(kManage, "star_big.png", 30, 30, Look::Star, kGold);
    t.both(kManage, "target.png", 130, 130, Look::Ring, kYellow);
    // Club and team facilities.
    const char* facilities[][2] = {{"icon_club_ground", "ARENA"},
                                   {"icon_club_train", "TRAIN"},
                                   {"icon_team_size", "SQUAD"},
                                   {"icon_team_junior", "YOUTH"}};
    for (const auto& f : facilities) {
        t.both(kFacility, std::string(f[0]) + ".png", 180, 160, Look::Disc, kTeal, f[1]);
        t.both(kFacility, std::string(f[0]) + "_click.png", 180, 160, Look::Disc, shade(kTeal, 0.7f), f[1]);
    }
    t.both(kFacility, "icon_up.png", 80, 80, Look::Arrow, kGreen, "up");
    // Rewards and sponsors.
    const struct {
        const char* name;
        Color4B colour;
        const char* label;
    } rewards[] = {
        {"icon_money.png", kGold, "G"},         {"icon_cash.png", kBlue, "C"},
        {"icon_ap.png", kGreen, "AP"},          {"icon_money_vip.png", kGold, "VIP G"},
        {"icon_cash_vip.png", kBlue, "VIP C"},  {"icon_milestone.png", kOrange, "GOAL"},
        {"icon_exp.png", kPurple, "EXP"},       {"icon_iq.png", kTeal, "IQ"},
        {"icon_age.png", kBrown, "AGE"},        {"icon_player.png", kGreen, "CARD"},
        {"icon_random_player.png", kGrey, "?"}, {"icon_vip.png", kRed, "VIP"},
        {"icon_got.png", kGreen, "OK"},
    };
    for (const auto& r : rewards) t.both(kSponsor, r.name, 100, 100, Look::Disc, r.colour, r.label);
    t.both(kSponsor, "icon_top_money.png", 40, 40, Look::Disc, kGold);
    t.both(kSponsor, "icon_top_cash.png", 40, 40, Look::Disc, kBlue);
    // The road campaign.
    // The ring and the frame go round a 100-unit icon: centred on it at scale 0.6 (road steps) and at
    // 0.85 from (10, 6) when the icon stands at (20, 18) (shop rows).
    t.both(kRoad, "icon_road_bg.png", 144, 144, Look::Ring, kGold, "filled");
    // State badges: on a step row at scale 1.5 under the cost line, on a stage row at scale 1.
    t.both(kRoad, "icon_road_new.png", 96, 40, Look::Badge, shade(kGreen, 0.7f), "NEW");
    t.both(kRoad, "icon_road_fight.png", 96, 40, Look::Badge, shade(kRed, 0.8f), "VS");
    t.both(kRoad, "icon_road_clean.png", 96, 40, Look::Badge, Color4B(90, 90, 96, 255), "OK");
    t.both(kRoad, "icon_road_perfect.png", 96, 40, Look::Badge, Color4B(150, 110, 20, 255), "TOP");
    t.both(kRoad, "icon_road_star.png", 30, 30, Look::Star, kGold);
    t.both(kRoad, "icon_road_star_half.png", 30, 30, Look::Star, kGold, "half");
    t.both(kRoad, "mask_road_perfect.png", 144, 144, Look::Ring, Color4B(60, 60, 66, 255));
    // Laid over the step's VIP reward ("G", "EXP" centred on it): its word keeps off their middle.
    t.both(kRoad, "mask_road_vip.png", 100, 100, Look::Cover, Color4B(0, 0, 0, 140), "VIP");
    for (int i = 1; i <= 3; ++i)
        t.both(kRoad, numbered("road_arrow_%d.png", i), 60, 40, Look::Arrow, shade(kYellow, 0.5f + 0.25f * i),
               "up");
    t.both(kRoad, "road_locked.png", 80, 80, Look::Lock, kGrey);
}

void cards(Table& t) {
    const struct {
        char key;
        Color4B colour;
    } classes[] = {{'w', Color4B(255, 255, 255, 255)},
                   {'g', Color4B(0, 200, 0, 255)},
                   {'b', Color4B(0, 132, 152, 255)},
                   {'p', Color4B(136, 0, 152, 255)},
                   {'o', Color4B(152, 54, 0, 255)}};
    for (const auto& c : classes) {
        t.both(kCard, std::string("backg_") + c.key + ".png", 120, 120, Look::Box, shade(c.colour, 0.6f));
        t.both(kCard, std::string("pborder_") + c.key + ".png", 124, 124, Look::Box, c.colour, "outline");
    }
    t.both(kCard, "no_head.png", 120, 120, Look::Head, kGrey);
    // Behind one of a row of labels: 200 apart at x-scale 2.5 (tactics) and 2.1 (replacement class),
    // 115 apart at 1.3 (replacement position).
    t.both(kLayerManage, "replace_clicked.png", 76, 40, Look::Highlight, kYellow);
    // Round a formation tile and its name at scale 1.3 x 1.5, 20 below the tile's centre.
    t.both(kLayerManage, "formation_clicked.png", 120, 144, Look::Highlight, kYellow);
    t.both(kLayerManage, "player_lvup.png", 100, 40, Look::Title, kGreen, "LV UP");
    t.both(kLayerManage, "plane.png", 200, 100, Look::Arrow, kWhite, "right");
    t.both(kLayerManage, "finger.png", 80, 100, Look::Arrow, kWhite, "point");
    // Heads and club flags are picture files named by number.
    for (int i = 1; i <= 100; ++i) {
        Color4B skin(static_cast<uint8_t>(120 + (i * 37) % 120), static_cast<uint8_t>(90 + (i * 53) % 110),
                     static_cast<uint8_t>(80 + (i * 29) % 100), 255);
        t.file(numbered("head/%d.png", i), 120, 120, Look::Head, skin);
    }
    t.file("head/444.png", 120, 120, Look::Head, kGrey);
    t.file("flag/0.png", 100, 100, Look::Flag, kGrey, "?");
    for (int i = 1; i <= 30; ++i) {
        Color4B c(static_cast<uint8_t>(40 + (i * 67) % 200), static_cast<uint8_t>(40 + (i * 101) % 200),
                  static_cast<uint8_t>(40 + (i * 151) % 200), 255);
        t.file(numbered("flag/%d.png", i), 100, 100, Look::Flag, c, std::to_string(i));
    }
}

void animations(Table& t) {
    for (int i = 1; i <= 8; ++i)
        t.both(kProgress, numbered("progress_%d.png", i), 64, 64, Look::Spinner, kWhite, std::to_string(i));
    const struct {
        const char* name;
        Color4B colour;
    } bars[] = {{"progress_bar_bg.png", Color4B(40, 40, 45, 255)},
                {"progress_bar_blue.png", kBlue},
                {"progress_bar_gray.png", kGrey},
                {"progress_bar_green.png", kGreen},
                {"progress_bar_red.png", kRed},
                {"progress_bar_white.png", kWhite},
                {"progress_bar_yellow.png", kYellow}};
    for (const auto& b : bars) t.both(kProgress, b.name, 400, 30, Look::Bar, b.colour);
    for (int i = 1; i <= 9; ++i)
        t.both(kGameLevel, numbered("level_%d.png", i), 120, 120, Look::Disc, shade(kGold, 1.1f - 0.06f * i),
               "LV" + std::to_string(i));
    const Color4B medals[3] = {kGold, Color4B(190, 190, 200, 255), Color4B(190, 120, 60, 255)};
    for (int i = 1; i <= 3; ++i)
        t.both(kGameLevel, numbered("rank_%d.png", i), 44, 44, Look::Disc, medals[i - 1], std::to_string(i));
    t.both(kShadow, "challenge_success.png", 300, 200, Look::Title, kGold, "WIN");
    t.both(kShadow, "challenge_failure.png", 300, 200, Look::Title, kGrey, "LOSS");
    t.both(kShadow, "club_champion.png", 300, 300, Look::Star, kGold);
    t.both(kShadow, "club_level_up.png", 300, 300, Look::Arrow, kGreen, "up");
    t.both(kShadow, "club_level_down.png", 300, 300, Look::Arrow, kRed, "down");
    t.both(kShadow, "pop_sign_bonus.png", 200, 200, Look::Disc, kGold, "BONUS");
    t.both(kShadow, "mile_stone.png", 300, 300, Look::Disc, kOrange, "MILESTONE");
    t.both(kShadow, "football.png", 100, 100, Look::Ball, kWhite);
    // The tutorial's faces.
    for (int i = 1; i <= 6; ++i)
        t.both(kTutorial, numbered("my%d.png", i), 300, 400, Look::Head, Color4B(90, 140, 210, 255),
               i == 3 ? "surprised" : "");
    // Pictures the particle effects emit.
    t.file("particle_fire.png", 32, 32, Look::Disc, kOrange);
    t.file("particle_star.png", 32, 32, Look::Star, kYellow);
}

}  // namespace

const std::vector<Art>& catalogue() {
    static const std::vector<Art> all = [] {
        Table t;
        backgrounds(t);
        panels(t);
        buttons(t);
        titles(t);
        icons(t);
        cards(t);
        animations(t);
        return t.take();
    }();
    return all;
}

const std::vector<std::string>& sheetNames() {
    static const std::vector<std::string> names = {kProgress,  kButton,  kTitle,   kTitleReflection, kManage,
                                                   kFacility,  kSponsor, kRoad,    kLayerManage,     kCard,
                                                   kGameLevel, kShadow,  kTutorial};
    return names;
}

}  // namespace art
