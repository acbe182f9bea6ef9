// The sound-effect player: the clip-key table (channel, key, volume factor, pitch rule), the
// weapon, cry and groan choices, muting, the rewarded-video pause and the single instance.
#include "audio/sounds_control.h"

#include <functional>
#include <map>
#include <set>

#include "audio_players/audio_players_fixture.h"
#include "rewards/ads_control.h"

namespace audio_players_tests {
namespace {

// Exercises the sound-effect player on short synthetic clips and judges each play by the traced
// key and by the last one-shot on its channel. One table gives every play's channel, key, volume
// factor and pitch rule, and the volume, ceiling, pitch and muting tests all walk it. The other
// tests cover choices that hang on outside state, such as the weapon, the character's voice, the
// engine speed, the previous groan or a visible video. Random choices are checked over many draws.
enum class PitchRule {
    one,          // set to 1 before every play
    slowOrOne,    // 0.6 in slow motion, else 1
    slowOrRandom, // 0.6 in slow motion, else 0.9–1.11
    unchanged,    // whatever the channel had
};

// One row of the table. The channel is a pointer to member and the call takes the player as an
// argument, so a row holds no live object and is resolved against the current test's player with
// sounds().*play.channel.
struct Play {
    const char* what;
    std::function<void(SoundsControl&)> call;
    AudioChannel* SoundsControl::*channel;
    const char* key;  // a cry or a groan: the key without its digit
    // Multiplies the player's volume to give the one-shot's scale, which is capped at 1: a factor
    // of 5 gives 0.5 at volume 0.1, but 1 at volume 1.
    float factor;
    PitchRule pitch;
};

// Built once and shared by the tests of a run. The weapon and death cry rows hold only for the
// Sabre and a male character, which SetUp selects.
const std::vector<Play>& playTable() {
    static const std::vector<Play> table = {
        {"click", [](SoundsControl& s) { s.playClickSound(); }, &SoundsControl::sourceCoin, "click", 1, PitchRule::one},
        {"validation", [](SoundsControl& s) { s.playValidationSound(); }, &SoundsControl::sourceCoin, "tada", 1,
         PitchRule::one},
        {"coins", [](SoundsControl& s) { s.playCoinsSound(); }, &SoundsControl::sourceCoin, "coins", 1, PitchRule::one},
        {"wrong", [](SoundsControl& s) { s.playWrongSound(); }, &SoundsControl::sourceCoin, "wrong", 1, PitchRule::one},
        {"plane", [](SoundsControl& s) { s.playPlane(); }, &SoundsControl::sourceCoin, "plane", 3, PitchRule::one},
        {"coin", [](SoundsControl& s) { s.playCoinSound(); }, &SoundsControl::sourceCoin, "coin", 1,
         PitchRule::slowOrOne},
        {"scratch", [](SoundsControl& s) { s.playScratchSound(); }, &SoundsControl::sourceScratch, "scratch", 1,
         PitchRule::unchanged},
        {"weapon", [](SoundsControl& s) { s.playWeaponSound(); }, &SoundsControl::sourceWeapon, "sweep", 1,
         PitchRule::slowOrRandom},
        {"bam", [](SoundsControl& s) { s.playBamSound(); }, &SoundsControl::sourceWeapon, "bam", 1,
         PitchRule::slowOrRandom},
        {"sol", [](SoundsControl& s) { s.playSolSound(); }, &SoundsControl::source, "sol", 0.65f,
         PitchRule::slowOrRandom},
        {"metal", [](SoundsControl& s) { s.playMetalSound(); }, &SoundsControl::source, "metal", 0.75f,
         PitchRule::slowOrRandom},
        {"chaine", [](SoundsControl& s) { s.playChaineSound(); }, &SoundsControl::source, "chaine", 0.75f,
         PitchRule::slowOrRandom},
        {"death cry", [](SoundsControl& s) { s.playMortSound(); }, &SoundsControl::sourcePerso, "am", 5,
         PitchRule::unchanged},
        {"innocent cry", [](SoundsControl& s) { s.playInnocentSound(true); }, &SoundsControl::sourcePerso, "if", 5,
         PitchRule::unchanged},
        {"siren", [](SoundsControl& s) { s.playRapideSound(); }, &SoundsControl::sourceRapide, "rapide", 1,
         PitchRule::slowOrOne},
        // A groan plays one request in five: the call repeats until one does.
        {"groan",
         [](SoundsControl& s) {
             // The trace tells whether a request sounded, so the loop stops after exactly one
             // groan and the row behaves like the others. At one in five, 200 silent requests in a
             // row are practically impossible. Clearing the trace belongs before the call, never
             // between the requests, as the count is compared with its starting value.
             const auto before = Trace::recorded("sound").size();
             for (int i = 0; i < 200 && Trace::recorded("sound").size() == before; ++i) s.playZombSound();
         },
         &SoundsControl::sourceZomb, "zomb", 1, PitchRule::slowOrOne},
        {"beep", [](SoundsControl& s) { s.playBipSound(); }, &SoundsControl::sourceBip, "bip", 1, PitchRule::slowOrOne},
    };
    return table;
}

// A numbered base needs exactly one digit after it: "am2" matches "am", while "am" and "am12" do
// not. The digit's range is left to the tests that collect the keys.
bool keyMatches(const std::string& key, const Play& play) {
    const std::string base = play.key;
    const bool numbered = base == "am" || base == "if" || base == "zomb";
    if (!numbered) return key == base;
    return key.size() == base.size() + 1 && key.compare(0, base.size(), base) == 0 && std::isdigit(key.back());
}

// Position of the weapon in the game's own list, or -1 when the name is absent; looking it up
// keeps the tests independent of the list's order.
int weaponIndex(const std::string& name) {
    const auto& names = Variables::instance->weapon;
    const auto it = std::find(names.begin(), names.end(), name);
    return it == names.end() ? -1 : static_cast<int>(it - names.begin());
}

// First character with the wanted voice, or -1 if there is none.
int characterIndex(bool male) {
    const auto& masculin = Variables::instance->characterMasculin;
    const auto it = std::find(masculin.begin(), masculin.end(), male);
    return it == masculin.end() ? -1 : static_cast<int>(it - masculin.begin());
}

class SoundsControlTest : public AudioPlayersFixture {
protected:
    void SetUp() override {
        AudioPlayersFixture::SetUp();
        // Chosen so that the table's expected keys hold: a male voice cries "am" and the Sabre
        // swings with "sweep".
        Variables::instance->quelCharacter = characterIndex(true);
        Variables::instance->quelleWeapon = weaponIndex("Sabre");
        addPlayers();
        step();
    }

    // A snapshot by channel, so that a later comparison shows both the channel that gained a shot
    // and any other that did so wrongly.
    std::map<AudioChannel*, std::size_t> oneShotCounts() {
        std::map<AudioChannel*, std::size_t> counts;
        for (auto* c : soundChannels()) counts[c] = c->oneShotCount();
        return counts;
    }

    // Keys drawn by `play` over many calls.
    std::set<std::string> keysOver(int calls, const std::function<void()>& play) {
        // Earlier events are dropped so that only these calls count. The returned set merges
        // repeats, and an empty one means that nothing played.
        Trace::clearRecorded();
        for (int i = 0; i < calls; ++i) play();
        const auto keys = keysOf("sound");
        return {keys.begin(), keys.end()};
    }
};

TEST_F(SoundsControlTest, EightChannelsOnEightObjectsWithEveryClipByName) {
    std::set<AudioChannel*> channels;
    std::set<platform::GameObject*> objects;
    for (auto* c : soundChannels()) {
        ASSERT_NE(c, nullptr);
        channels.insert(c);
        objects.insert(&c->gameObject());
    }
    // Sets merge duplicates, so a size of eight proves that no two fields share a channel.
    EXPECT_EQ(channels.size(), 8u);
    EXPECT_EQ(objects.size(), 8u) << "each channel carries its own pitch";
    EXPECT_EQ(sounds().audioClips.size(), allSounds().size());
    for (const auto& [key, clip] : sounds().audioClips) EXPECT_EQ(key, clip->name());
}

TEST_F(SoundsControlTest, EachPlayIsOneOneShotOnItsChannelAtVolumeTimesItsFactor) {
    sounds().volume = 0.1f;  // low enough that no factor reaches the gain ceiling
    for (const auto& play : playTable()) {
        SCOPED_TRACE(play.what);
        Trace::clearRecorded();
        // Taken right before the call, with no frame stepped until the comparison, so a shot
        // running out cannot disturb the counts.
        const auto before = oneShotCounts();
        play.call(sounds());

        const auto keys = keysOf("sound");
        // Ends the test unless exactly one sound was traced, which keys[0] below relies on.
        ASSERT_EQ(keys.size(), 1u);
        EXPECT_TRUE(keyMatches(keys[0], play)) << keys[0];
        AudioChannel* channel = sounds().*play.channel;
        for (auto* c : soundChannels())
            EXPECT_EQ(c->oneShotCount(), before.at(c) + (c == channel ? 1 : 0)) << c->gameObject().name();
        const auto* shot = lastOneShot(*channel);
        ASSERT_NE(shot, nullptr);
        EXPECT_EQ(shot->clip->name(), keys[0]);
        EXPECT_NEAR(shot->volumeScale, 0.1f * play.factor, 1e-5f);
    }
}

TEST_F(SoundsControlTest, BoostedCriesAndThePlaneStopAtUnitGain) {
    // The player is at volume 1 here, so the plane's 3 and the cries' 5 are cut to 1 while a
    // factor such as 0.65 passes unchanged.
    for (const auto& play : playTable()) {
        SCOPED_TRACE(play.what);
        play.call(sounds());
        AudioChannel* channel = sounds().*play.channel;
        const auto* shot = lastOneShot(*channel);
        ASSERT_NE(shot, nullptr);
        EXPECT_NEAR(shot->volumeScale, std::min(play.factor, 1.0f), 1e-5f);
        EXPECT_LE(channel->volume() * shot->volumeScale, 1.0f);
    }
}

TEST_F(SoundsControlTest, PitchFollowsEachSoundsRuleInNormalPlayAndSlowMotion) {
    for (bool slow : {false, true}) {
        // Declared inside the loop so that the slow-motion controller lives for one pass; its
        // destructor then puts the previous controller back.
        std::unique_ptr<SlowMotion> slowMotion;
        if (slow) slowMotion = std::make_unique<SlowMotion>(1.0f / 3);
        for (const auto& play : playTable()) {
            SCOPED_TRACE(std::string(play.what) + (slow ? " in slow motion" : ""));
            AudioChannel* channel = sounds().*play.channel;
            // 1.7 lies outside every rule's range, so a rule that sets the pitch must visibly
            // replace it, and one that leaves it alone must still show it.
            channel->setPitch(1.7f);  // what the channel had before
            play.call(sounds());
            const float pitch = channel->pitch();
            switch (play.pitch) {
                case PitchRule::one: EXPECT_FLOAT_EQ(pitch, 1); break;
                case PitchRule::slowOrOne: EXPECT_FLOAT_EQ(pitch, slow ? 0.6f : 1.0f); break;
                case PitchRule::slowOrRandom:
                    if (slow) {
                        EXPECT_FLOAT_EQ(pitch, 0.6f);
                    } else {
                        EXPECT_GE(pitch, 0.9f);
                        EXPECT_LE(pitch, 1.11f);
                    }
                    break;
                case PitchRule::unchanged: EXPECT_FLOAT_EQ(pitch, 1.7f); break;
            }
            ASSERT_NE(lastOneShot(*channel), nullptr);
            // A shot keeps the pitch its channel had at the start, so the player has to set the
            // pitch before it starts the shot; in the other order this would read 1.7.
            EXPECT_FLOAT_EQ(lastOneShot(*channel)->pitch, pitch) << "the sound starts at the pitch just set";
        }
    }
}

TEST_F(SoundsControlTest, OnlyAnEngineSpeedOfExactlyOneIsNormalPlay) {
    // The values just below and above 1 show that the comparison is exact, without a tolerance,
    // and 0 counts as slow motion too.
    for (float speed : {0.1f, 1.0f / 3, 0.0f, 0.9999f, 1.0001f}) {
        SlowMotion slow(speed);
        sounds().playBamSound();
        EXPECT_FLOAT_EQ(sounds().sourceWeapon->pitch(), 0.6f) << speed;
    }
    // At speed 1 the pitch is drawn from 0.9 to 1.11, so the check can only rule out the
    // slow-motion value.
    SlowMotion normal(1);
    sounds().playBamSound();
    EXPECT_NE(sounds().sourceWeapon->pitch(), 0.6f);
}

TEST_F(SoundsControlTest, RandomPitchIsDrawnAnewOverItsWholeRange) {
    float low = 2, high = 0;
    // Even draws over a range 0.21 wide put about 400 × 0.01 / 0.21 = 19 in the outer hundredth at
    // each end, which the narrow bounds below rely on. The distinct values rule out a short list
    // of fixed pitches.
    std::set<float> seen;
    for (int i = 0; i < 400; ++i) {
        sounds().playSolSound();
        const float p = sounds().source->pitch();
        low = std::min(low, p);
        high = std::max(high, p);
        seen.insert(p);
    }
    EXPECT_GE(low, 0.9f);
    EXPECT_LE(high, 1.11f);
    EXPECT_LT(low, 0.91f);
    EXPECT_GT(high, 1.10f);
    EXPECT_GT(seen.size(), 300u);
}

TEST_F(SoundsControlTest, OnlyTheLaserSabresSwingWithTheLaserSound) {
    // "Sabre" and "SabreR" are here because they share the start of the laser names but must still
    // sweep, so a match on that prefix alone would fail.
    const std::vector<std::pair<std::string, std::string>> cases = {
        {"SabreLaser", "sabreLaser"}, {"SabreLaserR", "sabreLaser"}, {"Sabre", "sweep"},
        {"SabreR", "sweep"},          {"Balai", "sweep"},            {"Telecommande", "sweep"},
    };
    for (const auto& [weapon, key] : cases) {
        const int index = weaponIndex(weapon);
        // Stops before a -1 could be stored as the weapon's index.
        ASSERT_GE(index, 0) << weapon;
        Variables::instance->quelleWeapon = index;
        Trace::clearRecorded();
        sounds().playWeaponSound();
        EXPECT_EQ(keysOf("sound"), std::vector<std::string>{key}) << weapon;
    }
}

TEST_F(SoundsControlTest, CriesUseTheVoiceAndEveryDigitOfItsRange) {
    auto& vars = *Variables::instance;
    // The voice is looked up at each cry, so changing the character takes effect without building
    // the player again. With four even choices, 300 draws are practically certain to give every
    // digit.
    vars.quelCharacter = characterIndex(true);
    EXPECT_EQ(keysOver(300, [&] { sounds().playMortSound(); }), (std::set<std::string>{"am0", "am1", "am2", "am3"}));
    vars.quelCharacter = characterIndex(false);
    ASSERT_GE(vars.quelCharacter, 0);
    EXPECT_EQ(keysOver(300, [&] { sounds().playMortSound(); }), (std::set<std::string>{"af0", "af1", "af2"}));
    // The female character is still selected, yet false gives the "im" keys: an innocent's voice
    // follows the argument and not the player's character.
    EXPECT_EQ(keysOver(300, [&] { sounds().playInnocentSound(true); }), (std::set<std::string>{"if0", "if1", "if2"}));
    EXPECT_EQ(keysOver(300, [&] { sounds().playInnocentSound(false); }),
              (std::set<std::string>{"im0", "im1", "im2", "im3"}));
}

TEST_F(SoundsControlTest, TwentyGroanRequestsNeverRepeatAGroanAndAboutOneInFiveSounds) {
    // A fixed seed makes the draws repeatable, so the loose bounds on the first twenty requests
    // give the same result on every run.
    platform::Random::seed(20);
    for (int i = 0; i < 20; ++i) sounds().playZombSound();
    const auto twenty = keysOf("sound");
    EXPECT_GE(twenty.size(), 1u);
    EXPECT_LE(twenty.size(), 10u);

    // Brings the total to 5000 requests, where one in five means about 1000 groans and the
    // tolerance allows 900 to 1100. The trace is not cleared, so the check for repeats also covers
    // the step from the first twenty to the rest.
    for (int i = 0; i < 4980; ++i) sounds().playZombSound();
    const auto keys = keysOf("sound");
    EXPECT_NEAR(static_cast<double>(keys.size()) / 5000, 0.2, 0.02);
    std::set<std::string> distinct(keys.begin(), keys.end());
    EXPECT_EQ(distinct, (std::set<std::string>{"zomb0", "zomb1", "zomb2", "zomb3"}));
    for (std::size_t i = 1; i < keys.size(); ++i) ASSERT_NE(keys[i], keys[i - 1]) << "groan " << i;
    // Both fields must agree with the last groan heard, even if the final requests were silent
    // ones.
    EXPECT_EQ(sounds().quelZomb, sounds().ancienZomb);
    EXPECT_EQ(keys.back(), "zomb" + std::to_string(sounds().quelZomb));
}

TEST_F(SoundsControlTest, GroansWaitWhileARewardedVideoCoversTheScreen) {
    sounds().pauseSounds();
    EXPECT_TRUE(sounds().pause);
    // With one request in five sounding, 200 silent ones cannot be put down to chance.
    EXPECT_TRUE(keysOver(200, [&] { sounds().playZombSound(); }).empty());
    EXPECT_FALSE(keysOver(1, [&] { sounds().playBamSound(); }).empty()) << "only the groans wait";
    sounds().playSounds();
    EXPECT_FALSE(sounds().pause);
    EXPECT_FALSE(keysOver(200, [&] { sounds().playZombSound(); }).empty());

    // A second, separate condition: pause is false again by now, so the silence that follows comes
    // from adsVisible alone. Building the object deferred wakes it at once, which sets the
    // instance.
    engine.buildDeferred([&] { engine.createObject("AdsControl").addComponent<AdsControl>(); });
    ASSERT_NE(AdsControl::instance, nullptr);
    auto& ads = *AdsControl::instance;
    ads.adsVisible = true;
    EXPECT_TRUE(keysOver(200, [&] { sounds().playZombSound(); }).empty());
    EXPECT_TRUE(keysOver(1, [&] { sounds().playRapideSound(); }).empty()) << "no siren behind a video";
    ads.adsVisible = false;
    EXPECT_EQ(keysOver(1, [&] { sounds().playRapideSound(); }), std::set<std::string>{"rapide"});
}

TEST_F(SoundsControlTest, TheSirenStopsAloneOnItsChannel) {
    sounds().playRapideSound();
    sounds().playBamSound();
    // Both sounds last half a second, so after one frame they are still playing and a channel that
    // falls silent was stopped.
    step();
    EXPECT_TRUE(sounds().sourceRapide->isPlaying());
    sounds().stopRapideSound();
    EXPECT_FALSE(sounds().sourceRapide->isPlaying());
    EXPECT_TRUE(sounds().sourceWeapon->isPlaying());
}

TEST_F(SoundsControlTest, SoundsOffSilencesLaterSoundsWithoutStoppingAny) {
    sounds().playBamSound();
    step();
    ASSERT_TRUE(sounds().sourceWeapon->isPlaying());

    // The volume is multiplied in when a shot starts, so writing the field reaches only later
    // sounds.
    sounds().volume = 0;  // what the options screen does
    step();
    EXPECT_TRUE(sounds().sourceWeapon->isPlaying()) << "the sound already playing runs out";
    for (const auto& play : playTable()) {
        SCOPED_TRACE(play.what);
        Trace::clearRecorded();
        play.call(sounds());
        // Muting does not skip the play, so the traced key is no proof that a sound was audible.
        EXPECT_EQ(keysOf("sound").size(), 1u) << "the one-shot still plays, at volume 0";
        ASSERT_NE(lastOneShot(*(sounds().*play.channel)), nullptr);
        EXPECT_EQ(lastOneShot(*(sounds().*play.channel))->volumeScale, 0.0f);
    }
    for (auto* c : soundChannels()) EXPECT_FLOAT_EQ(c->volume(), 1) << "no channel is touched";

    sounds().jouerSounds(true);
    EXPECT_FLOAT_EQ(sounds().volume, 1);
    // With the volume back at 1 the scale is the metal factor alone, 1 × 0.75.
    sounds().playMetalSound();
    EXPECT_FLOAT_EQ(lastOneShot(*sounds().source)->volumeScale, 0.75f);
    sounds().jouerSounds(false);
    EXPECT_FLOAT_EQ(sounds().volume, 0);
}

TEST_F(SoundsControlTest, AMissingClipWarnsOnceAndPlaysNothing) {
    // Removing the entry stands for a clip that never loaded; the second request is there to show
    // that the warning is not repeated.
    sounds().audioClips.erase("bam");
    sounds().playBamSound();
    sounds().playBamSound();
    EXPECT_EQ(sounds().sourceWeapon->oneShotCount(), 0u);
    // Only warnings that quote the key are counted, so an unrelated one cannot upset the result.
    int warnings = 0;
    for (const auto& e : Trace::recorded("warning"))
        if (e["text"].get<std::string>().find("\"bam\"") != std::string::npos) ++warnings;
    EXPECT_EQ(warnings, 1);
}

// Leaves building the players to each test, which needs to change a setting first or to build them
// twice.
class SoundsControlLifeTest : public AudioPlayersFixture {};

TEST_F(SoundsControlLifeTest, SoundsSettingOffMutesThePlayerFromItsCreation) {
    // Has to precede addPlayers, since the player takes its volume from the setting as it wakes.
    Variables::instance->sounds = false;
    addPlayers();
    EXPECT_FLOAT_EQ(sounds().volume, 0);
}

TEST_F(SoundsControlLifeTest, TheFirstPlayerSurvivesSceneLoadsAndLaterCopiesGo) {
    addPlayers();
    SoundsControl* first = SoundsControl::instance;
    MusicPlayer* firstMusic = MusicPlayer::instance;
    // Builds a second pair, as another scene's layout would; the step then lets the copies'
    // destruction take effect before anything is counted.
    scenes::addAudioObjects(engine, allSounds(), allTracks());
    step();
    EXPECT_EQ(SoundsControl::instance, first);
    EXPECT_EQ(MusicPlayer::instance, firstMusic);
    EXPECT_EQ(engine.findObjectOfType<SoundsControl>(), first);
    int players = 0;
    // findObjectOfType gives a single object, so only a walk over every root can reveal a copy
    // left behind.
    for (auto* root : engine.roots()) players += static_cast<int>(root->getComponentsInChildren<SoundsControl>().size());
    EXPECT_EQ(players, 1) << "the copy destroyed its own object";
    EXPECT_EQ(keysOf("music").size(), 1u) << "the copy never started a track";

    // The empty scene brings no players of its own, so those found afterwards came through the
    // load.
    engine.registerScene("Empty", [](platform::Engine&) {});
    engine.loadSceneNow("Empty");
    step();
    ASSERT_EQ(SoundsControl::instance, first);
    // The channels sit on objects of their own, which must outlive the scene along with the
    // player, or its channel pointers would dangle.
    for (auto* c : soundChannels()) EXPECT_TRUE(engine.isAlive(&c->gameObject()));
    Trace::clearRecorded();
    sounds().playClickSound();
    EXPECT_EQ(keysOf("sound"), std::vector<std::string>{"click"});
}

}  // namespace
}  // namespace audio_players_tests
