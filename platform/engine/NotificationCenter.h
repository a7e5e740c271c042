#pragma once
// Named notifications between parts of the program: observers register a function under a name for
// a target; posting calls every observer of the name in registration order. Observers may be added
// or removed while a notification is posted (a removed one is not called again, an added one from
// the next post on). An observer's exception is logged and dropped.
#include <functional>
#include <string>
#include <vector>

#include "platform/engine/Ref.h"

namespace engine {

class NotificationCenter {
public:
    static NotificationCenter* getInstance();
    // The same target and name registered again replaces the function.
    void addObserver(Ref* target, std::function<void(Ref*)> callback, const std::string& name);
    void removeObserver(Ref* target, const std::string& name);
    // Removes every observer of the target; returns how many.
    int removeAllObservers(Ref* target);
    void postNotification(const std::string& name, Ref* object = nullptr);
    bool hasObserver(Ref* target, const std::string& name) const;
    size_t observerCount() const;
    void resetForTests();

private:
    struct Observer {
        Ref* target;
        std::string name;
        std::function<void(Ref*)> callback;
        bool dead;
    };
    void compact();
    std::vector<Observer> observers_;
    int depth_ = 0;
};

}  // namespace engine
