/*
 * Switches the children rather than the page object itself, so update keeps running and can show
 * them again.
 */
#include "menu/page_script.h"

void PageScript::update() {
    const float x = transform().position().x;
    const bool near = x > -1 && x < 1;
    if (near != visible) showChildren(near);
}

void PageScript::showChildren(bool show) {
    for (std::size_t i = 0; i < gameObject().childCount(); ++i) gameObject().child(i)->setActive(show);
    visible = show;
}
