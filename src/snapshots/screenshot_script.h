// The photo of the lost match on the game-over panel: the main camera rendered once into a square
// off-screen target, kept in the game-wide state so the photo survives reloads onto the panel.
// The panel's screenshot and share buttons frame the photo full size, read the square back from
// the screen and save it as a PNG in the player's pictures folder, under "Quillmoor/".
#pragma once

#include <cstdint>
#include <ctime>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/engine.h"
#include "platform/math.h"
#include "platform/routine.h"

namespace platform {
class Canvas;
class RawImage;
class RenderTexture;
class Text;
class Texture2D;
}  // namespace platform

class GameOverScript;

class ScreenshotScript : public platform::Behaviour {
public:
    platform::RawImage* rawImage = nullptr;
    std::shared_ptr<platform::RenderTexture> rt;
    std::shared_ptr<platform::Texture2D> texture2d;
    // The file name's stem and extension; the local date and time go between them.
    std::string screenshotName = "Quillmoor.png";
    platform::Vec2 vecPos{};
    platform::GameObject* canvasMulti = nullptr;  // hidden while the camera renders the picture
    platform::GameObject* shareSprite = nullptr;  // hidden while the photo is framed
    platform::GameObject* textScore = nullptr;
    platform::GameObject* cadre = nullptr;        // the photo's paper border, hidden while framed
    GameOverScript* gameOverScript = nullptr;
    platform::Text* message = nullptr;            // where the last photo went, or why it did not

    // The clock the file name is taken from (tests fix it).
    std::function<std::time_t()> horloge = [] { return std::time(nullptr); };

    ~ScreenshotScript() override;

    void awake() override;
    void onDisable() override;

    void faitScreenshot();
    void remet();

    // The panel's buttons: save the photo; save it and open the folder it went to.
    void clickScreenshot();
    void clickShare();

    void placeScreenshot();
    void replaceScreenshot();
    void saveScreenshot();
    void share(const std::filesystem::path& screenShotPath);

    // "Quillmoor 2026-12-25 14.03.07.png" for screenshotName "Quillmoor.png": local time, no ":".
    std::string fileName(std::time_t when) const;
    static std::filesystem::path saveFolder();  // <pictures>/Quillmoor; empty when there is none
    bool busy() const { return sequence_; }

private:
    platform::Routine textureScreenshot();
    platform::Routine attenteAndroid(std::filesystem::path screenshotPath);
    void finishWrite();
    void startSequence(bool thenShare);
    void showPhoto(std::shared_ptr<platform::RenderTexture> picture);
    void showMessage(const std::string& text, bool failed);
    platform::Routine hideMessageLater();
    void hideOverlaysForCapture(bool hide);

    struct PendingWrite;
    std::shared_ptr<PendingWrite> pending_;  // the file being written off the main thread
    std::uint64_t messageRoutine_ = 0;
    bool framed_ = false;     // the photo covers the screen's middle square
    bool sequence_ = false;   // framing and saving under way
    bool thenShare_ = false;  // open the folder once the file is there
    float restRotation_ = 0;
    platform::Vec3 restScale_{0.5f, 0.5f, 0};  // the scene's own placing of the photo on the panel
    std::vector<platform::Canvas*> hiddenCanvases_;
};
