/*
 * Builds the opening scene: the lasting, level-up, reward and save-notice objects, then the
 * camera, then a canvas whose splash picture is handed to a SplashScript.
 */
#include "scenes/first_scene.h"

#include "flow/splash_script.h"
#include "platform/resources.h"
#include "platform/ui.h"
#include "scenes/level_up_layout.h"
#include "scenes/reward_objects.h"
#include "scenes/save_notice_layout.h"
#include "scenes/screen_layout.h"

namespace scenes {

void layoutFirstScene(platform::Engine& engine) {
    addLastingObjects(engine);
    addLevelUpObject(engine);
    addRewardObjects(engine);
    addSaveNotice(engine);
    addScreenCamera(engine, {0.14f, 0.12f, 0.13f, 1});

    auto& canvas = engine.createObject("Canvas");
    canvas.addComponent<platform::Canvas>().setSortingLayerName("UI");
    auto& picture = engine.createObject("Image", &canvas);
    auto& image = picture.addComponent<platform::Image>();
    image.setSprite(platform::Resources::load("UI/splashLogo"));
    image.setPreserveAspect(true);
    // The logo is fitted inside this box without stretching. Sizes are pixels over 1080, because
    // the screen is one unit wide.
    image.rectTransform().setSizeDelta({800 / 1080.0f, 480 / 1080.0f});

    auto& splash = engine.createObject("Splash").addComponent<SplashScript>();
    splash.image = &image;
}

}  // namespace scenes
