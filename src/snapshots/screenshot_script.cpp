#include "snapshots/screenshot_script.h"

#include "platform/input.h"
#include "platform/render.h"
#include "platform/ui.h"
#include "state/variables.h"

void ScreenshotScript::awake() { rawImage = gameObject().getComponent<platform::RawImage>(); }

void ScreenshotScript::faitScreenshot() {
    auto* camera = platform::Camera::main();
    if (!camera) return;
    const int w = platform::Screen::width();
    const int h = platform::Screen::height();
    if (canvasMulti) canvasMulti->setActive(false);
    rt = platform::RenderTexture::create(w, w, 24);
    camera->setOrthographicSize(0.5f);
    camera->setAspect(1);
    camera->setTargetTexture(rt);
    camera->render();
    camera->setTargetTexture(nullptr);
    platform::RenderTexture::setActive(nullptr);
    if (rawImage) rawImage->setTexture(rt);
    if (Variables::instance) Variables::instance->setRenderTexture(rt);
    camera->setOrthographicSize(static_cast<float>(h) / static_cast<float>(w) * 0.5f);
    camera->resetAspect();
    if (canvasMulti) canvasMulti->setActive(true);
}

void ScreenshotScript::remet() {
    rawImage = gameObject().getComponent<platform::RawImage>();
    if (!rawImage || !Variables::instance) return;
    rawImage->setTexture(std::static_pointer_cast<platform::Texture>(
        std::static_pointer_cast<platform::RenderTexture>(Variables::instance->GetRenderTexture())));
}
