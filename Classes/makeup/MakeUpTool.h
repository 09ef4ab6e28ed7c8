#pragma once
// One rub-on tool of the make-up screen (the cheek brush or the lipstick):
// choosing a shade loads the tool and makes a new make-up layer holding the
// girl with that shade over her; the tool is picked up from the table, its tip
// stamps the shade into view inside the painting area (never over the lens),
// and it is put back with a star burst and a voice.
//
// The screen owns one per tool and keeps the designed members; the tool works on
// them through the pointers it is attached with, so they keep their meaning.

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
    // The screen's members this tool works on.
    struct Members {
        engine::Sprite** onTable;
        engine::Sprite** shadow;
        engine::Sprite** inHand;
        engine::Sprite** area;
        MaskLayer** layer;
        bool* chosen;
        bool* screenOn;
        int* selected;  // the static choice
    };

    void attach(engine::Node* screen, engine::Node* container, engine::Size winSize,
                const Spec& spec, Members members, MakeUpEffects* effects, PaintStack* paint);

    // The first steps of a strip choice: glitter and sound, the loaded tool on
    // the table and its hop with the shadow's (the screen then sets up painting).
    void choose(int n);
    // Painting with shade n: a new make-up layer, a new tool in hand, the choice.
    void setMaskingParams(int n, engine::Vec2 shadePlace);
    // A touch beginning at `p` on the tool on the table.
    void pickUp(engine::Vec2 p);
    // The girl looks at a held tool (first step of a touch move).
    bool held() const;
    // The tool follows the finger; the tip paints inside the area, off the lens.
    void paint(engine::Vec2 p, const engine::Sprite* lens);
    // The touch ended: the tool goes back to the table.
    void release();

    // Where the tip paints for a finger at `p`.
    static engine::Vec2 tip(engine::Vec2 p) { return engine::Vec2(p.x - 40, p.y + 70); }

private:
    engine::Node* screen_ = nullptr;
    engine::Node* container_ = nullptr;
    engine::Size winSize_;
    Spec spec_{};
    Members m_{};
    MakeUpEffects* effects_ = nullptr;
    PaintStack* paint_ = nullptr;
};
