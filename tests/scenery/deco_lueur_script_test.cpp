/*
 * Checks the scenery that runs on real time: glows that change opacity at random moments and a
 * seal that blinks. Each script keeps in `temps` the real time of its next change and draws a new
 * one when it comes, so the tests follow that field from frame to frame. Loops and drifts use
 * scaled time instead, which is why they stand still at time scale 0 while the glows and the seal
 * carry on.
 */
#include <set>

#include "scenery/scenery_elements.h"
#include "scenery_fixture.h"

namespace scenery_tests {
namespace {

class DecoLueurScriptTest : public SceneryFixture {
protected:
    // Builds a glow on an object that stays inactive until `quel` is set, because the script picks
    // its picture by that name when it wakes. The renderer is added before the script, and the
    // closing step runs the first update.
    Deco6LueurScript& lueur(const char* quel) {
        onStage(6);
        auto& o = inactive("Lueur");
        o.addComponent<platform::SpriteRenderer>();
        auto& s = o.addComponent<Deco6LueurScript>();
        s.quel = quel;
        o.setActive(true);
        step();
        return s;
    }
};

TEST_F(DecoLueurScriptTest, LoadsThePictureItsObjectNames) {
    auto& l = lueur("lueur1");
    EXPECT_EQ(l.spriteRenderer->sprite().name(), "lueur1");
    EXPECT_TRUE(l.spriteRenderer->sprite().valid());
    auto& lampe = single<Deco4Lumiere>(4);
    EXPECT_EQ(lampe.spriteRenderer->sprite().name(), "lumiere");
}

TEST_F(DecoLueurScriptTest, FlickersAtRandomMomentsWithinItsBounds) {
    auto& l = lueur("lueur0");
    const float now = platform::Time::realtimeSinceStartup();
    // The first wait is 0.1 to 0.99 s, counted from before the frame that the helper has already
    // run, hence the 1/60 s taken off the lower bound. The 1e-4 allows for float rounding.
    EXPECT_GE(l.temps, now - 1 / 60.0f + 0.1f - 1e-4f);
    EXPECT_LE(l.temps, now + 0.99f + 1e-4f);
    float previous = l.temps;
    int flickers = 0;
    for (int i = 0; i < 600; ++i) {
        step();
        // A new `temps` marks a flicker. The opacity would be a poorer sign, as a random draw may
        // repeat a value.
        if (l.temps == previous) continue;
        ++flickers;
        const float gap = l.temps - platform::Time::realtimeSinceStartup();
        EXPECT_GE(gap, 0.05f - 1e-4f);
        EXPECT_LE(gap, 0.24f + 1e-4f);
        const float a = l.spriteRenderer->color().a;
        EXPECT_GE(a, 0.5f);
        EXPECT_LE(a, 1.0f);
        previous = l.temps;
    }
    // Even with the longest first wait and every gap at 0.24 s plus a frame, about 35 flickers fit
    // into the ten seconds.
    EXPECT_GT(flickers, 30);  // ten seconds at 0.05–0.24 s apart
}

TEST_F(DecoLueurScriptTest, LightTakesTheDiscoTint) {
    auto& lampe = single<Deco4Lumiere>(4);
    step(90);
    lampe.activationDisco();
    step(17);
    const auto c = lampe.spriteRenderer->color();
    EXPECT_EQ(c.b, 1.0f);
    EXPECT_EQ(c.r, decor::TeinteDecor::kDisco.x);
}

TEST_F(DecoLueurScriptTest, LightsAndTheBlinkingSealGoOnWhileLoopsAndDriftsStopAtTimeScaleZero) {
    auto& l = lueur("lueur2");
    auto& otarie = single<Deco5OtarieScript>(5);
    auto& corbeau = single<Deco6CorbeauG>(6);
    auto& brume = drift<Deco6BrumeHautScript>(6);
    step(2);
    platform::Time::setTimeScale(0);
    const int frame = corbeau.quelleImageJoue;
    const float x = brume.brume0->transform().position().x;
    // Sets keep distinct values only: a frozen glow would leave one opacity, and a seal that never
    // blinked one eye state. The 300 frames are five seconds of real time.
    std::set<float> alphas;
    std::set<bool> eyes;
    for (int i = 0; i < 300; ++i) {
        step();
        alphas.insert(l.spriteRenderer->color().a);
        eyes.insert(otarie.yeuxOuverts());
    }
    EXPECT_GT(alphas.size(), 5u);
    EXPECT_EQ(eyes.size(), 2u) << "the seal blinked";
    EXPECT_EQ(corbeau.quelleImageJoue, frame);
    EXPECT_EQ(brume.brume0->transform().position().x, x);
}

TEST_F(DecoLueurScriptTest, SealClosesItsEyesForAQuarterOfASecond) {
    auto& otarie = single<Deco5OtarieScript>(5);
    EXPECT_EQ(otarie.spriteRenderer->sprite(), otarie.spriteOuvert);
    EXPECT_EQ(otarie.spriteFerme.name(), "02");
    int closedFrames = 0, opened = 0;
    bool wasOpen = true;
    for (int i = 0; i < 600; ++i) {
        step();
        const bool open = otarie.yeuxOuverts();
        EXPECT_EQ(otarie.spriteRenderer->sprite(), open ? otarie.spriteOuvert : otarie.spriteFerme);
        if (!open) ++closedFrames;
        // The frame in which the eyes reopen ends a blink: 0.25 s is 15 frames, give or take one
        // for rounding. The next closing has just been drawn, 0.5 to 2 s ahead.
        if (open && !wasOpen) {
            EXPECT_NEAR(closedFrames, 15, 1);
            EXPECT_GE(otarie.temps - platform::Time::realtimeSinceStartup(), 0.5f - 1e-4f);
            EXPECT_LE(otarie.temps - platform::Time::realtimeSinceStartup(), 2.0f + 1e-4f);
            closedFrames = 0;
            ++opened;
        }
        wasOpen = open;
    }
    // A full cycle takes at most about 2.25 s, so ten seconds hold four, and asking for three
    // leaves room for the first wait.
    EXPECT_GE(opened, 3);
}

}  // namespace
}  // namespace scenery_tests
