#pragma once
// The order dialog (running scene z 9000, tag 2) a shop list opens once the server has opened an
// order ("p001" 0) and sent its serial. It shows the product's name, shown price and long description
// and the payment method; OK or the payment logo hands the order to the payment plug-in and closes
// the dialog, Cancel closes it and hands over nothing. The outcome comes back only as the plug-in
// listener's tip; the dialog changes nothing locally.
//
// The order: "productId" the product's TAG, "productName" its NAME, "productPrice" its iPRICE (the
// amount charged, not the shown PRICE), "productDesc" its DESC, "productSno" the serial as received.
// The product is looked up by key in the catalogue of the list that opened the dialog first, then in
// the other catalogue, so a key both catalogues use is ordered with the product that was touched.
#include <string>

#include "platform/plugin/PluginProtocol.h"
#include "platform/ui/Layout.h"
#include "shop/ProductCatalogue.h"

class PaymentLayer : public ui::Layout {
public:
    ENGINE_CREATE_FUNC(PaymentLayer)
    // The frame and buttons, and the payment plug-in loaded and configured.
    bool init() override;

    // Fills the order for the product of `key` with TAG `tag` and the serial `sno`, and adds the
    // product's lines. `firstCatalogue` is the catalogue file of the opening list (the coupon
    // catalogue when not given). The opener calls it once, right after `create`.
    void updateProductView(int tag, const std::string& sno, const std::string& key,
                           const std::string& firstCatalogue = shop::ProductCatalogue::kCouponFile);

    // OK and the logo: the order goes to the plug-in, the dialog goes. Cancel: the dialog goes.
    void pay(engine::Node* sender);
    void cancel(engine::Node* sender);

    // The order the dialog would hand over.
    plugin::TextMap order() const;

    const std::string& getProductId() const { return productId_; }
    const std::string& getProductDesc() const { return productDesc_; }
    const std::string& getProductPrice() const { return productPrice_; }
    const std::string& getProductName() const { return productName_; }
    const std::string& getProductSno() const { return productSno_; }
    const char* getTypeName() const override { return "PaymentLayer"; }

    static constexpr int kOkTag = 11;
    static constexpr int kCancelTag = 12;
    static constexpr int kLogoTag = 13;

protected:
    PaymentLayer() = default;

private:
    void close();

    std::string productId_;
    std::string productDesc_;
    std::string productPrice_;
    std::string productName_;
    std::string productSno_;
    bool closed_ = false;
};
