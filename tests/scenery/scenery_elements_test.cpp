// A stage's pictures asked for ahead in two goes: those it shows at once (during the transition
// that brings it in), then those of its disco and slow motion (once the stage left behind is gone).
#include "scenery/scenery_elements.h"

#include <gtest/gtest.h>

#include "platform/picture_preloader.h"
#include "platform/resources.h"
#include "support/engine_fixture.h"

namespace scenery_tests {
namespace {

using platform::PicturePreloader;

struct AskedCase {
    int stage;
    const char* picture;
    bool ambiance;  // shown only in disco or slow motion
};

class StagePicturesAsked : public ::testing::TestWithParam<AskedCase> {
protected:
    void SetUp() override {
        platform::Resources::setRoot(testing_support::resourcesDir());
        PicturePreloader::instance().setEnabled(true);
    }
    void TearDown() override { PicturePreloader::instance().setEnabled(false); }

    // Whether the picture was asked for (its pixels are there to take); taking it forgets it.
    static bool asked(const char* picture) {
        const platform::Sprite sprite = platform::Resources::load(picture);
        EXPECT_TRUE(sprite.valid()) << picture;
        return sprite.valid() && PicturePreloader::instance().take(*sprite.texture()).has_value();
    }
};

TEST_P(StagePicturesAsked, WhatTheStageShowsAtOnceFirstItsMoodsApart) {
    const AskedCase& c = GetParam();
    decor::prechargeDecor(c.stage);
    EXPECT_EQ(asked(c.picture), !c.ambiance) << "with the stage";
    PicturePreloader::instance().clear();
    decor::prechargeAmbiances(c.stage);
    EXPECT_EQ(asked(c.picture), c.ambiance) << "with its moods";
}

INSTANTIATE_TEST_SUITE_P(
    Cases, StagePicturesAsked,
    ::testing::Values(AskedCase{6, "Fonds/Fond6/0", false}, AskedCase{6, "Fonds/Fond6/1", true},
                      AskedCase{6, "Fonds/Fond6/2", true}, AskedCase{6, "Decors/Deco6/backS", false},
                      AskedCase{6, "Decors/Deco6/backD", true}, AskedCase{6, "Decors/Deco6/avantR", true},
                      AskedCase{6, "Decors/Deco6/corbeauD/0", false},  // a loop facing right, in every mood
                      AskedCase{0, "Decors/Deco0/CameleonD/0", false},
                      AskedCase{1, "Decors/Deco1/Hublot/S/0", false}, AskedCase{1, "Decors/Deco1/Hublot/D/0", true},
                      AskedCase{1, "Decors/Deco1/Ventilateur/R/0", true}));

TEST(StagePicturesAskedOff, NothingIsAskedOutsideAWindow) {
    platform::Resources::setRoot(testing_support::resourcesDir());
    decor::prechargeAmbiances(6);  // the preloader off: headless runs decode nothing ahead
    PicturePreloader::instance().setEnabled(true);
    const platform::Sprite disco = platform::Resources::load("Fonds/Fond6/2");
    EXPECT_FALSE(PicturePreloader::instance().take(*disco.texture()).has_value());
    PicturePreloader::instance().setEnabled(false);
}

}  // namespace
}  // namespace scenery_tests
