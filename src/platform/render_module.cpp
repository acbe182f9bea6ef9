#include "platform/render_module.h"

#include "platform/render_backend.h"

namespace platform {

void RenderModule::render() {
    if (auto* backend = RenderBackend::current()) backend->renderSlot();
}

}  // namespace platform
