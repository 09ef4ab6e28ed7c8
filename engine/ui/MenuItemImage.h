#pragma once
// A button made of a normal and a selected picture. It calls its target when a
// touch that selected it ends inside it.

#include <functional>
#include <string>

#include "engine/scene/Node.h"

namespace engine {

class Sprite;

class MenuItemImage : public Node {
public:
    using Callback = std::function<void(Node* sender)>;
    static MenuItemImage* create(const std::string& normalPicture,
                                 const std::string& selectedPicture, Callback callback);

    void setEnabled(bool enabled) { enabled_ = enabled; }
    bool isEnabled() const { return enabled_; }
    bool isSelected() const { return selected_; }
    void selected();
    void unselected();
    void activate();

    const char* typeName() const override { return "MenuItemImage"; }
    void describe(JsonWriter& json) const override;

public:
    // Prefer the factory, which hands the node to the release pool.
    MenuItemImage() = default;

private:
    Sprite* normal_ = nullptr;         // child
    Sprite* selectedImage_ = nullptr;  // child, shown while selected
    Callback callback_;
    bool enabled_ = true;
    bool selected_ = false;
};

}  // namespace engine
