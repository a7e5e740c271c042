#pragma once
// The two shop lists of the hub: the item shop `BuyItemLayer` (tag 406, "products_android_1.plist")
// and the coupon shop `RechargeLayer` (tag 405, "products_android.plist"). One page, two names: they
// differ only in their title, their catalogue and where their back button can lead.
//
// A row lists one product of the catalogue (rows in byte order of the product keys): its family icon,
// name, description and shown price. Touching a row orders the product: "p001" {"i": TAG} (the TAG as
// a number) under the loading overlay, checked every 1.0 s and given up silently at the 7th check;
// on 0 the order dialog (`PaymentLayer`, running scene z 9000 tag 2) opens with the serial of the
// reply, on 1 the tip "服务器没有此商品！", other codes end the wait without a message.
//
// `setReturnTo` says where back goes, called by the opener after `create` (400, the shop page, by default):
//
//   item shop    400 the shop page (tab bar back)      305 a new player list page (tab bar hidden)
//   coupon shop  400 the shop page (tab bar back)      100 the home page (tab bar back)
//                106 the home page, then its group-league entry again
//                205 a new scout page (tab bar hidden)  300 the team page, touchable again (tab bar back)
//
// Any other value leaves everything as it is; in every case the list then removes itself. The pages
// reached by name (the player list, the scout page) log that they are not built while they are not.
#include <string>

#include "Classes/Util/PageKit/ManageBaseLayer.h"
#include "Classes/Util/PageKit/TabPageParts.h"
#include "platform/ui/TableView.h"
#include "shop/ProductCatalogue.h"

class ShopListLayer : public ManageBaseLayer, public ui::TableViewDataSource, public ui::TableViewDelegate {
public:
    enum class Kind { Items, Coupons };

    bool init() override;

    void back(engine::Node* sender);
    // Orders the product of a touched row.
    void purchase(ui::TableViewCell* row);

    // Table data source and delegate.
    engine::Size tableCellSizeForIndex(ui::TableView* table, unsigned int idx) override;
    ui::TableViewCell* tableCellAtIndex(ui::TableView* table, unsigned int idx) override;
    unsigned int numberOfCellsInTableView(ui::TableView* table) override;
    void tableCellTouched(ui::TableView* table, ui::TableViewCell* cell) override;
    void tableCellHighlight(ui::TableView* table, ui::TableViewCell* cell) override;
    void tableCellUnhighlight(ui::TableView* table, ui::TableViewCell* cell) override;

    Kind kind() const { return kind_; }
    const shop::ProductCatalogue& catalogue() const { return *catalogue_; }
    ui::TableView* getTableView() const { return tableView_; }
    int getProductTag() const { return productTag_; }
    const std::string& getProductKey() const { return productKey_; }
    // The catalogue file of the page.
    const char* catalogueFile() const;

    // Where back goes (see above).
    void setReturnTo(int page) { returnTo_ = page; }
    int getReturnTo() const { return returnTo_; }

    // Children of a row.
    static constexpr int kIconTag = 12;
    static constexpr int kNameTag = 13;
    static constexpr int kDescTag = 14;
    static constexpr int kPriceTag = 15;
    static constexpr int kHighlightTag = 1;
    static constexpr int kBackTag = 2001;
    static constexpr const char* kNoProductText = "服务器没有此商品！";

protected:
    explicit ShopListLayer(Kind kind) : kind_(kind) {}

private:
    void receiveData(int code);
    // The page this list slides over when it goes back, by the return page (0 when none).
    void showReturnPage();

    Kind kind_;
    tabpage::KeptTip tip_;
    int productTag_ = 0;
    ui::TableView* tableView_ = nullptr;
    std::shared_ptr<const shop::ProductCatalogue> catalogue_ =
        std::make_shared<const shop::ProductCatalogue>();
    std::string productKey_;
    int returnTo_ = 400;
};

class BuyItemLayer : public ShopListLayer {
public:
    ENGINE_CREATE_FUNC(BuyItemLayer)
    const char* getTypeName() const override { return "BuyItemLayer"; }

protected:
    BuyItemLayer() : ShopListLayer(Kind::Items) {}
};

class RechargeLayer : public ShopListLayer {
public:
    ENGINE_CREATE_FUNC(RechargeLayer)
    const char* getTypeName() const override { return "RechargeLayer"; }

protected:
    RechargeLayer() : ShopListLayer(Kind::Coupons) {}
};
