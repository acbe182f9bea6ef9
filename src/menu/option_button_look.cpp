/*
 * Applies one toggle's picture and label, skipping whichever element is null.
 */
#include "menu/option_button_look.h"

#include "platform/ui.h"

void showOptionLook(platform::Image* button, platform::Text* text, const platform::Sprite& picture,
                    const std::string& label) {
    if (button) button->setSprite(picture);
    if (text) text->setText(label);
}
