// The two backgrounds that fade in over the stage background: disco and slow motion.
#include <functional>

#include "effects_fixture.h"

namespace effects_tests {
namespace {

using platform::SpriteRenderer;

class FondDiscoScriptTest : public EffectsFixture {};

struct Backdrop {
    const char* name;
    const char* picture;  // the stage folder's picture it shows
    std::function<SpriteRenderer&(GameControl&)> renderer;
    std::function<void(GameControl&)> on, off;
    float timeScale;  // the game's clock while it runs
};

const Backdrop kBackdrops[] = {
    {"disco", "2", [](GameControl& g) -> SpriteRenderer& { return *g.barreDiscoScript->fondDiscoScript->spriteRenderer; },
     [](GameControl& g) { g.barreDiscoScript->fondDiscoScript->activation(); },
     [](GameControl& g) { g.barreDiscoScript->fondDiscoScript->desactivation(); }, 1},
    {"slow motion", "1", [](GameControl& g) -> SpriteRenderer& { return *g.fondRalentiScript->spriteRenderer; },
     [](GameControl& g) { g.fondRalentiScript->activation(); }, [](GameControl& g) { g.fondRalentiScript->desactivation(); },
     1.0f / 3.0f},
};

// 0.02 a physics step, 60 steps a second of real time at any time scale: a fade takes about 50
// frames, and the last step lands on 1 or 0 exactly.
TEST_F(FondDiscoScriptTest, EachBackdropFadesInOverTheStageBackgroundHidesItAndFadesOut) {
    for (const Backdrop& b : kBackdrops) {
        SCOPED_TRACE(b.name);
        SpriteRenderer& r = b.renderer(game());
        EXPECT_FALSE(r.enabled()) << "off until its mode starts";
        EXPECT_EQ(r.color().a, 0);
        if (r.sprite().valid()) {
            EXPECT_EQ(r.sprite().name(), b.picture);
        }

        platform::Time::setTimeScale(b.timeScale);
        platform::Time::setFixedDeltaTime(b.timeScale / 60);
        b.on(game());
        EXPECT_TRUE(r.enabled());
        step();
        EXPECT_NEAR(r.color().a, 0.02f, 1e-6);
        step(47);
        EXPECT_LT(r.color().a, 1);
        EXPECT_TRUE(mainBackground().enabled());
        step(3);
        EXPECT_EQ(r.color().a, 1);
        EXPECT_FALSE(mainBackground().enabled());

        b.off(game());
        EXPECT_TRUE(mainBackground().enabled()) << "back at once, under the fading backdrop";
        EXPECT_TRUE(r.enabled());
        step();
        EXPECT_NEAR(r.color().a, 0.98f, 1e-6);
        step(50);
        EXPECT_EQ(r.color().a, 0);
        EXPECT_FALSE(r.enabled());
        platform::Time::setTimeScale(1);
        platform::Time::setFixedDeltaTime(1.0f / 60);
    }
}

TEST_F(FondDiscoScriptTest, APauseHoldsTheFade) {
    SpriteRenderer& r = *fondDisco().spriteRenderer;
    fondDisco().activation();
    step(10);
    const float a = r.color().a;
    platform::Time::setTimeScale(0);
    step(30);
    EXPECT_EQ(r.color().a, a);
}

TEST_F(FondDiscoScriptTest, BrainSlowMotionSwitchesTheSlowMotionBackdropAndTracesIt) {
    startMatch();
    quietField();
    game().cerveauCount = 3;
    game().departTete(0, 1, 0.2f, -0.157f, false, true);  // a brain strike on a salvo's last zombie
    EXPECT_TRUE(game().fondRalentiScript->marche);
    EXPECT_NEAR(platform::Time::timeScale(), 1.0f / 3.0f, 1e-7);
    game().finCerveau();
    EXPECT_FALSE(game().fondRalentiScript->marche);
    const auto slowmo = events("slowmo");
    ASSERT_EQ(slowmo.size(), 2u);
    EXPECT_TRUE(slowmo[0]["on"].get<bool>());
    EXPECT_FALSE(slowmo[1]["on"].get<bool>());
}

}  // namespace
}  // namespace effects_tests
