/*
 * Moves a strip of pages under a finger or the mouse, decides which page is in front and glides
 * the strip onto it. An update reads the input first: touchBegan, gestionMouvement and touchEnded
 * carry one drag, and peutBouger is true while it runs. With no drag running, recale pulls the
 * strip toward baseRecale times scale. quellePage and baseRecale must change together, since one
 * is the page's index and the other its rest position before scaling. The glide also passes a new
 * page on to MenuControl and the dots.
 */
#include "menu/carousel_script.h"

#include <algorithm>
#include <cmath>

#include "flow/canvas_wait_script.h"
#include "menu/menu_control.h"
#include "platform/input.h"
#include "platform/keyboard_focus.h"
#include "platform/ui.h"
#include "platform/physics.h"
#include "platform/render.h"
#include "platform/time.h"
#include "play/object_pooler.h"
#include "state/variables.h"

namespace {
constexpr float kRestTolerance = 0.001f;
constexpr float kGlideRate = 10;  // fraction of the remaining distance per second
constexpr float kDamping = 3;
constexpr float kDotGap = 0.01f;
}  // namespace

float CarouselScript::screenFit() {
    const float w = static_cast<float>(platform::Screen::width());
    const float h = static_cast<float>(platform::Screen::height());
    // A 1080 by 1920 screen gives (1.778 - 1.333) / 2 + 1, about 1.22; a screen squatter than 4:3
    // falls below 1.
    return (h / w - 1.3333334f) * 0.5f / 0.99999988f + 1;
}

void CarouselScript::awake() { scale = screenFit(); }

void CarouselScript::start() {
    transform().setLocalScale({scale, scale, 1});
    quellePage = Variables::instance ? Variables::instance->quellePage : 0;
    // A stored page outside the strip goes to the nearest end: with twelve pages, 15 becomes 11.
    quellePage = std::clamp(quellePage, 0, static_cast<int>(pageCount) - 1);
    // Kept unscaled, and multiplied by scale where it is compared with the strip: page 3 has -3
    // here and rests at -3.6 when scale is 1.2.
    baseRecale = -pageSpace * static_cast<float>(quellePage);
    placeStrip(-pageSpace * scale * static_cast<float>(quellePage));
    if (MenuControl::instance) MenuControl::instance->gestionElements(quellePage);
}

void CarouselScript::placeStrip(float x) {
    if (baseCarousel) baseCarousel->transform().setPosition({x, transform().position().y, 0});
}

float CarouselScript::lastPageX() const { return -pageSpace * scale * (pageCount - 1); }

void CarouselScript::update() {
    if (!dotsInit) initDots();
    if (Variables::instance && Variables::instance->editor) handleMouse();
    else handleTouches();
    // On a release, touchEnded has just cleared peutBouger, so the glide begins in the same frame.
    if (!peutBouger) recale();
    // Must follow recale: it reads recalEnCours, and a page turn asked for since the last update
    // would otherwise look like a finished glide and lose its focus target.
    suitFocus();
}

bool CarouselScript::tournePageVers(platform::Direction direction) {
    const bool right = direction == platform::Direction::Right;
    if ((!right && direction != platform::Direction::Left) || !baseCarousel) return false;
    const int page = quellePage + (right ? 1 : -1);
    // The strip's real child count is checked as well as pageCount, because the page is fetched
    // with child(page) below.
    if (page < 0 || page >= static_cast<int>(pageCount) || page >= static_cast<int>(baseCarousel->childCount()))
        return false;
    const platform::Button* from = platform::KeyboardFocus::current();
    const float row = from ? from->transform().localPosition().y : 0;
    // Changes the page index and the rest position; the strip itself moves later, in recale.
    changePage(right);
    // The new page's card in the row nearest the one left, at the side the page comes in from.
    focusArrivee_ = nullptr;
    for (platform::GameObject* card : baseCarousel->child(static_cast<std::size_t>(page))->children()) {
        if (!card->getComponent<platform::Button>()) continue;
        if (!focusArrivee_) {
            focusArrivee_ = card;
            continue;
        }
        const auto a = card->transform().localPosition(), b = focusArrivee_->transform().localPosition();
        const float rowA = std::abs(a.y - row), rowB = std::abs(b.y - row);
        // Rows less than 0.0001 apart count as level, and the side then decides. Leaving a row at
        // height 0.1 to the right, a card at 0.1 beats one at -0.2, and of two cards at x -0.2 and
        // 0.2 the left one wins.
        if (rowA < rowB - 1e-4f || (std::abs(rowA - rowB) <= 1e-4f && (right ? a.x < b.x : a.x > b.x)))
            focusArrivee_ = card;
    }
    return true;
}

// The focus follows the page turn onto its card as soon as the card can be pressed; a pointer
// press, or a glide over without it, lets it go.
void CarouselScript::suitFocus() {
    if (!focusArrivee_) return;
    if (platform::Input::getMouseButtonDown(0)) {
        focusArrivee_ = nullptr;
        return;
    }
    auto* button = focusArrivee_->getComponent<platform::Button>();
    const auto reachable = platform::KeyboardFocus::reachableButtons();
    if (button && std::find(reachable.begin(), reachable.end(), button) != reachable.end()) {
        platform::KeyboardFocus::set(button);
        focusArrivee_ = nullptr;
    } else if (!recalEnCours) {
        focusArrivee_ = nullptr;
    }
}

float CarouselScript::worldX(platform::Vec2 screen) const {
    if (const auto* camera = platform::Camera::main()) return camera->screenToWorldPoint({screen.x, screen.y, 0}).x;
    // With no main camera the screen counts as one unit wide, centred on 0: pixel 270 of 1080
    // becomes -0.25.
    return screen.x / static_cast<float>(platform::Screen::width()) - 0.5f;
}

bool CarouselScript::beginsOnTouchZone(platform::Vec2 screen) const {
    const auto* camera = platform::Camera::main();
    if (!camera) return false;
    const auto world = camera->screenToWorldPoint({screen.x, screen.y, 0});
    const auto* hit = platform::Physics2D::overlapPoint({world.x, world.y});
    return hit && hit->name() == kTouchZone;
}

// Records where the finger and the strip were. Later moves are measured from this pair, not added
// up frame by frame, so rounding does not build up during a drag.
void CarouselScript::touchBegan(float x, int fingerId) {
    peutBouger = true;
    id = fingerId;
    clickX = x;
    posXclick = baseCarousel ? baseCarousel->transform().position().x : 0;
    startTime = platform::Time::time();
    peutChangerPage = true;
    peutClickCarte = true;
}

void CarouselScript::touchEnded(float x, int threshold) {
    peutBouger = false;
    // Averaged over the whole touch, so holding still before the release lowers it. Positive means
    // the finger went left, toward the next page: from 0.2 to 0.05 in 0.25 seconds gives 0.6.
    vitesse = (clickX - x) / (platform::Time::time() - startTime);
    if (isFlick(vitesse, threshold)) swip();
    // Cleared after swip, which turns no page once this is false.
    peutChangerPage = false;
}

bool CarouselScript::isFlick(float speed, int threshold) {
    const float hundredths = speed * 100;
    if (std::isnan(hundredths)) return false;  // no time and no travel
    // Travel in no measured time counts as a flick. Infinity and NaN must both be caught before
    // the cast below, which is undefined for them.
    if (std::isinf(hundredths)) return true;
    // Dropping the fraction makes the limit a whole hundredth: at a threshold of 50, a speed of
    // 0.505 becomes 50 and is no flick, while 0.515 becomes 51 and is one.
    const auto truncated = static_cast<long>(std::trunc(hundredths));
    return truncated > threshold || truncated < -threshold;
}

// The first touch drives the strip. A touch that the system takes away (focus lost) or that
// disappears without a release ends the drag with no flick, so the strip glides onto a page.
void CarouselScript::handleTouches() {
    const auto& touches = platform::Input::touches();
    const bool waitShown = CanvasWaitScript::instance && CanvasWaitScript::instance->button &&
                           CanvasWaitScript::instance->button->activeInHierarchy();
    if (touches.size() == 1 && touches[0].phase == platform::TouchPhase::Began && !waitShown) {
        if (beginsOnTouchZone(touches[0].position)) touchBegan(worldX(touches[0].position), touches[0].fingerId);
        return;
    }
    if (!peutBouger) return;
    // Looked up by finger id, so a second finger on the screen does not take over the strip.
    const auto mine = std::find_if(touches.begin(), touches.end(), [this](const auto& t) { return t.fingerId == id; });
    if (mine == touches.end()) {
        peutBouger = false;
        peutChangerPage = false;
        return;
    }
    switch (mine->phase) {
        case platform::TouchPhase::Moved:
        case platform::TouchPhase::Stationary:
            gestionMouvement(worldX(mine->position));
            break;
        case platform::TouchPhase::Ended:
            touchEnded(worldX(mine->position), kFlickThreshold);
            break;
        case platform::TouchPhase::Canceled:
            peutBouger = false;
            peutChangerPage = false;
            break;
        case platform::TouchPhase::Began:
            break;
    }
}

// Development: the left mouse button in place of the finger.
void CarouselScript::handleMouse() {
    const auto mouse = platform::Input::mousePosition();
    if (platform::Input::getMouseButtonDown(0)) {
        if (beginsOnTouchZone(mouse)) touchBegan(worldX(mouse), 0);
    } else if (peutBouger && platform::Input::getMouseButtonUp(0)) {
        touchEnded(worldX(mouse), kMouseFlickThreshold);
    } else if (peutBouger && platform::Input::getMouseButton(0)) {
        gestionMouvement(worldX(mouse));
    }
}

void CarouselScript::gestionMouvement(float touchX) {
    // With the strip at -1, a press at 0.3 and the finger now at 0.1, the free position is -1.2
    // and the damped one about -1.07.
    const float free = posXclick - (clickX - touchX);
    const float damped = posXclick - (clickX - touchX) / kDamping;
    // On page 0 at rest, a pull of 0.3 to the right gives a damped x of 0.1; that is above 0, so
    // the strip moves 0.1.
    const bool first = quellePage == 0 && damped > 0;
    const bool last = quellePage == static_cast<int>(pageCount) - 1 &&
                      damped < -pageSpace * scale * static_cast<float>(quellePage);
    placeStrip(first || last ? damped : free);

    const float x = baseCarousel ? baseCarousel->transform().position().x : 0;
    // Between the two ends, crossing half a page has a neighbour to turn to; this keeps quellePage
    // from 0 to pageCount - 1.
    if (x < 0 && x > lastPageX()) {
        // With scale 1.2 and page spacing 1, page 2 rests at -2.4: the next page takes over below
        // -3.0, the previous one above -1.8.
        if (x < baseRecale * scale - 0.5f * scale * pageSpace) {
            ++quellePage;
            baseRecale -= pageSpace;
            // A page turned by dragging uses up the flick, so a fast release does not turn a
            // second one.
            peutChangerPage = false;
        } else if (x > baseRecale * scale + 0.5f * scale * pageSpace) {
            --quellePage;
            baseRecale += pageSpace;
            peutChangerPage = false;
        }
    }
    // Bringing the finger back to its start does not restore the click.
    if (std::abs(touchX - clickX) > kClickSlop) peutClickCarte = false;
}

void CarouselScript::swip() {
    if (!peutChangerPage) return;
    if (vitesse > 0 && quellePage + 1 < static_cast<int>(pageCount)) changePage(true);
    else if (vitesse < 0 && quellePage - 1 >= 0) changePage(false);
}

// Checks no bounds, so callers must: swip and tournePageVers both make sure the page exists first.
void CarouselScript::changePage(bool up) {
    quellePage += up ? 1 : -1;
    baseRecale += up ? -pageSpace : pageSpace;
    peutChangerPage = false;
}

void CarouselScript::recale() {
    if (!baseCarousel) return;
    const float target = baseRecale * scale;
    const auto p = baseCarousel->transform().position();
    if (std::abs(p.x - target) > kRestTolerance) {
        // At 0.016 seconds a frame, a step covers 16 percent of what remains. The clamp makes a
        // frame longer than 0.1 seconds land on the target instead of passing it.
        const float fraction = std::clamp(platform::Time::deltaTime() * kGlideRate, 0.0f, 1.0f);
        baseCarousel->transform().setPosition({p.x + (target - p.x) * fraction, p.y, p.z});
        // Called from the glide, not from the drag, so a page crossed under the finger reaches
        // MenuControl after the finger lets go.
        nouvellePageOk();
        // MenuControl reads this through isRecal and refuses buy clicks meanwhile.
        recalEnCours = true;
    } else {
        recalEnCours = false;
    }
}

bool CarouselScript::getPeutClickCarte() {
    if (!peutClickCarte) return false;
    // Judged by where the press began, not by where it ended.
    if (ouSelected(clickX)) {
        peutClickCarte = false;
        return false;
    }
    return true;
}

bool CarouselScript::ouSelected(float oux) const { return oux < -0.3f * scale || oux > 0.3f * scale; }

void CarouselScript::nouvellePageOk() {
    if (quellePage == pageBouge) return;
    pageBouge = quellePage;
    if (MenuControl::instance) MenuControl::instance->gestionElements(quellePage);
    couleurDots();
}

void CarouselScript::initDots() {
    // Set before the checks, so a missing pool or strip is not tried again on the next update.
    dotsInit = true;
    auto* pool = ObjectPooler::instance;
    if (!pool || !baseCarousel) return;
    const float y = baseCarousel->transform().position().y - pageSpace * 0.5f * scale + 0.005f;
    for (int i = 0; i < static_cast<int>(pageCount); ++i) {
        auto* d = pool->GetPooledObject("Dot");
        // When the pool runs out the row is left short; the dots already placed keep their places
        // in a full row.
        if (!d) break;
        dot.push_back(d);
        d->setActive(true);
        const auto* sprite = d->getComponent<platform::SpriteRenderer>();
        const float w = (sprite ? sprite->size().x : 0) + kDotGap;
        // Centres the row on x 0: with twelve dots and w at 0.05, the first stands at -0.275 and
        // the last at 0.275.
        d->transform().setPosition({static_cast<float>(i) * w - w * (pageCount - 1) * 0.5f, y, 0});
    }
    couleurDots();
}

void CarouselScript::couleurDots() {
    for (std::size_t i = 0; i < dot.size(); ++i)
        if (auto* sprite = dot[i]->getComponent<platform::SpriteRenderer>())
            sprite->setColor({1, 1, 1, static_cast<int>(i) == quellePage ? 0.65f : 0.25f});
}

// Back from the background: a drag the pause interrupted ends in a glide.
void CarouselScript::onApplicationPause(bool paused) {
    if (paused) return;
    peutBouger = false;
    recale();
}

