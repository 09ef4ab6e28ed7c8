/*
 * Turns the running game into JSON for `dump` and names its screen for `expect-scene`. dumpState()
 * writes the director's figures, then the shared statics, then the node tree, which writeNode()
 * walks from the running scene downwards. Both entry points take the screen's name from
 * screenName(), so a dump and a check agree.
 */
#include "platform/headless/StateDump.h"

#include "Classes/app/AppEntry.h"
#include "engine/base/JsonWriter.h"
#include "engine/render/Renderer.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Sprite.h"

namespace headless {

namespace {
using engine::JsonWriter;
using engine::Node;

// Writes one object per node and calls itself for the children, keeping their list order. The node
// must not be null.
void writeNode(JsonWriter& json, const Node* node) {
    json.beginObject();
    json.field("name", node->name());
    json.field("type", node->typeName());
    // Adds its fields to the object opened above, so it has to stay between beginObject and
    // endObject.
    node->describe(json);
    json.field("tag", node->tag());
    json.field("z", node->zOrder());
    json.field("visible", node->isVisible());
    json.field("opacity", int(node->opacity()));
    json.numbers("position", {node->position().x, node->position().y});
    json.numbers("anchor", {node->anchorPoint().x, node->anchorPoint().y});
    json.numbers("size", {node->contentSize().width, node->contentSize().height});
    json.numbers("scale", {node->scaleX(), node->scaleY()});
    json.field("rotation", double(node->rotation()));
    auto* sprite = dynamic_cast<const engine::Sprite*>(node);
    // Written for other nodes too, as false, so every node object has this key.
    json.field("flipX", sprite ? sprite->isFlipX() : false);
    engine::Affine w = node->nodeToWorldTransform();
    json.numbers("world", {w.a, w.b, w.c, w.d, w.tx, w.ty});
    engine::Rect box = node->boundingBox();
    json.numbers("box", {box.origin.x, box.origin.y, box.size.width, box.size.height});
    json.key("children");
    json.beginArray();
    for (const Node* child : node->children()) writeNode(json, child);
    json.endArray();
    json.endObject();
}

// The first direct child whose type is not plain "Node" names the screen: children typed Node,
// then Menu, give "Menu". If there is none, the scene's own type is used.
std::string screenName(const engine::Scene* scene) {
    if (!scene) return "";
    for (const Node* child : scene->children())
        if (child->typeName() != std::string("Node")) return child->typeName();
    return scene->typeName();
}
}  // namespace

std::string runningScreenName() {
    return screenName(engine::Director::instance().runningScene());
}

std::string dumpState() {
    engine::Director& director = engine::Director::instance();
    JsonWriter json;
    json.beginObject();
    json.field("scene", runningScreenName());
    json.field("frame", int(director.frameCount()));
    json.numbers("window", {director.winSize().width, director.winSize().height});
    // Without a renderer both drawing fields are left out, so readers must not count on them.
    if (engine::Renderer* r = director.renderer()) {
        json.field("drawCalls", r->lastFrameStats().drawCalls);
        // Bytes of the pictures held on the GPU at the end of the last frame.
        json.field("textureBytes", double(r->lastFrameStats().textureBytes));
    }
    json.key("statics");
    AppEntry::dumpStatics(json);
    json.key("tree");
    if (director.runningScene()) {
        writeNode(json, director.runningScene());
    } else {
        json.null();
    }
    json.endObject();
    return json.str();
}

}  // namespace headless
