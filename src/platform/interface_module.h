// The interface's slot in the frame: at the start of every frame, before any behaviour runs, the
// event system turns the pointer's press and release into selection and clicks. While installed it
// also answers the driver's "press NAME" and maps world points to the screen through the main camera.
#pragma once

#include "platform/engine.h"

namespace platform {

class InterfaceModule final : public EngineModule {
public:
    InterfaceModule();
    ~InterfaceModule() override;
    InterfaceModule(const InterfaceModule&) = delete;
    InterfaceModule& operator=(const InterfaceModule&) = delete;

    void beginFrame() override;
};

}  // namespace platform
