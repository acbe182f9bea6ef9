// The shop's controller: it knows which card is selected and which carousel page is in front, and
// turns clicks on cards and on the buy buttons into changes of the game-wide state. The back
// button, the device's back key and the play button leave toward the game scene.
#pragma once

#include "platform/engine.h"

namespace platform {
class Image;
class Text;
}  // namespace platform

class BandeauInfosScript;
class ButtonsBuyScript;
class CameraShakeScreenScript;
class CarouselScript;
class CharacterPreviewScript;
class NeedCoinsScript;
class StagePreviewScript;
class ValidationScript;
class VideoMoinsScript;
class WeaponPreviewScript;

class MenuControl : public platform::Behaviour {
public:
    static MenuControl* instance;
    static constexpr const char* kDumpSection = "MenuControl";

    platform::Image* bandeau = nullptr;
    platform::Text* textBandeau = nullptr;
    ButtonsBuyScript* buttonsBuyScript = nullptr;
    CharacterPreviewScript* characterPreviewScript = nullptr;
    WeaponPreviewScript* weaponPreviewScript = nullptr;
    StagePreviewScript* stagePreviewScript = nullptr;
    int characterClicked = 0;
    int weapClicked = 0;
    int stageClicked = 0;
    BandeauInfosScript* bandeauInfosScript = nullptr;
    CarouselScript* carouselScript = nullptr;
    VideoMoinsScript* videoMoinsScript = nullptr;
    ValidationScript* validationScript = nullptr;
    CameraShakeScreenScript* cam = nullptr;
    NeedCoinsScript* needCoinsScript = nullptr;

    void awake() override;
    void start() override;
    void update() override;
    void onDestroy() override;

    // Bound to the scene's controls.
    void buttonAvatarClicked(int quel) { avatarClicked(quel, false); }
    void buttonWeaponClicked(int quelle) { weaponClicked(quelle, false); }
    void buttonBuyCoinsClicked();
    void buttonBuyVideosClicked();
    void clickQuit();
    void clickCoins();

    // For the carousel, the rewarded videos and the highlights.
    void gestionElements(int quellePage);
    void validationVideoCharacter(int quel);
    void validationVideoWeapon(int quelle);
    bool ouSelected(float ouX) const;
    int quelCharacterClicked() const { return characterClicked; }
    int quelleWeaponClicked() const { return weapClicked; }
    int quelStageClicked() const { return stageClicked; }

    void avatarClicked(int quel, bool autoClick);
    void avatarClickedAntiBug(int quel, bool autoClick);
    void weaponClicked(int quelle, bool autoClick);
    void weaponClickedAntiBug(int quelle, bool autoClick);
    void popUp();

private:
    int pageTraced = -1;
    bool cardClickAllowed();
    bool buyClickAllowed() const;
    void refresh(bool weapon, int index, bool autoClick);
    void keepSelectionOwned();
    void unrollBanner();
    void playClick() const;
    void notEnoughCoins();
    void traceSelect(const char* kind, int index) const;
};
