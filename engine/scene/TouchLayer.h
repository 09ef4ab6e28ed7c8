#pragma once
// What the touch dispatcher asks of a layer: touch sets, the back key, its
// switches, and the node it is (for its scene and to keep it alive meanwhile).

#include <vector>

namespace engine {

class Node;
class Touch;

class TouchLayer {
public:
    virtual void onTouchesBegan(const std::vector<Touch*>& touches) = 0;
    virtual void onTouchesMoved(const std::vector<Touch*>& touches) = 0;
    virtual void onTouchesEnded(const std::vector<Touch*>& touches) = 0;
    virtual void onTouchesCancelled(const std::vector<Touch*>& touches) = 0;
    virtual void onBackKey() = 0;
    virtual bool isTouchEnabled() const = 0;
    virtual bool isKeypadEnabled() const = 0;
    virtual Node* layerNode() = 0;

protected:
    ~TouchLayer() = default;
};

}  // namespace engine
