// The real game, headless with --autoplay: what the trace says was heard. The music starts with
// the first scene, every switch between normal, disco and slow-motion music comes with a
// scratch, and no sound or track of the match lacks its clip.
#include <fstream>
#include <map>
#include <nlohmann/json.hpp>
#include <set>

#include "support/engine_fixture.h"
#include "support/trace_file.h"

namespace {

using nlohmann::json;
using testing_support::autoplayTrace;
using testing_support::TempFolder;

bool normalTrack(const std::string& key) { return key == "0" || key == "1" || key == "2"; }

TEST(AudioScenario, AnAutoplayedMatchIsHeardWithAScratchAtEveryChangeOfMusic) {
    TempFolder dir;
    const auto events = autoplayTrace(dir, 3, 2400);
    ASSERT_FALSE(events.empty());

    std::map<std::string, int> sounds;
    std::map<long, std::set<std::string>> soundsByFrame;
    std::vector<std::pair<long, std::string>> music;
    for (const auto& e : events) {
        const auto name = e["e"].get<std::string>();
        if (name == "sound") {
            ++sounds[e["key"].get<std::string>()];
            soundsByFrame[e["f"].get<long>()].insert(e["key"].get<std::string>());
        } else if (name == "music") {
            music.emplace_back(e["f"].get<long>(), e["key"].get<std::string>());
        } else if (name == "warning") {
            const auto text = e["text"].get<std::string>();
            EXPECT_EQ(text.find("sound"), std::string::npos) << text;
            EXPECT_EQ(text.find("music"), std::string::npos) << text;
        }
    }

    ASSERT_FALSE(music.empty());
    EXPECT_EQ(music.front(), (std::pair<long, std::string>{0, "0"})) << "the first scene starts track 0";
    ASSERT_GE(music.size(), 2u) << "the autoplayed match changed the music at least once";
    for (std::size_t i = 1; i < music.size(); ++i) {
        const auto& [frame, key] = music[i];
        // Only the restart of a lost match leaves disco or slow motion for track 0 unmarked.
        const bool restart = key == "0" && !normalTrack(music[i - 1].second);
        EXPECT_TRUE(restart || soundsByFrame[frame].count("scratch")) << "track " << key << " at frame " << frame;
    }
    for (const char* key : {"sweep", "bam", "scratch"}) EXPECT_GT(sounds[key], 0) << key;
    int groans = 0;
    for (const auto& [key, count] : sounds)
        if (key.rfind("zomb", 0) == 0) groans += count;
    EXPECT_GT(groans, 0);
}

}  // namespace
