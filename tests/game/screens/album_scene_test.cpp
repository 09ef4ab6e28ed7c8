// The album's doors: its buttons on the title and the showcase sit clear of
// every picture and touch area those screens had, open the album, and lead back
// to where she came from; the grid is a scroll view of pages.

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "Classes/app/ScreenRegistry.h"
#include "Classes/screens/AlbumScene.h"
#include "Classes/screens/LastScene.h"
#include "Classes/screens/MainScene.h"
#include "engine/render/Texture.h"
#include "engine/scene/Sprite.h"
#include "engine/ui/ScrollView.h"
#include "tests/game/support/ChainFixture.h"

namespace {

using engine::Node;
using engine::Rect;
using engine::Sprite;

// The part of a sprite's picture that draws anything, in world points.
Rect drawnBox(const Sprite* s) {
    const engine::Texture* t = s->texture();
    const float h = float(t->pixelHeight());
    // Kept rows run from the top; node space runs up.
    engine::Vec2 a = s->convertToWorldSpace({float(t->keptX()), h - float(t->keptY())});
    engine::Vec2 b = s->convertToWorldSpace(
        {float(t->keptX() + t->keptWidth()), h - float(t->keptY() + t->keptHeight())});
    return Rect(std::min(a.x, b.x), std::min(a.y, b.y), std::abs(b.x - a.x), std::abs(b.y - a.y));
}

Node* find(Node* n, const std::string& name) {
    for (Node* c : n->children()) {
        if (c->name() == name) return c;
        if (Node* f = find(c, name)) return f;
    }
    return nullptr;
}

bool overlap(const Rect& a, const Rect& b) {
    return a.origin.x < b.origin.x + b.size.width && b.origin.x < a.origin.x + a.size.width &&
           a.origin.y < b.origin.y + b.size.height && b.origin.y < a.origin.y + a.size.height;
}

void sprites(Node* n, std::vector<Sprite*>& out) {
    for (Node* c : n->children()) {
        if (auto* s = dynamic_cast<Sprite*>(c); s && s->texture()) out.push_back(s);
        sprites(c, out);
    }
}

class AlbumSceneTest : public ChainFixture {};

TEST_F(AlbumSceneTest, TheAlbumButtonsCoverNothingOfTheirScreensAndLeadThereAndBack) {
    struct Case {
        const char* screen;
        std::vector<std::string> buttons;  // the screen's own touch areas
        std::vector<std::string> below;    // its own pictures the button may lie over
    };
    const Case cases[] = {
        {"MainScene", {"playButton", "moreGamesButton", "rateUsButton"}, {"background"}},
        {"LastScene", {"homeButton", "replayButton"}, {"background", "rainbow"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.screen);
        engine::Director::instance().reset();
        engine::Director::instance().setView(640, 960);
        runScene(ScreenRegistry::makeScene(c.screen));
        frames(30);  // the pulses at their largest
        Node* screen = engine::Director::instance().runningScene()->children().front();
        auto* album = dynamic_cast<Sprite*>(find(screen, "albumButton"));
        ASSERT_NE(album, nullptr);
        const Rect reach(album->position().x - album->contentSize().width * 0.6f,
                         album->position().y - album->contentSize().height * 0.6f,
                         album->contentSize().width * 1.2f, album->contentSize().height * 1.2f);
        for (const std::string& name : c.buttons) {
            Node* b = find(screen, name);
            ASSERT_NE(b, nullptr) << name;
            Rect r = b->boundingBox();
            // Touch areas grown as a pulse to 1.2 grows them.
            r = Rect(r.origin.x - r.size.width * 0.1f, r.origin.y - r.size.height * 0.1f,
                     r.size.width * 1.2f, r.size.height * 1.2f);
            EXPECT_FALSE(overlap(reach, r)) << name;
        }
        std::vector<Sprite*> all;
        sprites(screen, all);
        for (Sprite* s : all) {
            if (s == album || s->name().empty()) continue;
            bool allowed = false;
            for (const std::string& b : c.below) allowed |= s->name() == b;
            if (!allowed) EXPECT_FALSE(overlap(reach, drawnBox(s))) << s->name();
        }
        clearChanges();
        tap(album->position().x, album->position().y);
        ASSERT_FALSE(changes().empty());
        EXPECT_EQ(changes().front().screen, "AlbumScene");
        EXPECT_EQ(AlbumScene::returnTo, c.screen);
        frames(40);
        auto* a = running<AlbumScene>();
        ASSERT_NE(a, nullptr);
        EXPECT_EQ(std::string(a->grid->typeName()), "ScrollView");
        clearChanges();
        tap(a->backButton->position().x, a->backButton->position().y);
        ASSERT_FALSE(changes().empty());
        EXPECT_EQ(changes().front().screen, c.screen);
    }
}

}  // namespace
