// The controller of the game scene: the state of the match, the score and coins, the salvoes of
// walkers and their difficulty, the heads and coins they let loose, and the game's clock (time
// scale for pause and the two slow motions, physics step following it). Everything that happens
// in a match starts or ends through one of its operations.
#pragma once

#include <vector>

#include "platform/engine.h"

namespace platform {
class Text;
class Canvas;
}  // namespace platform

class BarreDiscoScript;
class CameraScript;
class CanvasTransitionScript;
class CharacterScript;
class FlecheScript;
class FondRalentiScript;
class GameCenterScript;
class GameOverScript;
class GestionSangScript;
class MultiplicateurScript;
class ScoreTextScript;
class ScreenshotScript;
class TextScpecialScript;

class GameControl : public platform::Behaviour {
public:
    static GameControl* instance;

    CameraScript* cameraScript = nullptr;
    int score = 0;
    platform::Text* textScore = nullptr;
    ScoreTextScript* scoreTextScript = nullptr;
    int gameState = 0;  // 0 start screen, 1 playing, 2 innocent struck, 3 paused, 10 lost
    int niveau = 0;     // salvoes launched while playing
    bool fille = false;
    platform::GameObject* canvasIntro = nullptr;
    platform::GameObject* canvasJeu = nullptr;
    platform::GameObject* canvasGameOver = nullptr;
    platform::GameObject* canvasPause = nullptr;
    platform::Canvas* canvasCoins = nullptr;
    CanvasTransitionScript* canvasTransitionScript = nullptr;
    static constexpr std::size_t kLaunchesRecorded = 8192;  // room reserved in zomb, head and coin
    std::vector<platform::GameObject*> zomb;
    float vitesseZombie = 0.4784f;  // world units per second
    float distanceDepartZombie = 0;
    int tailleSalve = 0;
    int quelZomb = 0;
    bool gros = false;
    bool rapide = false;
    int layerOrder = 0;
    CharacterScript* characterScript = nullptr;
    MultiplicateurScript* multiplicateurScript = nullptr;
    TextScpecialScript* textScpecialScript = nullptr;
    std::vector<platform::GameObject*> head;
    int cerveauCount = 3;
    float vitesseMoteur = 1;
    bool ralentiCerveau = false;
    bool ralentiMort = false;
    int tempsRalentiMort = 0;
    FondRalentiScript* fondRalentiScript = nullptr;
    BarreDiscoScript* barreDiscoScript = nullptr;
    GestionSangScript* gestionSangScript = nullptr;
    std::vector<platform::GameObject*> coin;
    int coinsCount = 1;
    int coinsPartie = 0;
    ScreenshotScript* screenshotScript = nullptr;
    GameCenterScript* gameCenterScript = nullptr;
    GameOverScript* gameOverScript = nullptr;
    FlecheScript* flecheScript = nullptr;
    bool adsReady = false;

    void awake() override;
    void start() override;
    void update() override;
    void fixedUpdate() override;
    void lateUpdate() override;
    void onDestroy() override;
    void onApplicationPause(bool paused) override;

    // Called by the walkers, heads and other Parts.
    void lancementSalve(bool disco);
    void departTete(int typeZomb, int salve, float posX, float posY, bool disco, bool cerveau);
    void departSalveGrosZombie(bool disco);
    void death(float speed, int type, float posX, float posY);
    void panierMarque(bool disco, int type);
    void panierRate();
    void finCerveau();
    void activeCoinsSavior();
    void Hit();

    int getScore() const { return score; }
    int getCoinsPartie() const { return coinsPartie; }
    int getMulti() const;
    float levelDisco() const;
    int energieDisco() const;
    void resetCoinsPartie();

    // Buttons of the scene.
    void clickPause();
    void clickButtonOptions();
    void clickButtonStats();
    void clickButtonMenu();
    void clickButtonStatsGameOver();
    void clickOptionsGameOver();
    void clickButtonMenuGameOver();

    void lancementPartie();
    void lancementPartieLevelUp();
    void gestionPause();

    // Every field by its own name, for --dump-state.
    nlohmann::ordered_json dumpState() const;

private:
    void startUp();
    void restore();
    void showPlayOverlay(bool levelUp);
    void departZombie(bool premierZombie);
    void oops(float posX);
    void ralentiDeMort();
    void deathFlash();
    void restartFleche();
    void handleTaps();
    void handleBackKey();
    void releaseNextWalker();
    void recoverTimeScale();
    void checkStageChange();
    void setGameState(int state);
    void setTimeScale(float scale);  // also the physics step: scale ÷ 60
    void startScreenButton(const char* command);
    void gameOverButton(const char* command);
    bool splashDone() const;
    bool tapsAccepted() const;

    float sceneStartTime_ = 0;
    int tracedState_ = 0;
};
