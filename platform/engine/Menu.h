#pragma once
// Menus and their items. A menu is a layer registered at priority -128 that swallows what it claims:
// a touch that begins on an enabled item whose node and ancestors are all visible selects it; moving
// re-selects the item under the finger; ending activates the item selected then (its callback runs).
#include <functional>
#include <initializer_list>
#include <string>
#include <vector>

#include "platform/engine/Layer.h"

namespace engine {

class LabelTTF;
class Sprite;

using SEL_MenuHandler = void (Ref::*)(Ref*);
#define menu_selector(SELECTOR) static_cast<engine::SEL_MenuHandler>(&SELECTOR)

using MenuCallback = std::function<void(Ref* sender)>;

class MenuItem : public Node {
public:
    ENGINE_CREATE_FUNC(MenuItem)
    static MenuItem* create(MenuCallback callback);
    static MenuItem* create(Ref* target, SEL_MenuHandler selector);
    bool init() override;
    virtual bool initWithCallback(MenuCallback callback);
    void setCallback(MenuCallback callback) { callback_ = std::move(callback); }
    void setTarget(Ref* target, SEL_MenuHandler selector);

    // Runs the callback (when enabled); exceptions are logged and dropped.
    virtual void activate();
    virtual void selected() { selected_ = true; }
    virtual void unselected() { selected_ = false; }
    bool isSelected() const { return selected_; }
    virtual void setEnabled(bool enabled) { enabled_ = enabled; }
    bool isEnabled() const { return enabled_; }
    // Rectangle in the parent's space (the touch area).
    Rect rect() const { return boundingBox(); }
    const char* getTypeName() const override { return "MenuItem"; }

protected:
    MenuItem();

private:
    MenuCallback callback_;
    bool selected_ = false;
    bool enabled_ = true;
};

// An item showing a label node (LabelTTF, LabelBMFont or any node); its size follows the label.
class MenuItemLabel : public MenuItem {
public:
    static MenuItemLabel* create(Node* label, MenuCallback callback = nullptr);
    static MenuItemLabel* create(Node* label, Ref* target, SEL_MenuHandler selector);
    virtual bool initWithLabel(Node* label, MenuCallback callback);
    Node* getLabel() const { return label_; }
    void setLabel(Node* label);
    // Sets the label's text (when it is a text label) and resizes the item.
    void setString(const std::string& text);
    std::string getString() const;
    void setDisabledColor(const Color3B& color) { disabledColor_ = color; }
    const Color3B& getDisabledColor() const { return disabledColor_; }
    void setEnabled(bool enabled) override;
    const char* getTypeName() const override { return "MenuItemLabel"; }
    std::string getDescriptionText() const override { return getString(); }

protected:
    MenuItemLabel() = default;

private:
    Node* label_ = nullptr;
    Color3B disabledColor_{126, 126, 126};
    Color3B enabledColor_;
};

// An item showing one of three images by state (normal, selected, disabled; missing ones fall back
// to normal).
class MenuItemSprite : public MenuItem {
public:
    static MenuItemSprite* create(Node* normal, Node* selected, Node* disabled = nullptr,
                                  MenuCallback callback = nullptr);
    static MenuItemSprite* create(Node* normal, Node* selected, MenuCallback callback);
    static MenuItemSprite* create(Node* normal, Node* selected, Node* disabled, Ref* target,
                                  SEL_MenuHandler selector);
    virtual bool initWithImages(Node* normal, Node* selected, Node* disabled, MenuCallback callback);
    Node* getNormalImage() const { return normal_; }
    Node* getSelectedImage() const { return selectedImage_; }
    Node* getDisabledImage() const { return disabled_; }
    void setNormalImage(Node* image);
    void setSelectedImage(Node* image);
    void setDisabledImage(Node* image);
    void selected() override;
    void unselected() override;
    void setEnabled(bool enabled) override;
    // The image node shown in the current state.
    Node* currentImage() const;
    const char* getTypeName() const override { return "MenuItemSprite"; }
    std::string getPictureName() const override;

protected:
    MenuItemSprite() = default;
    void updateImages();
    void replaceImage(Node*& slot, Node* image);

private:
    Node* normal_ = nullptr;
    Node* selectedImage_ = nullptr;
    Node* disabled_ = nullptr;
};

// A sprite item from picture files (sprite frames are looked up as files through Sprite::create).
class MenuItemImage : public MenuItemSprite {
public:
    static MenuItemImage* create(const std::string& normal, const std::string& selected,
                                 const std::string& disabled = std::string(),
                                 MenuCallback callback = nullptr);
    static MenuItemImage* create(const std::string& normal, const std::string& selected,
                                 MenuCallback callback);
    static MenuItemImage* create(const std::string& normal, const std::string& selected,
                                 const std::string& disabled, Ref* target, SEL_MenuHandler selector);
    const char* getTypeName() const override { return "MenuItemImage"; }

protected:
    MenuItemImage() = default;
};

class Menu : public Layer {
public:
    static constexpr int kMenuHandlerPriority = -128;
    ENGINE_CREATE_FUNC(Menu)
    static Menu* create(std::initializer_list<MenuItem*> items);
    static Menu* createWithArray(const std::vector<MenuItem*>& items);
    // Null items are skipped (so a trailing null terminator is harmless).
    template <typename... Items>
    static Menu* create(MenuItem* first, Items... rest) {
        return createWithArray(std::vector<MenuItem*>{first, static_cast<MenuItem*>(rest)...});
    }
    bool init() override;
    virtual bool initWithArray(const std::vector<MenuItem*>& items);

    void setEnabled(bool enabled) { enabled_ = enabled; }
    bool isEnabled() const { return enabled_; }
    // Lays the items out in a column / row centred on the menu's origin, `padding` apart.
    void alignItemsVertically(float padding = 5);
    void alignItemsHorizontally(float padding = 5);
    MenuItem* getSelectedItem() const { return selected_; }

    void registerWithTouchDispatcher() override;
    bool touchBegan(Touch* touch, Event* event) override;
    void touchMoved(Touch* touch, Event* event) override;
    void touchEnded(Touch* touch, Event* event) override;
    void touchCancelled(Touch* touch, Event* event) override;
    // The item a touch beginning there would select.
    Node* touchTargetAt(const Point& world) override;
    void removeChild(Node* child, bool cleanup = true) override;
    void onExit() override;
    const char* getTypeName() const override { return "Menu"; }

protected:
    Menu() = default;
    MenuItem* itemForTouch(const Point& world);

private:
    bool enabled_ = true;
    bool tracking_ = false;
    MenuItem* selected_ = nullptr;
};

}  // namespace engine
