#pragma once
// The payment plug-in's result listener. A result whose message is "app cancel" shows nothing;
// any other shows a left-aligned one-button tip (z 9999 on the running scene):
//   <result>\n商品名称:<productName>\n商品价格:<productPrice>\n商品描述:<productDesc>
// with the result 0 "支付完成！", 1 "支付失败！", 2 "支付取消！", 3 "支付超时！". The product's texts
// are inserted as they are (never read as a format); a missing one reads as an empty text. The
// result grants nothing: the game server grants the product.
#include <string>

#include "platform/plugin/PaymentProtocol.h"

class QZPurchaseResult : public plugin::PayResultListener {
public:
    void onPayResult(plugin::PayResultCode code, const std::string& message,
                     const plugin::TextMap& productInfo) override;

    // The tip's text for a result; empty for a code outside 0 to 3.
    static std::string tipText(plugin::PayResultCode code, const plugin::TextMap& productInfo);
};
