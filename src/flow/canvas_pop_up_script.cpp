/*
 * Shows one shared pop-up panel in several guises and carries out what its two buttons mean.
 * Active() stores the kind, shows the panel and dresses it from a constant table. The click
 * handlers later read that stored kind to decide what to do, so it must match what is on screen.
 * The object outlives scene loads, and closing hides only the panel, leaving the instance ready
 * for the next call.
 */
#include "flow/canvas_pop_up_script.h"

#include "audio/sounds_control.h"
#include "platform/settings.h"
#include "platform/ui.h"
#include "platform/web.h"
#include "state/variables.h"

CanvasPopUpScript* CanvasPopUpScript::instance = nullptr;

namespace {

using platform::Color;

// Maps 0–255 channels to 0–1 at full opacity: 255 becomes 1 and 225 about 0.88.
constexpr Color rgb(int r, int g, int b) { return {r / 255.0f, g / 255.0f, b / 255.0f, 1}; }

struct Kind {
    const char* name;
    const char* message;
    const char* left;
    const char* right;
    Color card;  // the card and the message
    Color leftButton;
    Color rightButton;
};

constexpr Kind kTerms{"TERMS",
                      "Quillmoor is free to play.\nTo play it, please read and accept our terms of use and "
                      "our privacy policy.",
                      "Terms of Services", "OK", rgb(255, 0, 0), rgb(255, 0, 0), rgb(235, 238, 238)};
constexpr Kind kRate{"RATE", "If you like the game, please consider to rate it !", "Later", "Rate",
                     rgb(255, 225, 0), rgb(255, 0, 0), rgb(255, 225, 0)};
// Active() hides the left button for this kind, so its left caption and left colour are never
// applied.
constexpr Kind kInternet{"INTERNET", "Please check your internet connection", "", "OK", rgb(255, 255, 255),
                         rgb(255, 255, 255), rgb(255, 255, 255)};

void tint(platform::Image* image, Color c) {
    if (image) image->setColor(c);
}

void setText(platform::Text* text, const std::string& value) {
    if (text) text->setText(value);
}

void setActive(platform::GameObject* object, bool active) {
    if (object) object->setActive(active);
}

void clickSound() {
    if (SoundsControl::instance) SoundsControl::instance->playClickSound();
}

}  // namespace

void CanvasPopUpScript::awake() {
    if (instance && instance != this) {
        engine().destroy(gameObject());
        return;
    }
    instance = this;
    engine().dontDestroyOnLoad(gameObject());
    // With no panel assigned, the first child serves as the panel.
    if (!popUp && gameObject().childCount() > 0) popUp = gameObject().child(0);
}

void CanvasPopUpScript::onDestroy() {
    if (instance == this) instance = nullptr;
}

void CanvasPopUpScript::Active(const std::string& popupType) {
    // Stored even for a kind the table doesn't know; the right button then only closes the panel
    // and the left only clicks.
    type = popupType;
    if (popUp) popUp->setActive(true);
    platform::Trace::event("popup", {{"type", popupType}});
    for (const Kind* kind : {&kTerms, &kRate}) {
        if (popupType != kind->name) continue;
        tint(imageCarteFond, kind->card);
        tint(imageButtonLeft, kind->leftButton);
        tint(imageButtonRight, kind->rightButton);
        if (textDescription) textDescription->setColor(kind->card);
        dress(kind->message, kind->left, kind->right);
        setActive(buttonLeft, true);
        setActive(buttonRight, true);
        return;
    }
    if (popupType == kInternet.name) {
        tint(imageCarteFond, kInternet.card);
        tint(imageButtonRight, kInternet.rightButton);
        if (textDescription) textDescription->setColor(kInternet.card);
        setText(textDescription, kInternet.message);
        setText(textRight, kInternet.right);
        setActive(buttonLeft, false);
        setActive(buttonRight, true);
    }
    // Any other kind: the panel shows what it showed before.
}

void CanvasPopUpScript::dress(const std::string& message, const std::string& left, const std::string& right) {
    setText(textDescription, message);
    setText(textLeft, left);
    setText(textRight, right);
}

void CanvasPopUpScript::ClickButtonLeft() {
    clickSound();
    // The terms stay open behind the web page, as only the right button accepts them; "Later"
    // closes the rating panel and stores nothing.
    if (type == kTerms.name) platform::Web::openUrl(platform::Settings::get("privacyPolicyUrl"));
    else if (type == kRate.name) hide();
}

// "Rate" stores the choice before the store page opens, so the invitation never comes back.
void CanvasPopUpScript::ClickButtonRight() {
    clickSound();
    if (type == kTerms.name) {
        if (Variables::instance) Variables::instance->setGDPRconsent(true);
    } else if (type == kRate.name) {
        if (Variables::instance) Variables::instance->setJeuNote();
        platform::Web::openUrl(platform::Settings::get("storeUrl"));
    }
    // Reached for every kind, so the internet notice, which has no action of its own, simply
    // closes.
    hide();
}

void CanvasPopUpScript::hide() { setActive(popUp, false); }

// Without a panel this is false, even after Active() was called.
bool CanvasPopUpScript::isOpen() const { return popUp && popUp->activeSelf(); }
