/*
 * Shows one product with its price and passes the order for it to the payment plug-in. init builds
 * the frame and prepares the plug-in, then updateProductView fills the five order strings and adds
 * the product's lines. pay packs those strings through order and closes the dialog, while cancel
 * only closes it. One flag covers all the buttons, so the dialog acts once.
 */
#include "shop/PaymentLayer.h"

#include "Classes/Util/PageKit/HubWidgets.h"
#include "Classes/Util/PageKit/TabPageParts.h"
#include "Classes/Util/QZPurchase.h"
#include "platform/engine/Director.h"
#include "platform/engine/Log.h"
#include "platform/engine/Sprite.h"
#include "platform/ui/Button.h"

namespace {

engine::Size windowSize() { return engine::Director::getInstance()->getWinSize(); }

ui::Button* dialogButton(const std::string& colour, const std::string& title, float x, float y) {
    ui::Button* button = hub::pageButton(colour, title, 30);
    button->setPosition(engine::Point(x, y));
    return button;
}

// The label gets no tag and can't be replaced later, so a second call at the same place would draw
// over the first.
void addLine(engine::Node* dialog, const std::string& text, const engine::Size& box, float x, float y) {
    ui::Label* label = hub::boxLabel(text, 35, box, engine::TextHAlignment::Left);
    label->setPosition(engine::Point(x, y));
    dialog->addChild(label);
}

}  // namespace

bool PaymentLayer::init() {
    if (!ui::Layout::init()) return false;
    const engine::Size window = windowSize();
    const float w = window.width;
    const float h = window.height;
    setTouchEnabled(true);
    setContentSize(window);

    ui::Layout* backdrop = ui::Layout::createColorPanel(engine::Color4B(0, 0, 0, 200), window);
    backdrop->setAnchorPoint(engine::Point(0.5f, 0.5f));
    backdrop->setPosition(engine::Point(w / 2, h / 2));
    backdrop->setTouchEnabled(true);
    addChild(backdrop);

    engine::Sprite* panel = engine::Sprite::create("bg_info.png");
    panel->setPosition(engine::Point(w / 2, h / 2));
    addChild(panel);
    engine::Sprite* title = engine::Sprite::createWithSpriteFrameName("title_pay.png");
    title->setScale(1.3f);
    title->setPosition(engine::Point(w / 2, 1000));
    addChild(title);

    // The two buttons stand 180 to either side of the middle: at a window width of 720 they are
    // centred on 180 and 540.
    ui::Button* ok = dialogButton("yellow", "确定", w / 2 - 180, 200);
    ok->addClickListener([this](ui::Widget* sender) { pay(sender); });
    addChild(ok, 0, kOkTag);
    ui::Button* cancelButton = dialogButton("red", "取消", w / 2 + 180, 200);
    cancelButton->addClickListener([this](ui::Widget* sender) { cancel(sender); });
    addChild(cancelButton, 0, kCancelTag);

    // Every dialog loads and configures the plug-in and its listener before it can pay.
    QZPurchase::sharedPurchase()->loadIAPPlugin();
    return true;
}

void PaymentLayer::updateProductView(int tag, const std::string& sno, const std::string& key,
                                     const std::string& firstCatalogue) {
    productSno_ = sno;
    // The id comes from the caller's tag, not from the TAG text of the product found below.
    productId_ = tabpage::format("%i", tag);
    shop::Product product;
    if (!shop::ProductCatalogue::lookUp(firstCatalogue, key, product))
        engine::log(engine::LogLevel::Warn, "order dialog: the product is in neither catalogue");
    productName_ = product.name;
    productDesc_ = product.desc;
    productPrice_ = product.iprice;

    addLine(this, "商品名称：", engine::Size(200, 45), 150, 920);
    addLine(this, product.name, engine::Size(200, 45), 320, 920);
    addLine(this, "商品价格：", engine::Size(200, 45), 150, 860);
    addLine(this, product.price, engine::Size(200, 38), 320, 860);
    addLine(this, "商品介绍：", engine::Size(200, 60), 150, 800);
    addLine(this, product.comment, engine::Size(470, 170), 455, 740);
    addLine(this, "支付方式：", engine::Size(200, 45), 150, 620);

    ui::Button* logo = tabpage::pictureButton("pay_logo.png");
    logo->setAnchorPoint(engine::Point(0.5f, 1));
    logo->setPosition(engine::Point(360, 530));
    logo->addClickListener([this](ui::Widget* sender) { pay(sender); });
    addChild(logo, 0, kLogoTag);
}

// Builds a fresh map from the stored strings at each call, so what the plug-in receives doesn't
// depend on the dialog staying alive. Before updateProductView has run, all five values are empty.
plugin::TextMap PaymentLayer::order() const {
    return {{"productId", productId_},
            {"productName", productName_},
            {"productPrice", productPrice_},
            {"productDesc", productDesc_},
            {"productSno", productSno_}};
}

void PaymentLayer::pay(engine::Node*) {
    // Both OK and the logo lead here, and this test keeps a second click from sending the same
    // order twice.
    if (closed_) return;
    // Must come before close, since removing the dialog may destroy it together with the strings
    // the order is made from.
    QZPurchase::sharedPurchase()->pay(order());
    close();
}

void PaymentLayer::cancel(engine::Node*) { close(); }

void PaymentLayer::close() {
    if (closed_) return;
    // Set before the removal, because the dialog may be gone once removeFromParent returns. No
    // member may be touched after that call.
    closed_ = true;
    removeFromParent();
}
