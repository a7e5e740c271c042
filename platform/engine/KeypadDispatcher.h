#pragma once
// The keypad dispatcher: the device's back and menu keys, routed to every registered handler in the
// order of registration. A handler's exception is logged and dropped.
#include <cstddef>
#include <vector>

namespace engine {

class KeypadDelegate {
public:
    virtual ~KeypadDelegate() = default;
    virtual void keyBackClicked() {}
    virtual void keyMenuClicked() {}
};

class KeypadDispatcher {
public:
    void addDelegate(KeypadDelegate* delegate);
    void removeDelegate(KeypadDelegate* delegate);
    void removeAllDelegates();
    bool isRegistered(KeypadDelegate* delegate) const;
    size_t delegateCount() const;
    void dispatchBackClicked();
    void dispatchMenuClicked();

private:
    struct Entry {
        KeypadDelegate* delegate;
        bool dead;
    };
    void dispatch(bool back);
    std::vector<Entry> delegates_;
    int depth_ = 0;
};

}  // namespace engine
