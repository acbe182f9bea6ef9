/*
 * Draws the shop's plates and card frame and saves them under Shop/. The table in pictures()
 * drives both the writing task and shopPictureNames(), so adding an entry there updates the two at
 * once.
 */
#include "world/shop_pictures.h"

#include <functional>

#include "common/drawing.h"
#include "world/picture_folder.h"

namespace world {
namespace {

using content::Colour;

struct ShopPicture {
    std::string name;
    int width, height;
    std::function<void(cairo_t*, double w, double h)> paint;
};

const Colour kPlate = Colour::hex(0xffffff);
const Colour kShade = Colour::hex(0xd8d8e0);
const Colour kGlow = Colour::hex(0xffd23d);

// The selected card's frame: a thick yellow band between two outlines, open in the middle.
void highlightFrame(cairo_t* cr, double w, double h) {
    const double band = 22, radius = 30;
    content::setColour(cr, content::kOutline);
    // Under the even-odd rule the inner path cuts a hole in the outer one. The dark ring covers 4
    // to 34 px from the edge and the yellow one 9 to 31, so 5 px of outline stay outside and 3 px
    // inside.
    content::pathRoundedRect(cr, 4, 4, w - 8, h - 8, radius);
    content::pathRoundedRect(cr, 4 + band + 8, 4 + band + 8, w - 2 * (band + 12), h - 2 * (band + 12), radius - band);
    cairo_set_fill_rule(cr, CAIRO_FILL_RULE_EVEN_ODD);
    cairo_fill(cr);
    content::setColour(cr, kGlow);
    content::pathRoundedRect(cr, 9, 9, w - 18, h - 18, radius - 4);
    content::pathRoundedRect(cr, 9 + band, 9 + band, w - 2 * (band + 9), h - 2 * (band + 9), radius - band);
    cairo_fill(cr);
    // Back to cairo's default, so that later fills on this context are not cut by the even-odd
    // rule.
    cairo_set_fill_rule(cr, CAIRO_FILL_RULE_WINDING);
}

// A white plate with a darker lower lip, so it keeps some depth once tinted.
void plate(cairo_t* cr, double w, double h, double radius) {
    content::roundedRect(cr, 8, 8, w - 16, h - 16, radius, content::flat(kShade, 8));
    // The white area leaves 6 px of shade at the top and sides but 12 px at the foot, which forms
    // the lip.
    content::roundedRect(cr, 14, 14, w - 28, h - 34, radius - 6, content::flat(kPlate, 0));
}

const std::vector<ShopPicture>& pictures() {
    static const std::vector<ShopPicture> list{
        {"infoBanner", 1000, 180, [](cairo_t* cr, double w, double h) { plate(cr, w, h, 48); }},
        {"previewFrame", 600, 1000, [](cairo_t* cr, double w, double h) { plate(cr, w, h, 40); }},
        {"cardHighlight", 300, 380, highlightFrame},
    };
    return list;
}

void writeShop(const std::filesystem::path& root) {
    PictureFolder out(root, "Shop");
    for (const ShopPicture& p : pictures()) {
        content::Canvas canvas(p.width, p.height);
        p.paint(canvas.cr(), p.width, p.height);
        out.save(p.name, canvas);
    }
    // No entry passes sprite info, so this writes no `_sprites.json` for now.
    out.finish();
}

}  // namespace

std::vector<std::string> shopPictureNames() {
    std::vector<std::string> names;
    for (const ShopPicture& p : pictures()) names.push_back(p.name);
    return names;
}

void addShopTasks(TaskRunner& runner, const std::filesystem::path& root) {
    runner.add("Shop", [=] { writeShop(root); });
}

}  // namespace world
