// A stage's pictures asked for ahead apart: those it shows at once (during the transition that
// brings it in), those of its disco and those of its slow motion (when that mood is coming).
#include "scenery/scenery_elements.h"

#include <gtest/gtest.h>

#include "platform/picture_preloader.h"
#include "platform/resources.h"
#include "support/engine_fixture.h"

namespace scenery_tests {
namespace {

using platform::PicturePreloader;

using decor::Ambiance;

struct AskedCase {
    int stage;
    const char* picture;
    Ambiance ambiance;  // the mood it is shown in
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

TEST_P(StagePicturesAsked, WhatTheStageShowsAtOnceFirstEachMoodApart) {
    const AskedCase& c = GetParam();
    decor::prechargeDecor(c.stage);
    EXPECT_EQ(asked(c.picture), c.ambiance == Ambiance::toutes) << "with the stage";
    for (Ambiance mood : {Ambiance::disco, Ambiance::ralenti}) {
        PicturePreloader::instance().clear();
        decor::prechargeAmbiance(c.stage, mood);
        EXPECT_EQ(asked(c.picture), c.ambiance == mood) << "with mood " << static_cast<int>(mood);
    }
}

constexpr Ambiance kAll = Ambiance::toutes, kDisco = Ambiance::disco, kSlow = Ambiance::ralenti;
INSTANTIATE_TEST_SUITE_P(
    Cases, StagePicturesAsked,
    ::testing::Values(AskedCase{6, "Fonds/Fond6/0", kAll}, AskedCase{6, "Fonds/Fond6/1", kSlow},
                      AskedCase{6, "Fonds/Fond6/2", kDisco}, AskedCase{6, "Decors/Deco6/backS", kAll},
                      AskedCase{6, "Decors/Deco6/backD", kDisco}, AskedCase{6, "Decors/Deco6/avantR", kSlow},
                      AskedCase{6, "Decors/Deco6/corbeauD/0", kAll},  // a loop facing right, in every mood
                      AskedCase{0, "Decors/Deco0/CameleonD/0", kAll},
                      AskedCase{1, "Decors/Deco1/Hublot/S/0", kAll}, AskedCase{1, "Decors/Deco1/Hublot/D/0", kDisco},
                      AskedCase{1, "Decors/Deco1/Ventilateur/R/0", kSlow}, AskedCase{2, "Paniers/Panier2/filet0", kAll},
                      AskedCase{2, "Paniers/Panier2/arceauFront", kAll}));

TEST(StagePicturesAskedOff, NothingIsAskedOutsideAWindow) {
    platform::Resources::setRoot(testing_support::resourcesDir());
    decor::prechargeAmbiance(6, Ambiance::disco);  // the preloader off: headless runs decode nothing ahead
    PicturePreloader::instance().setEnabled(true);
    const platform::Sprite disco = platform::Resources::load("Fonds/Fond6/2");
    EXPECT_FALSE(PicturePreloader::instance().take(*disco.texture()).has_value());
    PicturePreloader::instance().setEnabled(false);
}

}  // namespace
}  // namespace scenery_tests
