// The pop-up's message reads on its backing for every kind: the dialog colours each kind's
// message its own way, and the backing behind it follows.
#include "flow/pop_up_backing_script.h"

#include <gtest/gtest.h>

#include <cmath>

#include "game_over/game_over_fixture.h"

namespace {

// Checks that a pop-up's message stands out from its backing by turning both colours into
// luminances and those into a contrast ratio. The fixture test does this on the live dialog for
// three kinds of message, while the plain test calls backingFor() directly and needs no scene.
// Alpha plays no part in the ratio.
float luminance(platform::Color c) {
    auto linear = [](float v) { return v <= 0.04045f ? v / 12.92f : std::pow((v + 0.055f) / 1.055f, 2.4f); };
    return 0.2126f * linear(c.r) + 0.7152f * linear(c.g) + 0.0722f * linear(c.b);
}

// The order of the arguments does not matter. The added 0.05 keeps the divisor above zero for
// black: white on black gives 1.05 / 0.05 = 21, and equal colours give 1.
float contrast(platform::Color a, platform::Color b) {
    const float la = luminance(a), lb = luminance(b);
    return (std::max(la, lb) + 0.05f) / (std::min(la, lb) + 0.05f);
}

class PopUpBackingTest : public testing_support::GameOverFixture {};

TEST_F(PopUpBackingTest, EveryKindsMessageReadsOnItsBacking) {
    struct Case {
        const char* kind;
        bool lightBacking;
    };
    openGameScene();
    for (const Case& c : {Case{"TERMS", true}, Case{"RATE", false}, Case{"INTERNET", false}}) {
        SCOPED_TRACE(c.kind);
        CanvasPopUpScript::instance->Active(c.kind);
        step();
        auto* backing = engine.find("CarteInterieur")->getComponent<platform::Image>();
        const auto text = CanvasPopUpScript::instance->textDescription->color();
        EXPECT_EQ(backing->color(), c.lightBacking ? PopUpBackingScript::kLight : PopUpBackingScript::kDark);
        // Large bold text: at least 3 to 1.
        EXPECT_GE(contrast(text, backing->color()), 3.0f);
    }
}

// By luminance() pure red measures about 0.21 and the yellow about 0.75, so the expected switch of
// backing lies somewhere between them.
TEST(PopUpBackingRule, DarkOrDeepMessagesGetTheLightBackingAndLightOnesTheDark) {
    EXPECT_EQ(PopUpBackingScript::backingFor({1, 0, 0, 1}), PopUpBackingScript::kLight);
    EXPECT_EQ(PopUpBackingScript::backingFor({0, 0, 0, 1}), PopUpBackingScript::kLight);
    EXPECT_EQ(PopUpBackingScript::backingFor({1, 225 / 255.0f, 0, 1}), PopUpBackingScript::kDark);
    EXPECT_EQ(PopUpBackingScript::backingFor({1, 1, 1, 1}), PopUpBackingScript::kDark);
}

}  // namespace
