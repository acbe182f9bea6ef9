#include "scenes/audio_objects.h"

#include <string>
#include <utility>
#include <vector>

#include "audio/music_player.h"
#include "audio/sounds_control.h"
#include "platform/audio.h"

namespace scenes {
namespace {

using platform::AudioChannel;
using platform::AudioClipPtr;
using platform::Engine;
using platform::GameObject;

// Every clip of a resource folder; each clip's name is its key.
std::vector<AudioClipPtr> clipsOf(const std::string& folder) {
    std::vector<AudioClipPtr> clips;
    for (const auto& [name, clip] : platform::Audio::loadAll(folder)) clips.push_back(clip);
    return clips;
}

// A channel of its own object, so its pitch never disturbs the sounds of another channel.
AudioChannel* addChannel(Engine& engine, GameObject& player, const char* name) {
    auto& object = engine.createObject(name, &player);
    return &object.addComponent<AudioChannel>();
}

void addSoundsControl(Engine& engine, std::vector<AudioClipPtr> clips) {
    auto& object = engine.createObject("SoundsControl");
    auto& sounds = object.addComponent<SoundsControl>();
    sounds.source = addChannel(engine, object, "source");
    sounds.sourcePerso = addChannel(engine, object, "sourcePerso");
    sounds.sourceBip = addChannel(engine, object, "sourceBip");
    sounds.sourceRapide = addChannel(engine, object, "sourceRapide");
    sounds.sourceZomb = addChannel(engine, object, "sourceZomb");
    sounds.sourceWeapon = addChannel(engine, object, "sourceWeapon");
    sounds.sourceCoin = addChannel(engine, object, "sourceCoin");
    sounds.sourceScratch = addChannel(engine, object, "sourceScratch");
    sounds.sounds = std::move(clips);
}

void addMusicPlayer(Engine& engine, std::vector<AudioClipPtr> clips) {
    auto& object = engine.createObject("MusicPlayer");
    auto& channel = object.addComponent<AudioChannel>();
    channel.setLoop(true);  // the music never stops by itself
    auto& music = object.addComponent<MusicPlayer>();
    music.musics = std::move(clips);
}

}  // namespace

void addAudioObjects(Engine& engine) { addAudioObjects(engine, clipsOf("Sounds"), clipsOf("Music")); }

void addAudioObjects(Engine& engine, std::vector<AudioClipPtr> sounds, std::vector<AudioClipPtr> musics) {
    // Both players wake once both are built, like the rest of a scene.
    engine.buildDeferred([&] {
        addSoundsControl(engine, std::move(sounds));
        addMusicPlayer(engine, std::move(musics));
    });
}

}  // namespace scenes
