/*
 * Turns table rows into calls on the stage. The comb is first given one callback per entry of the
 * guide order; when it reports a finished stroke, the guide number picks either the shared braid
 * rule or the plain step rows, and the matching effects go through one switch that acts on guides,
 * sprites, comb and sounds. The player itself keeps only the stage reference: stroke counts live
 * in the guides, and flags in StylingState. The callbacks hold a bare `this`, so the player must
 * stay in place for as long as the comb may call them.
 */
#include "Classes/styling/LessonPlayer.h"

#include <cstdio>
#include <string>

#include "Classes/styling/Comb.h"
#include "Classes/styling/LessonStage.h"
#include "Classes/styling/StrokeGuide.h"
#include "engine/actions/Action.h"
#include "engine/base/Log.h"
#include "engine/scene/Sprite.h"

using namespace lesson;

void LessonPlayer::listGuideOrder() {
    for (int n : stage_.lessonTable().order) {
        if (n == kSplitCheck) {
            stage_.comb().addCheck([this] { splitCheck(); });
        } else {
            stage_.comb().addGuide(&stage_.guide(n), [this, n] { guideDone(n); });
        }
    }
}

std::string LessonPlayer::picturePath(int number) const {
    char path[64];
    // The table's text is the format itself, so it must take exactly one int; a result longer than
    // 63 characters is cut.
    std::snprintf(path, sizeof path, stage_.lessonTable().pictures, number);
    return path;
}

// Guides 1 and 2 may be finished in either order; once both are, the hair is
// parted and the lesson goes on.
void LessonPlayer::splitCheck() {
    if (stage_.guide(1).isShown() || stage_.guide(2).isShown() || stage_.styling().stageDone)
        return;
    // Raised before the effects run, and tested above, so the split happens once even if an effect
    // shows guide 1 or 2 again.
    stage_.styling().stageDone = true;
    run(stage_.lessonTable().split);
}

// The braid rule needs a row in both tables; a guide found in only one of them is handled as a
// plain guide.
void LessonPlayer::guideDone(int n) {
    const Braid* braid = braidOf(n);
    const Strand* strand = strandOf(n);
    if (braid && strand) {
        braidStrokeDone(*braid, *strand);
        return;
    }
    StrokeGuide& g = stage_.guide(n);
    for (const GuidePlace& place : stage_.lessonTable().guides)
        if (place.guide == n && place.counted) engine::log("arrow%dCount %d", n, ++g.strokeCount);
    for (const GuideStep& step : stage_.lessonTable().steps)
        if (step.guide == n && step.k == 0) run(step.effects);
    // The count is read afresh for each row: if a k 0 effect has zeroed it, no numbered step
    // matches on this stroke.
    for (const GuideStep& step : stage_.lessonTable().steps)
        if (step.guide == n && step.k != 0 && step.k == g.strokeCount) run(step.effects);
}

void LessonPlayer::braidStrokeDone(const Braid& braid, const Strand& strand) {
    const int n = strand.guide;
    StrokeGuide& g = stage_.guide(n);
    // Decided before any effect: a flag set by this stroke counts from the next.
    int section = 1;
    // A null member pointer means the braid has no such section and must not be dereferenced. The
    // second flag wins even when the first is not set.
    if (braid.sectionFlags[0] && stage_.styling().*braid.sectionFlags[0]) section = 2;
    if (braid.sectionFlags[1] && stage_.styling().*braid.sectionFlags[1]) section = 3;
    engine::Sprite* sprite = stage_.styling().*braid.sections[section - 1];

    // Ends only because the caller found this braid by the same guide number.
    int strandIndex = 0;
    while (braid.guides[strandIndex] != n) ++strandIndex;
    g.hide();
    // The strands go round: after index 2 comes (2 + 1) % 3 = 0, the first again.
    stage_.guide(braid.guides[(strandIndex + 1) % 3]).show();

    engine::log("arrow%dCount %d", n, ++g.strokeCount);
    g.clearFlags();
    const int k = g.strokeCount;
    stage_.comb().setRotation(stage_.guide(strand.turnLike).rotation() + strand.turnOffset);
    g.resetDots();

    // A quiet stroke or a sprite the screen never created skips picture and sound, but the count,
    // the comb turn and the extra effects still happen.
    const int number = pictureFor(n, k);
    if (number != kQuietStroke && sprite) {
        const bool firstStroke = k == 1 && braid.showAtEveryFirstStroke;
        if (number == kKeepPicture || firstStroke) sprite->setVisible(true);
        const bool brushFirst = firstStroke && braid.brushBeforeFirstPicture;
        if (brushFirst && !strand.silent) stage_.HairBrushSound();
        if (number != kKeepPicture) stage_.changetexture(sprite, picturePath(number));
        if (!brushFirst && !strand.silent) stage_.HairBrushSound();
    }

    // Last, so a table row can override the comb turn, guides or picture set above. Rows match the
    // saved k, so zeroing the count here does not disturb later rows.
    for (const StrokeChange& c : stage_.lessonTable().changes)
        if (c.guide == n && c.k == k && (c.section == 0 || c.section == section)) run(c.effects);
}

// Exceptions come before rules, and the first match wins. With base 1, strokes 1 and 2 give
// pictures 4 and 7, which leaves two numbers between for the other strands.
int LessonPlayer::pictureFor(int guide, int k) const {
    for (const PictureException& e : stage_.lessonTable().pictureExceptions)
        if (e.guide == guide && e.k == k) return e.picture;
    for (const PictureRule& r : stage_.lessonTable().pictureRules)
        if (r.guide == guide && k >= r.first && k <= r.last) return 3 * k + r.base;
    return kQuietStroke;  // past the lesson's strokes nothing changes
}

const Braid* LessonPlayer::braidOf(int guide) const {
    for (const Braid& b : stage_.lessonTable().braids)
        for (int g : b.guides)
            if (g == guide) return &b;
    return nullptr;
}

const Strand* LessonPlayer::strandOf(int guide) const {
    for (const Strand& s : stage_.lessonTable().strands)
        if (s.guide == guide) return &s;
    return nullptr;
}

void LessonPlayer::run(const Effects& effects) {
    for (const Effect& e : effects) run(e);
}

void LessonPlayer::run(const Effect& e) {
    LessonStage& s = stage_;
    StylingState& hair = s.styling();
    switch (e.kind) {
        case Effect::HideGuide:
            s.guide(e.guide).hide();
            break;
        case Effect::ShowGuide:
            s.guide(e.guide).show();
            break;
        case Effect::ClearFlags:
            s.guide(e.guide).clearFlags();
            break;
        case Effect::ResetDots:
            s.guide(e.guide).resetDots();
            break;
        case Effect::TurnGuide:
            s.guide(e.guide).setRotation(e.x);
            break;
        case Effect::MoveGuideBy:
            s.guide(e.guide).moveBy({e.x, e.y});
            break;
        case Effect::MoveGuideTo:
            s.guide(e.guide).setPosition({e.x, e.y});
            break;
        case Effect::ZeroCount:
            s.guide(e.guide).strokeCount = 0;
            break;
        case Effect::Picture:
            // A fixed path wins over the number.
            s.changetexture(hair.*e.sprite, e.path ? std::string(e.path) : picturePath(e.number));
            break;
        case Effect::ShowSprite:
            // Pictures this screen did not create are null and are passed over.
            if (engine::Sprite* sprite = hair.*e.sprite) sprite->setVisible(true);
            break;
        case Effect::HideSprite:
            if (engine::Sprite* sprite = hair.*e.sprite) sprite->setVisible(false);
            break;
        case Effect::PlaceSprite:
            if (engine::Sprite* sprite = hair.*e.sprite) sprite->setPosition(e.x, e.y);
            break;
        case Effect::Brush:
            s.HairBrushSound();
            break;
        case Effect::Sparkle:
            s.showParticle();
            break;
        case Effect::Voice:
            s.PlaySound();
            break;
        case Effect::CombTurn:
            s.comb().setRotation(e.x);
            break;
        case Effect::CombLike:
            // Uses the guide's rotation at this moment, so a TurnGuide earlier in the same list
            // counts: turned to 30 with x 15, the comb stands at 45.
            s.comb().setRotation(s.guide(e.guide).rotation() + e.x);
            break;
        case Effect::HideComb:
            s.comb().hide();
            break;
        case Effect::BrushedHairIn:
            // Both fades start together, so this needs a screen that created both pictures.
            hair.hairStart->runAction(engine::make<engine::FadeOut>(1));
            hair.hairBase->runAction(engine::make<engine::FadeIn>(1));
            break;
        case Effect::SetFlag:
            hair.*e.flag = true;
            break;
        case Effect::ClearPins:
            s.clearPins();
            break;
        case Effect::HandToHairpin:
            s.handToHairpin();
            break;
        case Effect::OpenDecorating:
            s.openDecorating();
            break;
    }
}
