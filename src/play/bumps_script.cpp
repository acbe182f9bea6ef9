/*
 * Checks the upgrade's level on waking and at each update, and changes the image only when the
 * wanted picture differs from the one shown.
 */
#include "play/bumps_script.h"

#include "platform/ui.h"
#include "state/variables.h"

void BumpsScript::awake() {
    if (!image) image = gameObject().getComponent<platform::Image>();
    spriteSheet = play::loadSheet("Bumps/");
    showIfChanged();
}

void BumpsScript::update() { showIfChanged(); }

std::string BumpsScript::wantedName() const {
    if (!Variables::instance) return {};
    return std::to_string(Variables::instance->getStatLevel(quelleStat) - 1);
}

void BumpsScript::showIfChanged() {
    if (!image) return;
    const std::string name = wantedName();
    // The sprite's own name records what is shown, so an unchanged level ends here without a sheet
    // lookup.
    if (name.empty() || name == image->sprite().name()) return;
    const auto it = spriteSheet.find(name);
    if (it == spriteSheet.end()) {
        platform::logWarningOnce("BumpsScript: no level picture \"Bumps/" + name + "\" for " + quelleStat);
        return;
    }
    image->setSprite(it->second);
}
