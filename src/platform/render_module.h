// The render slot of the frame: hands over to the current renderer (a window draws now, a headless
// host draws only when something reads the screen). Without a renderer it does nothing.
#pragma once

#include "platform/engine.h"

namespace platform {

class RenderModule final : public EngineModule {
public:
    void render() override;
    void sceneLoading() override;
};

}  // namespace platform
