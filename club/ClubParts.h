#pragma once
// Pieces the club tab's pages and overlays share: the hub's bars and pages they lock and unlock, the
// request body and the outcome of signing or dropping a transfer offer, and the texts that carry a
// player's name.
#include <functional>
#include <string>

#include "data/TransferCard.h"
#include "platform/engine/Node.h"
#include "platform/engine/Types.h"

namespace clubparts {

// The z and tags of the two full-screen overlays on the running scene.
constexpr int kOverlayZ = 30;
constexpr int kOfferViewerTag = 206;
constexpr int kStarListTag = 208;

// The hub's top-bar area (1015) and tab bar (1006) take touches or not (nothing when the hub is not
// the running scene).
void setHubBarsTouchable(bool touchable);
// The hub layer's child under `tag` takes touches or not (nothing when it is missing).
void setHubPageTouchable(int tag, bool touchable);

// The body {"pid": id} of "s007" and "s018".
std::string pidBody(const std::string& playerID);

// After "s007" answered 0: the offer is read back from the stored offers, its rows are deleted, and
// when it was found the player joins the squad as a new card, all in one transaction.
void moveOfferToSquad(const std::string& playerID);

// Signs the offer: "s007" {"pid": id} under a 0.5 s wait (first check after 0.5 s) owned by `owner`.
// Refused (a code other than 0): the refusal text as a notice. Signed: the player moves to the squad
// (`moveOfferToSquad`) and `onSigned` gets the offer and "＜name＞已成功签约成为俱乐部的一员！". A wait that
// is not answered does nothing more.
void signOffer(engine::Node* owner, const TransferCardRef& offer,
               std::function<void(const TransferCardRef& offer, const std::string& notice)> onSigned);

// The notice of a refused sign or removal: 1 "球员不存在！", 3 "球队当前剩余位置不足！",
// 4 "队伍中存在同名球员！", any other code "系统异常！".
std::string refusalText(int code);

// "＜name＞" followed by `rest`, built without a fixed buffer (names come from the server).
std::string namedText(const std::string& name, const char* rest);

// Whole hours left before `ttl` (local seconds) from now, truncated toward zero.
int hoursLeft(const TransferCard& offer);

// A centred node at a design point, added to `parent` at `z`.
void place(engine::Node* parent, engine::Node* node, float x, float y, int z = 0);
// The same with the anchor given (0, 0 lower-left; 1, 1 top-right ...).
void placeAnchored(engine::Node* parent, engine::Node* node, const engine::Point& anchor, float x, float y,
                   int z = 0);

}  // namespace clubparts
