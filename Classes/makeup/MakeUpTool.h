#pragma once
// One rub-on tool of the make-up screen (the cheek brush or the lipstick):
// choosing a shade loads the tool and makes a new make-up layer holding the
// girl with that shade over her; the tool is picked up from the table, its tip
// stamps the shade into view inside the painting area (never over the lens),
// and it is put back with a star burst and a voice.
//
// The tool keeps its nodes and what was chosen; the screen asks it for them
// under its designed member names. The nodes carry those names for the dump.

#include "engine/base/Geometry.h"

class MaskLayer;
class MakeUpEffects;
class PaintStack;
namespace engine {
class Node;
class Sprite;
}  // namespace engine

class MakeUpTool {
public:
    // How one tool looks and where it lies; pictures are formats over the shade.
    struct Spec {
        const char* toolPicture;   // the tool loaded with shade n
        const char* shadePicture;  // the shade laid over the girl
        engine::Vec2 rest, hop;    // the tool on the table
        engine::Vec2 shadowHop, shadowRest;
        engine::Vec2 shadePlace;
        float shadeScale;
        bool turnsBySide;  // the brush leans toward the middle; the lipstick always −30°
        // The screen's member names, which the nodes carry while they are those members.
        const char* toolName;
        const char* handName;
        const char* layerName;
    };
    // Where the tool works: the screen it adds its nodes to (and its size), the
    // girl the layers picture, and the effects and paint stack both tools share.
    struct Stage {
        engine::Node* screen = nullptr;
        engine::Size winSize;
        engine::Node* girl = nullptr;
        MakeUpEffects* effects = nullptr;
        PaintStack* paint = nullptr;
    };
    // The nodes of the tool the screen made, in its own order: the tool on the
    // table, its shadow and the area it paints in.
    struct Table {
        engine::Sprite* tool = nullptr;
        engine::Sprite* shadow = nullptr;
        engine::Sprite* area = nullptr;
    };

    void attach(const Stage& stage, const Spec& spec, const Table& table);

    // The first steps of a strip choice: glitter and sound, the loaded tool on
    // the table and its hop with the shadow's (the screen then sets up painting).
    void choose(int n);
    // Painting with shade n: a new make-up layer, a new tool in hand; false when
    // no layer could be made (nothing changes).
    bool setMaskingParams(int n, engine::Vec2 shadePlace);
    // A touch beginning at `p` on the tool on the table (its tool screen showing).
    void pickUp(engine::Vec2 p);
    // The girl looks at a held tool (first step of a touch move).
    bool held() const;
    // The tool follows the finger; the tip paints inside the area, off the lens
    // (its tool screen showing).
    void paint(engine::Vec2 p, const engine::Sprite* lens);
    // The touch ended: the tool goes back to the table.
    void release();

    // What the screen asks for.
    engine::Sprite* onTable() const { return onTable_; }
    engine::Sprite* shadow() const { return shadow_; }
    engine::Sprite* area() const { return area_; }
    engine::Sprite* inHand() const { return inHand_; }
    MaskLayer* layer() const { return layer_; }
    // A shade was chosen since the screen was built.
    bool picked() const { return picked_; }

    // Where the tip paints for a finger at `p`.
    static engine::Vec2 tip(engine::Vec2 p) { return engine::Vec2(p.x - 40, p.y + 70); }

private:
    Stage stage_;
    Spec spec_{};
    engine::Sprite* onTable_ = nullptr;
    engine::Sprite* shadow_ = nullptr;
    engine::Sprite* area_ = nullptr;
    engine::Sprite* inHand_ = nullptr;
    MaskLayer* layer_ = nullptr;
    bool picked_ = false;
};
