// The players as the game's scenes create them, on the generated clips: every key the players
// can ask for exists, and a reload of the game scene keeps the first players and their music.
#include "scenes/audio_objects.h"

#include <filesystem>

#include "audio_players/audio_players_fixture.h"
#include "scenes/game_scene.h"

namespace audio_players_tests {
namespace {

// Checks the players on the generated clips rather than on synthetic tones. One test builds them
// directly and looks up a list of keys in their clip maps; the other loads the game scene twice
// and compares the two singletons and the track's clock before and after. SetUp skips both when
// the Sounds folder is absent.
class AudioObjectsTest : public testing_support::GameFixture {
protected:
    void SetUp() override {
        GameFixture::SetUp();
        if (!std::filesystem::is_directory(testing_support::resourcesDir() + "/Sounds"))
            GTEST_SKIP() << "built without the generated content";
    }
};

TEST_F(AudioObjectsTest, EveryKeyThePlayersAskForHasItsGeneratedClip) {
    // What buildDeferred creates is awake when it returns, so the instances can be checked without
    // running a frame.
    engine.buildDeferred([&] { scenes::addAudioObjects(engine); });
    ASSERT_NE(SoundsControl::instance, nullptr);
    ASSERT_NE(MusicPlayer::instance, nullptr);
    std::vector<std::string> keys = {"click", "tada",  "coins",  "wrong",  "plane", "coin", "scratch", "sweep",
                                     "sabreLaser", "bam", "sol", "metal", "chaine", "rapide", "bip"};
    // The bounds match the digits the cries and groans draw from, such as am0 to am3 but only af0
    // to af2.
    for (int i = 0; i < 4; ++i) keys.push_back("am" + std::to_string(i));
    for (int i = 0; i < 3; ++i) keys.push_back("af" + std::to_string(i));
    for (int i = 0; i < 3; ++i) keys.push_back("if" + std::to_string(i));
    for (int i = 0; i < 4; ++i) keys.push_back("im" + std::to_string(i));
    for (int i = 0; i < 4; ++i) keys.push_back("zomb" + std::to_string(i));
    const auto& sounds = SoundsControl::instance->audioClips;
    for (const auto& key : keys) {
        // The assert ends the test on a missing key, because at() in the checks below would throw.
        ASSERT_TRUE(sounds.count(key)) << key;
        EXPECT_EQ(sounds.at(key)->channels(), 1) << key;
        EXPECT_GT(sounds.at(key)->length(), 0.05f) << key;
    }
    const auto& tracks = MusicPlayer::instance->audioClips;
    for (const char* key : {"0", "1", "2", "10", "11"}) {
        ASSERT_TRUE(tracks.count(key)) << key;
        EXPECT_EQ(tracks.at(key)->channels(), 2) << key;
    }
    // Disco and slow motion start up to 7 and 8 s in: shorter tracks would come round early.
    EXPECT_GT(tracks.at("10")->length(), 7);
    EXPECT_GT(tracks.at("11")->length(), 8);
}

TEST_F(AudioObjectsTest, AReloadOfTheGameSceneKeepsThePlayersAndTheMusicGoesOn) {
    loadScene(scenes::kGameScene);
    SoundsControl* sounds = SoundsControl::instance;
    MusicPlayer* music = MusicPlayer::instance;
    ASSERT_NE(sounds, nullptr);
    ASSERT_NE(music, nullptr);
    // The load already accounts for one frame: with 59 more the clock stands at 60/60 = 1 s, which
    // the next check holds to a millisecond.
    step(59);
    const float t = music->source->time();
    EXPECT_NEAR(t, 1, 1e-3);

    loadScene(scenes::kGameScene);
    step(59);
    EXPECT_EQ(SoundsControl::instance, sounds);
    EXPECT_EQ(MusicPlayer::instance, music);
    EXPECT_EQ(music->source->clip()->name(), "0");
    EXPECT_NEAR(music->source->time(), t + 1, 1e-3) << "no second first start";
    EXPECT_EQ(keysOf("music"), std::vector<std::string>{"0"});
    int players = 0;
    // The count walks the whole object tree, since a surplus copy would not show in the instance
    // pointer.
    for (auto* root : engine.roots()) players += static_cast<int>(root->getComponentsInChildren<MusicPlayer>(true).size());
    EXPECT_EQ(players, 1);
}

}  // namespace
}  // namespace audio_players_tests
