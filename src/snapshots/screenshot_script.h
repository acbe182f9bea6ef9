// The photo of the lost match on the game-over panel: the main camera rendered once into a square
// off-screen target, kept in the game-wide state so the photo survives reloads onto the panel.
#pragma once

#include <memory>

#include "platform/engine.h"

namespace platform {
class RawImage;
class RenderTexture;
}  // namespace platform

class ScreenshotScript : public platform::Behaviour {
public:
    platform::RawImage* rawImage = nullptr;
    std::shared_ptr<platform::RenderTexture> rt;
    platform::GameObject* canvasMulti = nullptr;  // hidden while the camera renders the picture

    void awake() override;

    void faitScreenshot();
    void remet();
};
