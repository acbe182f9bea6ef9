// The strip of card pages that the player drags with one finger. A quick flick turns one page, a
// slow drag turns a page once the strip passed half a page, and on release the strip glides to the
// page's rest position. Past the first and the last page it follows the finger only a third of
// the way. Touches count only when they begin on the "TouchZone" collider; a touch that moves more
// than 0.02 is a drag, not a click on a card. A row of dots shows the page in front. The arrow keys
// turn the page from the end of a row of cards, and the focus comes onto the new page's row.
#pragma once

#include <vector>

#include "platform/engine.h"
#include "platform/spatial_navigation.h"

class CarouselScript : public platform::Behaviour {
public:
    static constexpr const char* kTouchZone = "TouchZone";
    static constexpr float kClickSlop = 0.02f;
    static constexpr int kFlickThreshold = 50;       // speed × 100, touch
    static constexpr int kMouseFlickThreshold = 40;  // speed × 100, mouse (editor)

    platform::GameObject* baseCarousel = nullptr;  // the strip holding every page
    float scale = 1;
    int id = 0;
    float clickX = 0;
    float posXclick = 0;
    bool peutBouger = false;
    float vitesse = 0;
    float baseRecale = 0;
    float pageCount = 12;
    float pageSpace = 1;
    int quellePage = 0;
    int pageBouge = -1;
    bool peutChangerPage = false;
    float startTime = 0;
    bool peutClickCarte = false;
    bool recalEnCours = false;
    bool dotsInit = false;
    std::vector<platform::GameObject*> dot;

    // The carousel's screen-fit factor: 1 on a 4:3 portrait screen, larger on taller ones.
    static float screenFit();

    void awake() override;
    void start() override;
    void update() override;
    void onApplicationPause(bool paused) override;

    float getScale() const { return scale; }
    void gestionMouvement(float touchX);
    void swip();
    void changePage(bool up);
    // Left or right from the end of a row: the page before or after, when there is one; false
    // otherwise (the focus then goes on to the rest of the screen).
    bool tournePageVers(platform::Direction direction);
    void recale();
    bool isRecal() const { return recalEnCours; }
    bool getPeutClickCarte();
    void setPeutClickCarte(bool peut) { peutClickCarte = peut; }
    bool ouSelected(float oux) const;
    void initDots();
    void couleurDots();
    void nouvellePageOk();

    // Whether a release at `speed` (world units per second) is a flick.
    static bool isFlick(float speed, int threshold);

    // The phases of the dragging touch, as the per-frame input handling calls them.
    void touchBegan(float worldX, int fingerId);
    void touchEnded(float worldX, int threshold);

private:
    void handleTouches();
    void handleMouse();
    bool beginsOnTouchZone(platform::Vec2 screen) const;
    float worldX(platform::Vec2 screen) const;
    float lastPageX() const;
    void placeStrip(float x);
    void suitFocus();

    platform::GameObject* focusArrivee_ = nullptr;  // the card the focus goes to once it is on screen
};
