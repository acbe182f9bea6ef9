/*
 * Each engine call asks for the current backend afresh, so a renderer may come or go between
 * calls.
 */
#include "platform/render_module.h"

#include "platform/render_backend.h"

namespace platform {

void RenderModule::render() {
    if (auto* backend = RenderBackend::current()) backend->renderSlot();
}

void RenderModule::sceneLoading() {
    if (auto* backend = RenderBackend::current()) backend->sceneLoading();
}

}  // namespace platform
