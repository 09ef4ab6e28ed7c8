#pragma once
// The shape of a styling screen's lesson: what the screen creates and in which
// order, where its guides stand, the order they are tested in, what every
// completed stroke does, the comb stages the rail starts, what a placed pin adds
// and what the hand-off leaves out of the picture. A lesson is plain data, one
// table per screen beside the screen (Classes/screens/XLesson.cpp); the shell
// builds from it and the lesson player runs it.
//
// Effects name hair pictures and once-set flags by member of StylingState, so a
// table needs no screen type and every screen keeps the same member names.

#include <string>
#include <utility>
#include <vector>

#include "engine/base/Geometry.h"

namespace engine {
class Sprite;
}

// The hair pictures a styling screen may keep, its stage counter and the flags
// it sets once per visit. A screen creates only the pictures its list names; the
// others stay null.
struct StylingState {
    engine::Sprite* hairBase = nullptr;
    engine::Sprite* hairStart = nullptr;
    engine::Sprite* braidA = nullptr;
    engine::Sprite* braidB = nullptr;
    engine::Sprite* braidB1 = nullptr;
    engine::Sprite* braidB2 = nullptr;
    engine::Sprite* braidB3 = nullptr;
    engine::Sprite* braidC = nullptr;
    engine::Sprite* braidC1 = nullptr;
    engine::Sprite* braidC2 = nullptr;
    engine::Sprite* braidC3 = nullptr;
    engine::Sprite* braidD = nullptr;
    engine::Sprite* hairFinal = nullptr;
    engine::Sprite* pinnedPiece = nullptr;

    int combStage = 0;       // times rail button 1 was used
    bool stageDone = false;  // guides 1 and 2 have given way to the next guide
    bool braidBPass2 = false;
    bool braidCPass2 = false;
    bool braidBPass3 = false;
    bool braidCPass3 = false;
};

namespace lesson {

using HairSprite = engine::Sprite* StylingState::*;
using Flag = bool StylingState::*;

// One thing a completion, a check or a placed pin does.
struct Effect {
    enum Kind {
        HideGuide,
        ShowGuide,
        ClearFlags,  // the guide's start and end are forgotten
        ResetDots,
        TurnGuide,    // x: rotation
        MoveGuideBy,  // x, y
        MoveGuideTo,  // x, y
        ZeroCount,    // the guide's strokeCount
        Picture,      // picture `number` of the lesson's set, or `path`, on `sprite`
        ShowSprite,
        HideSprite,
        PlaceSprite,  // x, y
        Brush,        // HairBrushSound
        Sparkle,      // showParticle
        Voice,        // PlaySound
        CombTurn,     // x: rotation
        CombLike,     // the guide's rotation now, plus x
        HideComb,
        BrushedHairIn,  // hairStart fades out over 1 s while hairBase fades in
        SetFlag,
        ClearPins,      // hairpinGrabbed and hairpinPlaced
        HandToHairpin,  // rail button 4 enabled with the hairpin spin; the comb hidden
        OpenDecorating  // rail buttons 5, 6 and 3 enabled with the tool spin
    };
    Kind kind = HideGuide;
    int guide = 0;
    float x = 0, y = 0;
    HairSprite sprite = nullptr;
    int number = 0;
    const char* path = nullptr;
    Flag flag = nullptr;
};
using Effects = std::vector<Effect>;

inline Effect effect(Effect::Kind kind, int g = 0, float x = 0, float y = 0) {
    Effect e;
    e.kind = kind;
    e.guide = g;
    e.x = x;
    e.y = y;
    return e;
}
inline Effect onSprite(Effect::Kind kind, HairSprite s, float x = 0, float y = 0) {
    Effect e = effect(kind, 0, x, y);
    e.sprite = s;
    return e;
}
inline Effect hide(int g) {
    return effect(Effect::HideGuide, g);
}
inline Effect show(int g) {
    return effect(Effect::ShowGuide, g);
}
inline Effect clearFlags(int g) {
    return effect(Effect::ClearFlags, g);
}
inline Effect resetDots(int g) {
    return effect(Effect::ResetDots, g);
}
inline Effect turn(int g, float r) {
    return effect(Effect::TurnGuide, g, r);
}
inline Effect moveBy(int g, float dx, float dy) {
    return effect(Effect::MoveGuideBy, g, dx, dy);
}
inline Effect moveTo(int g, float x, float y) {
    return effect(Effect::MoveGuideTo, g, x, y);
}
inline Effect zeroCount(int g) {
    return effect(Effect::ZeroCount, g);
}
inline Effect picture(HairSprite s, int n) {
    Effect e = onSprite(Effect::Picture, s);
    e.number = n;
    return e;
}
inline Effect picture(HairSprite s, const char* path) {
    Effect e = onSprite(Effect::Picture, s);
    e.path = path;
    return e;
}
inline Effect showSprite(HairSprite s) {
    return onSprite(Effect::ShowSprite, s);
}
inline Effect hideSprite(HairSprite s) {
    return onSprite(Effect::HideSprite, s);
}
inline Effect placeSprite(HairSprite s, float x, float y) {
    return onSprite(Effect::PlaceSprite, s, x, y);
}
inline Effect brush() {
    return effect(Effect::Brush);
}
inline Effect sparkle() {
    return effect(Effect::Sparkle);
}
inline Effect voice() {
    return effect(Effect::Voice);
}
inline Effect combTurn(float r) {
    return effect(Effect::CombTurn, 0, r);
}
inline Effect combLike(int g, float plus) {
    return effect(Effect::CombLike, g, plus);
}
inline Effect hideComb() {
    return effect(Effect::HideComb);
}
inline Effect brushedHairIn() {
    return effect(Effect::BrushedHairIn);
}
inline Effect setFlag(Flag f) {
    Effect e = effect(Effect::SetFlag);
    e.flag = f;
    return e;
}
inline Effect clearPins() {
    return effect(Effect::ClearPins);
}
inline Effect handToHairpin() {
    return effect(Effect::HandToHairpin);
}
inline Effect openDecorating() {
    return effect(Effect::OpenDecorating);
}

// --- what the screen creates, in order ----------------------------------------------------

enum Look : unsigned { Plain = 0, Mirrored = 1, Hidden = 2, Transparent = 4 };

struct Creation {
    enum Kind {
        Backdrop,     // background, lights and body
        Unbrushed,    // hairBase (the picture given) waiting transparent under
                      // hairStart, the first style's unbrushed hair, both at the hair's place
        Hair,         // one hair picture
        RailAndComb,  // the rail, the zoom bar, rotate and delete buttons, then the
                      // guides under the comb, the comb, the guides over it
        Guides,       // the listed guides, in order
        PinSlot,      // the next slot
        Tools,        // the grids with the empty list of placed accessories, the ring
                      // and the hairpin, then the clip
        Next          // the next button
    };
    Kind kind = Backdrop;
    HairSprite sprite = nullptr;
    const char* picture = nullptr;
    int z = 0;
    engine::Vec2 at;
    float rotation = 0;
    float scale = 1;
    unsigned look = Plain;
    std::vector<int> guides;
    std::vector<int> overComb;
};

inline Creation creation(Creation::Kind kind) {
    Creation c;
    c.kind = kind;
    return c;
}
inline Creation backdrop() {
    return creation(Creation::Backdrop);
}
inline Creation hair(HairSprite s, const char* picture, int z, engine::Vec2 at,
                     unsigned look = Plain, float rotation = 0, float scale = 1) {
    Creation c = creation(Creation::Hair);
    c.sprite = s;
    c.picture = picture;
    c.z = z;
    c.at = at;
    c.look = look;
    c.rotation = rotation;
    c.scale = scale;
    return c;
}
inline Creation unbrushed(const char* basePicture) {
    Creation c = creation(Creation::Unbrushed);
    c.picture = basePicture;
    return c;
}
inline Creation railAndComb(std::vector<int> underComb, std::vector<int> overComb) {
    Creation c = creation(Creation::RailAndComb);
    c.guides = std::move(underComb);
    c.overComb = std::move(overComb);
    return c;
}
inline Creation guides(std::vector<int> numbers) {
    Creation c = creation(Creation::Guides);
    c.guides = std::move(numbers);
    return c;
}
inline Creation pinSlot(engine::Vec2 at, float rotation, float scale = 1) {
    Creation c = creation(Creation::PinSlot);
    c.at = at;
    c.rotation = rotation;
    c.scale = scale;
    return c;
}
inline Creation tools() {
    return creation(Creation::Tools);
}
inline Creation next() {
    return creation(Creation::Next);
}

// --- the guides ----------------------------------------------------------------------------

struct GuidePlace {
    int guide;
    engine::Vec2 position;
    float rotation;
    bool counted;  // strokes are counted and logged as "arrow<n>Count <k>"
};

// Marks the split check in a guide order.
constexpr int kSplitCheck = 0;

// Completion effects of a guide outside the braids: k 0 runs on every stroke
// (after the count), k > 0 on that stroke only.
struct GuideStep {
    int guide;
    int k;
    Effects effects;
};

inline GuideStep step(int guide, int k, Effects effects) {
    return {guide, k, std::move(effects)};
}

// --- the braids ----------------------------------------------------------------------------

// Three strands stroked in turn on one sprite per section. The section in use is
// the first until the first flag is set, then the second, then the third.
struct Braid {
    int guides[3];
    HairSprite sections[3];
    Flag sectionFlags[2];
    bool showAtEveryFirstStroke;   // each strand's first stroke shows the sprite
    bool brushBeforeFirstPicture;  // ... and brushes before its picture is set
};

// After a stroke the comb turns like `turnLike` plus `turnOffset`.
struct Strand {
    int guide;
    int turnLike;
    float turnOffset;
    bool silent;  // its pictures change without the brush
};

// Stroke k of the guide shows picture 3k + base, for k from first to last.
struct PictureRule {
    int guide;
    int first, last;
    int base;
};

// The sprite is shown and keeps its picture.
constexpr int kKeepPicture = 0;
// Nothing changes and nothing sounds.
constexpr int kQuietStroke = -1;

struct PictureException {
    int guide;
    int k;
    int picture;  // a number of the set, kKeepPicture or kQuietStroke
};

// Extra effects of stroke k of a braid guide, in the given section (0: any).
struct StrokeChange {
    int guide;
    int k;
    int section;
    Effects effects;
};

inline StrokeChange change(int guide, int k, int section, Effects effects) {
    return {guide, k, section, std::move(effects)};
}

// --- stages, pins and the hand-off ---------------------------------------------------------

// Rail button 1's n-th use shows these guides and turns the comb like the first
// plus 15; from the second stage on the comb also comes home.
struct CombStage {
    std::vector<int> show;
};

struct PinPlaced {
    int slot;
    Effects effects;
};

// A node the hand-off hides.
struct Unseen {
    enum Kind {
        Hair,
        Background,
        Lights,
        Body,
        PinSlots,  // every slot, in order
        Tools,     // hairpin, zoom bar, delete, anticlockwise, clockwise, the rail
                   // backgrounds and then buttons 1, 2, 5, 4, 6, 3, and the comb
        Next
    };
    Kind kind = Hair;
    HairSprite sprite = nullptr;
};
inline Unseen unseen(HairSprite s) {
    Unseen u;
    u.sprite = s;
    return u;
}
inline Unseen unseen(Unseen::Kind kind) {
    Unseen u;
    u.kind = kind;
    return u;
}

// `a`, then `b`: rows a lesson shares with another, then its own.
template <class Row>
std::vector<Row> join(std::vector<Row> a, const std::vector<Row>& b) {
    a.insert(a.end(), b.begin(), b.end());
    return a;
}

// `places` with each of `changes` in place of the guide of its number, or added.
inline std::vector<GuidePlace> withGuides(std::vector<GuidePlace> places,
                                          const std::vector<GuidePlace>& changes) {
    for (const GuidePlace& c : changes) {
        bool found = false;
        for (GuidePlace& p : places) {
            if (p.guide == c.guide) {
                p = c;
                found = true;
            }
        }
        if (!found) places.push_back(c);
    }
    return places;
}

struct Lesson {
    const char* pictures;  // printf format of the numbered hair pictures
    std::vector<Creation> creation;
    std::vector<GuidePlace> guides;
    std::vector<int> order;
    Effects split;  // after stageDone is set, once guides 1 and 2 are both hidden
    std::vector<GuideStep> steps;
    std::vector<Braid> braids;
    std::vector<Strand> strands;
    std::vector<PictureRule> pictureRules;
    std::vector<PictureException> pictureExceptions;
    std::vector<StrokeChange> changes;
    std::vector<CombStage> combStages;
    std::vector<PinPlaced> pinPlaced;
    std::vector<Unseen> handOff;
};

}  // namespace lesson
