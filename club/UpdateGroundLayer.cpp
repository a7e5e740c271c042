#include "club/UpdateGroundLayer.h"

#include "Classes/Util/PageKit/TabPageParts.h"
#include "app/Numbers.h"
#include "app/RuleTables.h"
#include "club/UpgradeBody.h"

bool UpdateGroundLayer::init() {
    if (!engine::Layer::init()) return false;
    // Levels count from 1; the tables are read through ruleAt, so a level of 0, a missing one or one
    // past the top never reads outside them.
    const int level = upgradebody::levelOf("arenaLevel");
    const std::string levelText = tabpage::format("%d/%d", level, maxGroundLevel);
    if (level < maxGroundLevel) {
        upgradebody::addIcon(this, "icon_club_ground.png", 360, 660, 1.0f);
        upgradebody::addLine(this, levelText, 360, 540);
        // The bonuses after the raise, then (below the arrow) the bonuses now.
        upgradebody::addLine(this, tabpage::format("主场攻击属性加成%.1f%%", ruleAt(oa, level)), 360, 480);
        upgradebody::addLine(this, tabpage::format("主场防御属性加成%.1f%%", ruleAt(da, level)), 360, 430);
        upgradebody::addIcon(this, "icon_up.png", 360, 300, 1.0f);
        upgradebody::addLine(this, tabpage::format("主场攻击属性加成%.1f%%", ruleAt(oa, numbers::subClamped(level, 1))), 360,
                             170);
        upgradebody::addLine(this, tabpage::format("主场防御属性加成%.1f%%", ruleAt(da, numbers::subClamped(level, 1))), 360,
                             120);
        upgradebody::addLine(this, tabpage::format("升级需花费%d金币", ruleAt(groundCost, level)), 360, 50);
    } else {
        upgradebody::addIcon(this, "icon_club_ground.png", 360, 560, 1.5f);
        upgradebody::addLine(this, levelText, 360, 400);
        upgradebody::addLine(this, "您的球场已经是最高等级了！", 360, 200);
    }
    return true;
}
