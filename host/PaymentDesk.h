#pragma once
// The host's side of the payment plug-in. On a phone the Alipay plug-in takes the order and the user
// pays in its own screens; here the library hands its orders to the stand-in plug-in, the desk
// reports each one on the transcript (kind "order": its number, product id, name and price; never
// the serial or anything else of it) and a script ends the latest one with a result code (`pay`).
#include <cstddef>
#include <string>

namespace plugin {
class AlipayStandIn;
}

namespace host {

class Transcript;

class PaymentDesk {
public:
    explicit PaymentDesk(Transcript& transcript) : transcript_(transcript) {}

    // Reports the orders handed over since the last call.
    void service();
    // Ends the latest order with result 0 (paid) to 3 (timed out); false with a reason when there is
    // no plug-in, no order, or the latest order has ended already.
    bool pay(int code, std::string& why);

private:
    plugin::AlipayStandIn* plugin() const;

    Transcript& transcript_;
    const plugin::AlipayStandIn* seen_ = nullptr;
    size_t reported_ = 0;
};

}  // namespace host
