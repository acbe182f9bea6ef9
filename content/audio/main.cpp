// quillmoor-content-audio <resources-root>: writes every sound effect as Sounds/<key>.wav and
// every music loop as Music/<key>.ogg.
#include <cstdio>
#include <string>

#include "audio/dsp.h"
#include "audio/music_tracks.h"
#include "audio/sound_effects.h"
#include "common/hash_random.h"
#include "common/ogg_writer.h"
#include "common/parallel.h"
#include "common/png_writer.h"
#include "common/tool_main.h"
#include "common/wav_writer.h"

namespace {

// Vorbis quality: about 128 kbit/s stereo, ~2.5 MB for all five loops.
constexpr double kMusicQuality = 0.4;

void writeMusic(const std::filesystem::path& root, const audio::MusicTrack& track) {
    std::vector<float> loop = track.render();
    auto serial = static_cast<uint32_t>(content::hashName("Music/" + track.key));
    content::writeOggVorbis(root / "Music" / (track.key + ".ogg"), loop, audio::kMusicChannels, audio::kSampleRate,
                            kMusicQuality, serial);
}

void writeSound(const std::filesystem::path& root, const audio::SoundEffect& effect) {
    content::writeWav16(root / "Sounds" / (effect.key + ".wav"), audio::renderSoundEffect(effect), audio::kSampleRate);
}

void generate(const std::filesystem::path& root) {
    // Folders first: an unwritable root fails at once instead of after all the synthesis.
    content::makeFolders(root / "Sounds");
    content::makeFolders(root / "Music");
    const auto& tracks = audio::musicTracks();
    const auto& effects = audio::soundEffects();
    // The music loops take longest (synthesis and Vorbis encoding), so they are handed out first.
    content::parallelFor(tracks.size() + effects.size(), [&](size_t i) {
        if (i < tracks.size())
            writeMusic(root, tracks[i]);
        else
            writeSound(root, effects[i - tracks.size()]);
    });
    std::printf("quillmoor-content-audio: %zu sounds, %zu music loops\n", effects.size(), tracks.size());
}

}  // namespace

int main(int argc, char** argv) { return content::runTool("quillmoor-content-audio", argc, argv, generate); }
