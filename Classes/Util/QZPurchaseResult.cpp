/*
 * Turns a payment outcome into a tip on the running scene. onPayResult drops the app's own cancel
 * message, lets tipText compose the text from the result code and the product's data, and logs a
 * warning when the code is unknown or no scene runs.
 */
#include "Classes/Util/QZPurchaseResult.h"

#include "Classes/Util/PopupParts.h"
#include "Classes/Util/UtilTips.h"
#include "platform/engine/Director.h"
#include "platform/engine/Log.h"
#include "platform/engine/Scene.h"

namespace {

// Uses find because the map is const and a lookup must not add the key. Without "productPrice",
// the price line simply ends after its label.
std::string member(const plugin::TextMap& info, const char* key) {
    auto it = info.find(key);
    return it == info.end() ? std::string() : it->second;
}

const char* resultText(plugin::PayResultCode code) {
    switch (code) {
        case plugin::PayResultCode::Success:
            return "支付完成！";
        case plugin::PayResultCode::Fail:
            return "支付失败！";
        case plugin::PayResultCode::Cancel:
            return "支付取消！";
        case plugin::PayResultCode::Timeout:
            return "支付超时！";
    }
    // Reached when the plug-in's number matches none of the enumerators; tipText turns this null
    // into an empty text.
    return nullptr;
}

}  // namespace

std::string QZPurchaseResult::tipText(plugin::PayResultCode code, const plugin::TextMap& productInfo) {
    const char* result = resultText(code);
    if (result == nullptr) return std::string();
    return std::string(result) + "\n商品名称:" + member(productInfo, "productName") +
           "\n商品价格:" + member(productInfo, "productPrice") +
           "\n商品描述:" + member(productInfo, "productDesc");
}

void QZPurchaseResult::onPayResult(plugin::PayResultCode code, const std::string& message,
                                   const plugin::TextMap& productInfo) {
    if (message == "app cancel") return;
    std::string text = tipText(code, productInfo);
    // Empty can only mean an unknown code, because a known one yields at least the result and the
    // three labels, even with no product data.
    if (text.empty()) {
        engine::logf(engine::LogLevel::Warn, "payment result with the unknown code %d is not shown",
                     static_cast<int>(code));
        return;
    }
    engine::Scene* scene = engine::Director::getInstance()->getRunningScene();
    if (scene == nullptr) {
        engine::log(engine::LogLevel::Warn, "payment result: no running scene to show it on");
        return;
    }
    UtilTips* tip = UtilTips::create();
    if (tip == nullptr) return;
    tip->setTipHAlign(engine::TextHAlignment::Left);
    tip->setHiddenButton(false);
    tip->setTip(text);
    scene->addChild(tip, popup::kTipZ);
}
