/*
 * Installs the engine's modules and the game's scenes after the base set-up, and on teardown
 * removes each module from the engine before freeing it.
 */
#include "support/game_fixture.h"

#include "scenes/scenes.h"

namespace testing_support {

void GameFixture::SetUp() {
    EngineFixture::SetUp();
    modules = platform::installModules(engine, {true});
    scenes::registerAll(engine);
}

void GameFixture::TearDown() {
    EngineFixture::TearDown();
    for (auto& m : modules) engine.removeModule(m.get());
    modules.clear();
}

void GameFixture::loadScene(const std::string& name) {
    engine.loadSceneNow(name);
    step();
}

}  // namespace testing_support
