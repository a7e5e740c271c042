/*
 * Stateless helpers for the club pages: locking parts of the hub, signing an offer, wording
 * notices and placing nodes. Signing is the one longer path: signOffer sends "s007" and waits, a
 * refusal ends in a notice, and a success runs moveOfferToSquad before the caller's callback.
 */
#include "club/ClubParts.h"

#include <json/json.h>

#include "Classes/Util/PageKit/HubTags.h"
#include "Classes/Util/PageKit/ManageBaseLayer.h"
#include "Classes/Util/ReplyWait.h"
#include "Classes/Util/UtilTips.h"
#include "app/Global.h"
#include "app/JsonUtil.h"
#include "data/CardDao.h"
#include "data/KompexSQLiteManage.h"
#include "data/TransferCardDao.h"
#include "platform/ui/Widget.h"

namespace clubparts {

void setHubBarsTouchable(bool touchable) {
    for (int tag : {hub::kTopBarAreaTag, hub::kMenuBarTag}) setHubPageTouchable(tag, touchable);
}

void setHubPageTouchable(int tag, bool touchable) {
    engine::Node* layer = ManageBaseLayer::hubLayer();
    if (!layer) return;
    // The cast gives null both for a missing child and for one that is not a widget, so either is
    // skipped quietly.
    if (auto* widget = dynamic_cast<ui::Widget*>(layer->getChildByTag(tag)))
        widget->setTouchEnabled(touchable);
}

std::string pidBody(const std::string& playerID) {
    // Built by the JSON writer rather than by joining text, so quotes or backslashes in an id are
    // escaped.
    Json::Value body(Json::objectValue);
    body["pid"] = playerID;
    return json::write(body);
}

void moveOfferToSquad(const std::string& playerID) {
    // The offer leaves and the card comes in together.
    db::Transaction transaction("signing an offer into the squad");
    // Read before the delete, since afterwards there is no row to read. The delete runs even when
    // no offer was found.
    TransferCardRef offer = TransferCardDao::getTransferCardById(playerID);
    TransferCardDao::deleteTransferCardById(playerID);
    if (offer) CardDao::signInFromTransferList(offer.get());
}

void signOffer(engine::Node* owner, const TransferCardRef& offer,
               std::function<void(const TransferCardRef& offer, const std::string& notice)> onSigned) {
    ReplyWait::Options options = ReplyWait::halfSecond();
    options.firstDelay = 0.5f;
    // The offer must not be null, as its playerID is read at once. The callback holds its own
    // reference, which keeps the card alive until the reply.
    ReplyWait::send(
        owner, {{"s007", pidBody(offer->playerID)}},
        [offer, onSigned = std::move(onSigned)](const ReplyWait::Result& result) {
            if (result.outcome != ReplyWait::Outcome::Answered) return;
            const int code = result.code("s007");
            if (code != 0) {
                UtilTips::showTip(refusalText(code));
                return;
            }
            // The squad is updated before onSigned runs, so a caller that redraws there already
            // finds the player in it.
            moveOfferToSquad(offer->playerID);
            if (onSigned) onSigned(offer, namedText(offer->playerName, "已成功签约成为俱乐部的一员！"));
        },
        options);
}

std::string refusalText(int code) {
    switch (code) {
        case 1:
            return "球员不存在！";
        case 3:
            return "球队当前剩余位置不足！";
        case 4:
            return "队伍中存在同名球员！";
        default:
            return "系统异常！";
    }
}

std::string namedText(const std::string& name, const char* rest) { return "＜" + name + "＞" + rest; }

int hoursLeft(const TransferCard& offer) {
    // Widened to long long before the subtraction, so that it does not overflow an int.
    const long long left = static_cast<long long>(offer.ttl) - Global::timestamp();
    // 7199 seconds left give 1 and 3599 give 0. An offer that ended half an hour ago also gives 0,
    // and one that ended an hour ago gives -1.
    return static_cast<int>(left / 3600);
}

void place(engine::Node* parent, engine::Node* node, float x, float y, int z) {
    node->setPosition(Global::bhpz(x, y));
    parent->addChild(node, z);
}

void placeAnchored(engine::Node* parent, engine::Node* node, const engine::Point& anchor, float x, float y,
                   int z) {
    node->setAnchorPoint(anchor);
    place(parent, node, x, y, z);
}

}  // namespace clubparts
