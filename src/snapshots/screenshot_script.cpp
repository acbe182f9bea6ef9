#include "snapshots/screenshot_script.h"

#include <system_error>

#include "audio/sounds_control.h"
#include "flow/game_over_script.h"
#include "platform/input.h"
#include "platform/log.h"
#include "platform/pictures.h"
#include "platform/render.h"
#include "platform/storage.h"
#include "platform/threads.h"
#include "platform/trace.h"
#include "platform/ui.h"
#include "platform/web.h"
#include "state/variables.h"

namespace fs = std::filesystem;

namespace {

constexpr float kCheckEvery = 0.05f;        // seconds between the checks that the file is there
constexpr float kMessageSeconds = 4.0f;     // how long the saved-to line stays
constexpr char kSubFolder[] = "Quillmoor";

constexpr std::size_t kLongestShownPath = 34;  // what fits one line of the message

// The folder as a player reads it: the home folder written "~", a long path cut to its last two
// parts.
std::string shownPath(const fs::path& path) {
    const char* home = std::getenv("HOME");
    std::string p = path.string();
    if (home && *home) {
        const std::string h = fs::path(home).lexically_normal().string();
        if (p.size() > h.size() && p.compare(0, h.size(), h) == 0 && p[h.size()] == '/') p = "~" + p.substr(h.size());
    }
    if (p.size() <= kLongestShownPath) return p;
    return ".../" + (path.parent_path().filename() / path.filename()).string();
}

// The stem and extension a file name may take from screenshotName: a plain name, no folders.
bool plainFileName(const std::string& name) {
    if (name.empty() || name == "." || name == "..") return false;
    for (const char c : name)
        if (c == '/' || c == '\\' || c == ':' || static_cast<unsigned char>(c) < 0x20 || c == 0x7f) return false;
    return fs::path(name).filename() == fs::path(name);
}

}  // namespace

// The PNG is encoded on the main thread; writing it (flushed to disk) runs on a worker that
// touches nothing of the engine. The sequence joins it one check later, at a fixed frame, so a
// headless run stays the same from one run to the next.
struct ScreenshotScript::PendingWrite {
    platform::BackgroundTask worker;
    platform::WriteResult result;
};

ScreenshotScript::~ScreenshotScript() { finishWrite(); }

void ScreenshotScript::finishWrite() {
    if (pending_ && pending_->worker.joinable()) pending_->worker.join();
}

// Hidden in the middle of a save (a scene change): the routines stop, so the photo goes back to
// the panel and the file is finished before anything else goes.
void ScreenshotScript::onDisable() {
    if (!sequence_) return;
    finishWrite();
    pending_.reset();
    if (framed_) replaceScreenshot();
    sequence_ = false;
}

void ScreenshotScript::awake() {
    rawImage = gameObject().getComponent<platform::RawImage>();
    restScale_ = transform().localScale();
    restRotation_ = transform().localRotation();
    if (!rawImage || !rawImage->texture()) showPhoto(nullptr);
}

// The photo and its paper show only once there is a picture (a run lost without being
// photographed shows none).
void ScreenshotScript::showPhoto(std::shared_ptr<platform::RenderTexture> picture) {
    if (!rawImage) rawImage = gameObject().getComponent<platform::RawImage>();
    const bool shown = picture != nullptr;
    if (rawImage) {
        rawImage->setTexture(std::move(picture));
        rawImage->setEnabled(shown);
    }
    if (cadre) cadre->setActive(shown);
}

// ---------------------------------------------------------------- the capture

// While the camera renders the picture, no interface draws into it: the game's overlay canvas is
// hidden as the scene asks, and every other overlay canvas is left out for that one render.
void ScreenshotScript::hideOverlaysForCapture(bool hide) {
    if (hide) {
        hiddenCanvases_.clear();
        for (auto* canvas : platform::Canvas::all())
            if (&canvas->engine() == &engine() && canvas->overlay() && canvas->enabled()) {
                canvas->setEnabled(false);
                hiddenCanvases_.push_back(canvas);
            }
        return;
    }
    for (auto* canvas : hiddenCanvases_) canvas->setEnabled(true);
    hiddenCanvases_.clear();
}

void ScreenshotScript::faitScreenshot() {
    auto* camera = platform::Camera::main();
    if (!camera) return;
    const int w = platform::Screen::width();
    const int h = platform::Screen::height();
    if (w <= 0 || h <= 0) return;
    if (canvasMulti) canvasMulti->setActive(false);
    hideOverlaysForCapture(true);
    rt = platform::RenderTexture::create(w, w, 24);
    const float aspectBefore = camera->aspect();
    camera->setOrthographicSize(0.5f);
    camera->setAspect(1);
    camera->setTargetTexture(rt);
    camera->render();
    platform::RenderTexture::setActive(rt);
    camera->setTargetTexture(nullptr);
    platform::RenderTexture::setActive(nullptr);
    showPhoto(rt);
    if (Variables::instance) Variables::instance->setRenderTexture(rt);
    camera->setOrthographicSize(static_cast<float>(h) / static_cast<float>(w) * 0.5f);
    // Back to following the screen when that gives the same aspect, else the one it had been set to.
    camera->resetAspect();
    if (camera->aspect() != aspectBefore) camera->setAspect(aspectBefore);
    hideOverlaysForCapture(false);
    if (canvasMulti) canvasMulti->setActive(true);
    platform::Trace::event("photo", {{"w", w}, {"h", w}});
}

void ScreenshotScript::remet() {
    rawImage = gameObject().getComponent<platform::RawImage>();
    if (!rawImage || !Variables::instance) return;
    rt = Variables::instance->GetRenderTexture();
    showPhoto(rt);
}

// ---------------------------------------------------------------- framing and saving

void ScreenshotScript::clickScreenshot() { startSequence(false); }

void ScreenshotScript::clickShare() { startSequence(true); }

// Only on the final panel, with a photo to save, one sequence at a time.
void ScreenshotScript::startSequence(bool thenShare) {
    if (sequence_ || !rt || (gameOverScript && !gameOverScript->clickOk())) return;
    if (SoundsControl::instance) SoundsControl::instance->playClickSound();
    sequence_ = true;
    thenShare_ = thenShare;
    placeScreenshot();
    startRoutine(textureScreenshot());
}

void ScreenshotScript::placeScreenshot() {
    if (shareSprite) shareSprite->setActive(false);
    if (textScore) textScore->setActive(false);
    if (cadre) cadre->setActive(false);
    if (message) message->setEnabled(false);
    if (gameOverScript) gameOverScript->CacheTop();
    const platform::Vec3 here = transform().position();
    vecPos = {here.x, here.y};
    const platform::Camera* camera = platform::Camera::main();
    const platform::Vec3 centre = camera ? camera->position() : platform::Vec3{};
    transform().setPosition({centre.x, centre.y, 0});
    transform().setLocalRotation(0);
    transform().setLocalScale({1, 1, 0});
    framed_ = true;
}

platform::Routine ScreenshotScript::textureScreenshot() {
    co_await platform::endOfFrame();
    const int w = platform::Screen::width();
    const int h = platform::Screen::height();
    auto texture = platform::Texture2D::create(w, w);
    texture->readPixels({0, static_cast<float>(h / 2 - w / 2), static_cast<float>(w), static_cast<float>(w)}, 0, 0);
    texture->apply();
    replaceScreenshot();
    texture2d = texture;
    co_await platform::realtimeSeconds(kCheckEvery);
    saveScreenshot();
}

void ScreenshotScript::replaceScreenshot() {
    if (shareSprite) shareSprite->setActive(true);
    if (textScore) textScore->setActive(true);
    if (cadre) cadre->setActive(true);
    if (gameOverScript) gameOverScript->RemetTop();
    transform().setPosition({vecPos.x, vecPos.y, 0});
    transform().setLocalRotation(restRotation_);
    transform().setLocalScale(restScale_);
    framed_ = false;
}

std::string ScreenshotScript::fileName(std::time_t when) const {
    const fs::path name(plainFileName(screenshotName) ? screenshotName : std::string("Quillmoor.png"));
    std::tm local{};
    localtime_r(&when, &local);
    char stamp[32];
    std::strftime(stamp, sizeof stamp, "%Y-%m-%d %H.%M.%S", &local);
    const std::string extension = name.has_extension() ? name.extension().string() : ".png";
    return name.stem().string() + " " + stamp + extension;
}

fs::path ScreenshotScript::saveFolder() {
    const fs::path pictures = platform::Pictures::folder();
    return pictures.empty() ? fs::path{} : pictures / kSubFolder;
}

void ScreenshotScript::saveScreenshot() {
    const fs::path folder = saveFolder();
    if (folder.empty()) {
        platform::logError("cannot save the photo: no pictures folder (HOME is not set)");
        showMessage("PHOTO NOT SAVED\nno pictures folder", true);
        sequence_ = false;
        return;
    }
    std::error_code ec;
    fs::create_directories(folder, ec);
    if (ec || !fs::is_directory(folder, ec)) {
        const std::string why = ec ? ec.message() : "not a folder";
        platform::logError("cannot save the photo: cannot create the folder " + folder.string() + ": " + why);
        showMessage("PHOTO NOT SAVED\n" + shownPath(folder) + "\n" + why, true);
        sequence_ = false;
        return;
    }
    const fs::path path = folder / fileName(horloge());
    const auto png = texture2d ? texture2d->encodeToPNG() : std::vector<std::uint8_t>{};
    if (png.empty()) {
        platform::logError("cannot save the photo to " + path.string() + ": it cannot be encoded");
        showMessage("PHOTO NOT SAVED\ncannot write in\n" + shownPath(folder), true);
        sequence_ = false;
        return;
    }
    pending_ = std::make_shared<PendingWrite>();
    pending_->worker.start([write = pending_.get(), target = path.string(), bytes = std::string(png.begin(), png.end())] {
        write->result = platform::Storage::writeFileAtomic(target, bytes);
    });
    startRoutine(attenteAndroid(path));
}

platform::Routine ScreenshotScript::attenteAndroid(fs::path screenshotPath) {
    co_await platform::realtimeSeconds(kCheckEvery);
    finishWrite();
    const platform::WriteResult written = pending_ ? pending_->result : platform::WriteResult{};
    pending_.reset();
    if (!written.ok) {
        platform::logError("cannot save the photo to " + screenshotPath.string() + ": " + written.error);
        showMessage("PHOTO NOT SAVED\ncannot write in\n" + shownPath(screenshotPath.parent_path()), true);
        sequence_ = false;
        co_return;
    }
    while (!fs::exists(screenshotPath)) co_await platform::realtimeSeconds(kCheckEvery);
    platform::log("photo saved to " + screenshotPath.string());
    platform::Trace::event("snapshot", {{"path", screenshotPath.string()}});
    showMessage("PHOTO SAVED TO\n" + shownPath(screenshotPath.parent_path()), false);
    if (thenShare_) share(screenshotPath);
    sequence_ = false;
}

// Opens the folder the photo went to in the desktop's file manager.
void ScreenshotScript::share(const fs::path& screenShotPath) {
    const fs::path folder = screenShotPath.parent_path();
    platform::Web::allowFolder(folder);
    platform::Web::openUrl(platform::Web::fileUrl(folder));
}

void ScreenshotScript::showMessage(const std::string& text, bool failed) {
    if (!message) return;
    message->setText(text);
    message->setColor(failed ? platform::Color{1, 0.45f, 0.4f, 1} : platform::Color{1, 1, 1, 1});
    message->setEnabled(true);
    if (messageRoutine_) stopRoutine(messageRoutine_);
    messageRoutine_ = startRoutine(hideMessageLater());
}

// Real time: the panel may still sit in the slow motion of the death.
platform::Routine ScreenshotScript::hideMessageLater() {
    co_await platform::realtimeSeconds(kMessageSeconds);
    if (message) message->setEnabled(false);
    messageRoutine_ = 0;
}
