/*
 * Checks the shower of falling pieces on the game-over panel. Once the panel's group is shown,
 * quand counts the physics steps that release pieces, ten at a time, and stops at 30. From then on
 * the pieces fall, wrap to the top and tumble. The arrays cotillon, vitesse and image share one
 * index per piece.
 */
#include "effects_fixture.h"
#include "flow/game_over_script.h"
#include "play/camera_script.h"
#include "play/cotillon_script.h"

#include <set>
#include <string>

namespace effects_tests {
namespace {

using platform::GameObject;

class CotillonScriptTest : public EffectsFixture {
protected:
    // The new-best shower of the game-over panel, shown as the panel shows it.
    CotillonScript& shower() {
        GameObject* group = game().gameOverScript->cotillons;
        return *group->findChild("CotillonShower")->getComponent<CotillonScript>();
    }
    // Shows the group directly, so no match has to be played to a new best score.
    void showShower() {
        game().canvasGameOver->setActive(true);
        game().gameOverScript->cotillons->setActive(true);
    }
};

TEST_F(CotillonScriptTest, TenPiecesComeOnEachOfTheFirstThirtyPhysicsSteps) {
    CotillonScript& s = shower();
    step(5);
    EXPECT_EQ(s.quand, 0) << "nothing before the shower shows";
    showShower();
    step();
    EXPECT_EQ(s.quand, 1);
    // The first step fills indexes 0 to 9, so index 10 still being empty proves that a step brings
    // exactly ten.
    EXPECT_NE(s.cotillon[9], nullptr);
    EXPECT_EQ(s.cotillon[10], nullptr);
    step(29);
    EXPECT_EQ(s.quand, 30);
    step(10);
    EXPECT_EQ(s.quand, 30) << "then no more";

    const float h = CameraScript::halfHeight();
    for (int i = 0; i < CotillonScript::kPieces; ++i) {
        SCOPED_TRACE(i);
        GameObject* piece = s.cotillon[static_cast<std::size_t>(i)];
        ASSERT_NE(piece, nullptr);
        EXPECT_TRUE(piece->activeInHierarchy());
        EXPECT_TRUE(piece->compareTag("Cotillon"));
        EXPECT_EQ(piece->parent(), s.parent);
        const platform::Vec3 p = piece->transform().localPosition();
        EXPECT_GE(p.x, -0.5f);
        EXPECT_LE(p.x, 0.5f);
        EXPECT_GE(p.y, -h);
        EXPECT_LE(p.y, h);
        EXPECT_EQ(p.z, 1);
        const float v = s.vitesse[static_cast<std::size_t>(i)];
        EXPECT_GE(v, 0.01f);
        EXPECT_LE(v, 0.1f);
        const platform::Color c = s.image[static_cast<std::size_t>(i)]->color();
        EXPECT_EQ((platform::Color{c.r, c.g, c.b}), (platform::Color{0.92156863f, 1, 0}));
        // Opacity follows speed: 0.01 gives 0.1 and 0.1 gives 1, so slow pieces are also the faint
        // ones.
        EXPECT_FLOAT_EQ(c.a, 10 * v);
    }
}

TEST_F(CotillonScriptTest, PiecesFallAtTheirOwnSpeedAndWrapToTheTop) {
    CotillonScript& s = shower();
    showShower();
    // One step more than the thirty that release pieces, so all of them are out before the test
    // measures a fall.
    step(31);
    const float h = CameraScript::halfHeight();
    GameObject& piece = *s.cotillon[0];
    const platform::Vec3 before = piece.transform().localPosition();
    step();
    EXPECT_NEAR(piece.transform().localPosition().y, before.y - s.vitesse[0] / 60, 1e-5);

    // Even the slowest piece falls 0.01 / 60, about 0.00017, in a step. Placed 0.0001 above the
    // edge, any piece crosses it at once.
    piece.transform().setLocalPosition({0.3f, -h + 0.0001f, 1});
    step();
    EXPECT_FLOAT_EQ(piece.transform().localPosition().y, h) << "below the screen: back to the top";
    EXPECT_FLOAT_EQ(piece.transform().localPosition().x, 0.3f);
}

// A celebration, not a snowfall of one square: many shapes and colours, each piece spinning and
// flipping at its own pace while it falls.
TEST_F(CotillonScriptTest, PiecesTumbleInManyLooks) {
    CotillonScript& s = shower();
    showShower();
    step(31);
    std::set<std::string> looks;
    for (auto* image : s.image) looks.insert(image->sprite().name());
    EXPECT_GE(looks.size(), 24u) << "the pieces share too few pictures";

    std::set<int> spins;
    int turned = 0, flipped = 0;
    std::array<float, CotillonScript::kPieces> angle{}, flip{};
    for (int i = 0; i < CotillonScript::kPieces; ++i) {
        angle[i] = s.cotillon[i]->transform().localRotation();
        flip[i] = s.cotillon[i]->transform().localScale().x;
        // Groups the spin rates in bands of 30 and keeps the sign, so the count below needs
        // clearly different rates, not tiny variations.
        spins.insert(static_cast<int>(CotillonScript::tumbleOf(i).spin / 30));
    }
    step(20);
    for (int i = 0; i < CotillonScript::kPieces; ++i) {
        if (s.cotillon[i]->transform().localRotation() != angle[i]) ++turned;
        if (s.cotillon[i]->transform().localScale().x != flip[i]) ++flipped;
        // The flip narrows the piece through its x scale. The absolute value lets a mirrored
        // piece, with a negative scale, pass the same limit.
        EXPECT_GE(std::abs(s.cotillon[i]->transform().localScale().x), 0.15f) << "a piece never vanishes edge-on";
    }
    EXPECT_EQ(turned, CotillonScript::kPieces);
    EXPECT_EQ(flipped, CotillonScript::kPieces);
    EXPECT_GE(spins.size(), 10u) << "the pieces spin at too few rates, both ways";
}

}  // namespace
}  // namespace effects_tests
