#pragma once
// The system tab's friends page (hub tag 504). Two tabs: "好友" lists the club's friends, each with
// "删除" ("a009" after a confirmation); "添加" shows the player's own ID, a box to search a club by its
// ID ("a005", which opens FriendShowLayer) and the friend requests, each with "接受" ("a008") and
// "拒绝" (local only: the server is not told).
//
// On entry the page loads the friends ("a007") and then, under the same overlay and its counter
// going on, the requests ("a010"); the reply handlers store them in the tables friend and friendReq,
// from which the page reads its lists again after every change. Every wait is the 1.0 s one that
// gives up silently at its seventh check. A list that is empty shows "没有好友" or "没有好友请求" in
// place of its table.
#include <json/json.h>

#include <string>

#include "Classes/Util/PageKit/ManageBaseLayer.h"
#include "Classes/Util/PageKit/TabPageParts.h"
#include "Classes/Util/ReplyWait.h"
#include "data/Friend.h"
#include "platform/engine/Ref.h"
#include "platform/engine/Sprite.h"
#include "platform/ui/EditBox.h"
#include "platform/ui/Layout.h"
#include "platform/ui/TableView.h"

class FriendLayer : public ManageBaseLayer,
                    public ui::TableViewDataSource,
                    public ui::TableViewDelegate,
                    public ui::EditBoxDelegate {
public:
    ENGINE_CREATE_FUNC(FriendLayer)
    // Builds the page, hides the tab bar and asks for the friends. `show(500)` slides it in.
    bool init() override;

    void back(engine::Node* sender);
    // The tabs "好友" and "添加".
    void list(engine::Node* sender);
    void add(engine::Node* sender);
    // The search with the ID in the box.
    void find(engine::Node* sender);
    // The row actions, given the clicked item of a row.
    void delFriend(engine::Node* item);
    void acceptFriend(engine::Node* item);
    void refuseFriend(engine::Node* item);
    // OK of the two confirmation tips.
    void funFriendDel();
    void funFriendReqDel();

    // The answers (each after its 1.0 s wait).
    // "a007": on 0 the requests are asked for under the same wait, then the friends are shown.
    void receiveDataA007(const ReplyWait::Result& result);
    void receiveDataA010(int code);
    void receiveDataA005(int code);
    void receiveDataA008(int code);
    void receiveDataA009(int code);

    // Table data source and delegate (both tables).
    engine::Size cellSizeForTable(ui::TableView* table) override;
    ui::TableViewCell* tableCellAtIndex(ui::TableView* table, unsigned int idx) override;
    unsigned int numberOfCellsInTableView(ui::TableView* table) override;
    void tableCellHighlight(ui::TableView* table, ui::TableViewCell* cell) override;
    void tableCellUnhighlight(ui::TableView* table, ui::TableViewCell* cell) override;

    const FriendArray& getFriendList() const { return friendList_; }
    const FriendArray& getRequestList() const { return requestList_; }
    ui::TableView* getFriendTable() const { return friendTable_; }
    ui::TableView* getRequestTable() const { return requestTable_; }
    ui::EditBox* getIdBox() const { return idBox_; }
    engine::Sprite* getTabHighlight() const { return tabHighlight_; }
    int getSelectedRow() const { return selectedRow_; }
    UtilTips* getTip() const { return tip_.get(); }
    const char* getTypeName() const override { return "FriendLayer"; }

    // Tags in the page, the containers and the cells.
    enum Tag {
        kListContainer = 10,
        kFriendTableTag = 11,
        kAddContainer = 20,
        kRequestTableTag = 21,
        kEmptyLabel = 404,
        kCellHighlight = 1,
        kCellBadge = 12,
        kCellName = 13,
        kCellClub = 14,
        kCellStrength = 15,
        kDeleteItem = 16,
        kDeleteMenu = 17,
        kAcceptItem = 22,
        kRefuseItem = 23,
        kDeleteFrame = 24,
        kAcceptFrame = 25,
        kRefuseFrame = 26,
        kRequestMenu = 27,
    };
    static constexpr float kCellWidth = 720;
    static constexpr float kCellHeight = 166;

protected:
    FriendLayer() = default;

private:
    // The own account (config "uuid").
    static std::string ownUuid();
    void buildLayout();
    void buildAddContainer();
    void buildFriendTable();
    void buildRequestTable();
    void showEmptyLabel(ui::Layout* container, const char* text);
    void removeEmptyLabel(ui::Layout* container);
    // Reads the requests of `uuid` again and shows them, or "没有好友请求".
    void refreshRequests(const std::string& uuid);
    // The row of a clicked item (its menu's parent is the cell); -1 when it is none.
    static int rowOf(engine::Node* item);
    // The record at `row` of a list, or null.
    static engine::RefPtr<Friend> recordAt(const FriendArray& list, int row);
    // Sends one request under the 1.0 s wait; `done` gets its code when answered.
    void request(const char* code, const Json::Value& body, void (FriendLayer::*done)(int));
    // A tip with one button (OK closes it).
    void showOneButtonTip(const std::string& text);

    FriendArray friendList_;
    FriendArray requestList_;
    engine::Sprite* tabHighlight_ = nullptr;
    ui::TableView* friendTable_ = nullptr;
    ui::TableView* requestTable_ = nullptr;
    ui::EditBox* idBox_ = nullptr;
    ui::Layout* listContainer_ = nullptr;
    ui::Layout* addContainer_ = nullptr;
    int selectedRow_ = -1;
    std::string searchText_;
    tabpage::KeptTip tip_;
    // The request or friend an accept or delete is waiting for, held until its answer is handled.
    engine::RefPtr<Friend> pending_;
};
