/*
 * Fills the training upgrade dialog once, in init, from the stored facility level: icon, level and
 * text come in either case, the cost line only below the top level.
 */
#include "club/UpdateTrainLayer.h"

#include "Classes/Util/PageKit/TabPageParts.h"
#include "app/RuleTables.h"
#include "club/UpgradeBody.h"

bool UpdateTrainLayer::init() {
    if (!engine::Layer::init()) return false;
    const int level = upgradebody::levelOf("trainLevel");
    // A level at or above the maximum counts as top, so 14 shows the cost and 15 does not.
    const bool top = level >= maxTrainLevel;
    upgradebody::addIcon(this, "icon_club_train.png", 360, 560, 1.5f);
    upgradebody::addLine(this, tabpage::format("%d/%d", level, maxTrainLevel), 360, 400);
    upgradebody::addLine(
        this, top ? "您的训练设施已经是最高等级了！" : "训练设施升级后将大量提升\n球员训练后获取的经验值！",
        360, 240);
    // ruleAt: a level of 0 or a missing one never reads outside the table.
    if (!top)
        upgradebody::addLine(this, tabpage::format("升级需花费%d金币", ruleAt(trainCost, level)), 360, 80);
    return true;
}
