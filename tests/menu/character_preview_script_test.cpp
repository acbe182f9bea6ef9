// The previews: the character and its weapon kept on one frame, silhouettes until bought, the
// stage picture and the walking zombie of the stage.
#include "menu/character_preview_script.h"

#include <gtest/gtest.h>

#include "menu/menu_fixture.h"
#include "menu/stage_preview_script.h"
#include "menu/weapon_preview_script.h"
#include "menu/zombie_preview_script.h"
#include "platform/render.h"

namespace {

using testing_support::MenuFixture;

// Steps the menu frame by frame and checks its animated previews: the character with its weapon,
// the stage picture and the walking zombie. Clicks go through menu(), while ownership is changed
// by writing prices into vars(), which the previews must notice by the next step() without being
// told. Time advances through step() at 1/60 s a frame, so animation changes can be counted in
// frames.
class PreviewTest : public MenuFixture {
protected:
    CharacterPreviewScript& character() const { return *menu().characterPreviewScript; }
    WeaponPreviewScript& weapon() const { return *menu().weaponPreviewScript; }
    // Looked up again on each call, so after reopen() a test gets the zombie of the new scene and
    // not a destroyed one.
    ZombiePreviewScript& zombie() const { return *engine.findObjectOfType<ZombiePreviewScript>(); }
    int hiddenLockedCharacter() const {
        for (int i = 0; i < Variables::combienAvatars; ++i)
            if (vars().isSilhouetteAvatar(i) && vars().getCharacterPrice(i) >= 20) return i;
        return -1;
    }
};

TEST_F(PreviewTest, TheWeaponIsAlwaysOnTheCharactersFrameAndChangingItKeepsTheFrame) {
    ASSERT_EQ(character().spriteSheet.size() >= 8, true);
    for (int i = 0; i < 20; ++i) {
        step();
        EXPECT_EQ(weapon().getImage(), character().getImage());
        // Sprite names count from 1 and frames from 0: frame 0 is "001" and frame 7 is "008".
        EXPECT_EQ(weapon().spriteRenderer->sprite().name(), "00" + std::to_string(character().getImage() + 1));
    }
    const int frame = character().getImage();
    menu().weaponClickedAntiBug(5, true);
    // No frame has run since the click, so the new weapon must take over the current frame at once
    // instead of starting from its first.
    EXPECT_EQ(weapon().getImage(), frame);
    EXPECT_EQ(weapon().spriteRenderer->sprite().name(), "00" + std::to_string(frame + 1));
}

TEST_F(PreviewTest, TheCharacterStepsAFrameEverySeventyMilliseconds) {
    const int first = character().getImage();
    int changes = 0, last = first;
    for (int i = 0; i < 60; ++i) {
        step();
        if (character().getImage() != last) ++changes;
        last = character().getImage();
    }
    // Four frames make 0.067 s, just short, and five make 0.083 s. The excess is dropped at each
    // change: 60 / 5 gives 12, whereas carrying it over would give 14 in the same second.
    EXPECT_EQ(changes, 12) << "0.07 s is reached on every fifth frame of 1/60 s";
}

TEST_F(PreviewTest, AHiddenCharacterShowsBlackUntilItIsBoughtThenTurnsColouredWithoutAClick) {
    const int c = hiddenLockedCharacter();
    if (c < 0) GTEST_SKIP() << "no hidden character for coins in the catalogue";
    menu().avatarClickedAntiBug(c, true);
    EXPECT_EQ(character().spriteRenderer->color(), platform::Color::black());
    // The colour is checked again after a frame so that the per-frame refresh, and not only the
    // click, is seen to keep the silhouette.
    step();
    EXPECT_EQ(character().spriteRenderer->color(), platform::Color::black());
    vars().setCharacterPrice(c, 0);
    step();
    EXPECT_EQ(character().spriteRenderer->color(), platform::Color::white());
}

TEST_F(PreviewTest, TheStagePreviewShowsTheStartingStage) {
    auto* stage = menu().stagePreviewScript;
    ASSERT_NE(stage, nullptr);
    EXPECT_EQ(stage->spriteSheet.size(), 7u);
    EXPECT_EQ(stage->spriteRenderer->sprite().name(), std::to_string(vars().quelleDecoOriginale));
    stage->changeStage(5);
    EXPECT_EQ(stage->spriteRenderer->sprite().name(), "5");
}

TEST_F(PreviewTest, TheZombieWalksRightInItsLaneAndStartsAgainAtItsLeftEnd) {
    auto& z = zombie();
    const float lane = static_cast<float>(z.stage()) * ZombiePreviewScript::kLaneWidth;
    const float start = z.transform().position().x;
    step(30);
    EXPECT_GT(z.transform().position().x, start);
    EXPECT_NEAR(z.transform().position().y, ZombiePreviewScript::kLaneY, 1e-4f);
    bool wrapped = false;
    // At most 480 frames, or eight seconds, so a zombie that never starts again fails the
    // assertion below instead of looping for ever.
    for (int i = 0; i < 60 * 8 && !wrapped; ++i) {
        const float before = z.transform().position().x;
        step();
        // The zombie walks to the right, so a smaller x than on the frame before can only be the
        // jump back.
        wrapped = z.transform().position().x < before;
    }
    ASSERT_TRUE(wrapped);
    EXPECT_NEAR(z.transform().position().x, lane - 0.7f, 0.02f);
}

TEST_F(PreviewTest, ALockedStagesZombieTurnsFromGreyToItsColoursOnceTheStageIsOwned) {
    const auto stage = static_cast<std::size_t>(vars().quelleDecoOriginale);
    // The price is set before reopening so that the zombie is built with its stage already locked.
    vars().decoPrices[stage] = 3;
    reopen();
    auto path = [this] { return zombie().spriteRenderer->sprite().texture()->sourcePath(); };
    EXPECT_TRUE(zombie().locked);
    EXPECT_NE(path().find("/GrayScale/"), std::string::npos) << path();
    vars().decoPrices[stage] = 0;
    step();
    EXPECT_FALSE(zombie().locked);
    EXPECT_NE(path().find("/Standard/"), std::string::npos) << path();
}

}  // namespace
