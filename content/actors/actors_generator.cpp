/*
 * Paints the pictures of the listed characters and weapons as PNG files with pivot data, and two
 * contact sheets to look them over. generateActors runs one job per item in parallel; each job
 * paints its frames and cards, writes them and keeps small copies in a Thumbs of its own. Once the
 * jobs are done, writeSheets lays those copies out. Body and weapon frames are painted from the
 * same numbered swing poses on canvases of one size with one pivot, so a weapon frame fits over
 * the matching body frame.
 */
#include "actors/actors_generator.h"

#include <memory>
#include <vector>

#include "actors/cards.h"
#include "actors/character_painter.h"
#include "actors/swing_rig.h"
#include "actors/weapon_painter.h"
#include "common/contact_sheet.h"
#include "common/hash_random.h"
#include "common/parallel.h"
#include "common/png_writer.h"
#include "common/sprite_meta.h"

namespace content::actors {

namespace {
namespace fs = std::filesystem;

// Pictures kept, shrunk, for the review sheets once every item is written.
struct Thumbs {
    // In the order the sheet shows them. The sheet cells only borrow these pictures, so they must
    // live until the sheet is written.
    std::vector<std::unique_ptr<Canvas>> images;
};

// Given in pixels of the full frame, so it holds only for pictures of kFrameWidth by kFrameHeight.
SpriteInfo feetPivot() { return SpriteMeta::pivotAtPixel(kFeet.x, kFeet.y, kFrameWidth, kFrameHeight); }

// Adding 0.5 rounds the size to the nearest pixel: 420 by 400 at 0.45 becomes 189 by 180.
std::unique_ptr<Canvas> thumbnail(const Canvas& source, double scale) {
    auto t = std::make_unique<Canvas>(static_cast<int>(source.width() * scale + 0.5),
                                      static_cast<int>(source.height() * scale + 0.5));
    t->paint(source, 0, 0, scale);
    return t;
}

Canvas stacked(const Canvas& back, const Canvas& front) {
    Canvas out(back.width(), back.height());
    out.paint(back, 0, 0);
    out.paint(front, 0, 0);
    return out;
}

// The background gets a hash of the item's name, not its place in the list, so reordering the
// items does not change that input. The review copy joins the carte1 face with its carteFond1
// background.
void writeCards(const fs::path& folder, const Canvas& figure, const Colour& colour, bool standing, const std::string& name,
                Thumbs& thumbs) {
    Canvas owned = cardFace(figure, false, standing);
    Canvas owndBack = cardBackground(colour, false, hashName(name));
    writePng(cardFace(figure, true, standing), folder / "carte0.png");
    writePng(owned, folder / "carte1.png");
    writePng(cardBackground(colour, true, hashName(name)), folder / "carteFond0.png");
    writePng(owndBack, folder / "carteFond1.png");
    writePng(offerPicture(figure, colour, standing), folder / "carte2.png");
    thumbs.images.push_back(thumbnail(stacked(owndBack, owned), 0.6));
}

// The swing region of an avatar-sized canvas, for the review sheets.
std::unique_ptr<Canvas> swingThumb(const Canvas& frame) {
    Canvas crop(420, 400);
    // The negative offset moves the frame left and up, so the crop shows x from 150 to 570 and y
    // from 200 to 600.
    crop.paint(frame, -150, -200);
    return thumbnail(crop, 0.45);
}

void generateCharacter(const fs::path& root, const CharacterLook& look, const WeaponShape& sheetWeapon, Thumbs& thumbs) {
    fs::path folder = root / "Avatars" / look.name;
    fs::path frames = folder / "Avatar";
    Canvas reviewSwing(kFrameWidth, kFrameHeight);
    for (int n = 0; n < 16; ++n) {
        Canvas c(kFrameWidth, kFrameHeight);
        paintCharacter(c.cr(), look, swingBodyPose(n));
        writePng(c, frames / (avatarFrameName(n) + ".png"));
        // Frame 1 stands for the swing on the sheet. The weapon goes on first so that the body
        // covers it; the written frame has no weapon.
        if (n == 1) {
            SwingPose s = swingFrame(n);
            paintWeapon(reviewSwing.cr(), sheetWeapon, gripPoint(s), s.weaponAngle);
            reviewSwing.paint(c, 0, 0);
        }
    }
    Canvas oops(kFrameWidth, kFrameHeight);
    paintCharacter(oops.cr(), look, oopsPose());
    writePng(oops, frames / "020.png");
    Canvas caught(kFrameWidth, kFrameHeight);
    paintCharacter(caught.cr(), look, caughtPose());
    writePng(caught, frames / "030.png");
    Canvas overlay(kFrameWidth, kFrameHeight);
    // The same pose as 030 with only the front layer, so it lines up when laid over that picture.
    paintCharacter(overlay.cr(), look, caughtPose(), Layers::frontOverlay);
    writePng(overlay, frames / "031.png");
    SpriteMeta(feetPivot()).write(frames);

    // Swing, oops, then the card added by writeCards: the order named in the sheet's title.
    thumbs.images.push_back(swingThumb(reviewSwing));
    thumbs.images.push_back(swingThumb(oops));
    writeCards(folder, characterFigure(look), cardColour(look), true, look.name, thumbs);
}

// The weapon lying loose after the match is lost: its own canvas, pivot at its middle so it
// spins about itself when thrown.
Canvas looseWeapon(const WeaponShape& weapon) { return weaponFigure(weapon, -8); }

void generateWeapon(const fs::path& root, const WeaponShape& weapon, const CharacterLook& sheetCharacter, Thumbs& thumbs) {
    fs::path folder = root / "Weapons" / weapon.name;
    fs::path arme = folder / "arme";
    Canvas reviewSwing(kFrameWidth, kFrameHeight);
    paintTrail(reviewSwing.cr(), weapon, true, 0.0, 0.95);
    for (int k = 1; k <= 16; ++k) {
        // Weapon files count from 1 and poses from 0, so file 002 belongs to body frame 01. That
        // is also the pair used for the review picture, with the trail at the back and the body in
        // front.
        SwingPose s = swingFrame(k - 1);
        Canvas c(kFrameWidth, kFrameHeight);
        paintWeapon(c.cr(), weapon, gripPoint(s), s.weaponAngle);
        writePng(c, arme / (weaponFrameName(k) + ".png"));
        if (k == 2) {
            reviewSwing.paint(c, 0, 0);
            paintCharacter(reviewSwing.cr(), sheetCharacter, swingBodyPose(k - 1));
        }
    }
    writePng(looseWeapon(weapon), arme / "game over.png");
    SpriteMeta armeMeta(feetPivot());
    // The loose weapon is not placed on the full frame, so the feet pivot would not suit it; this
    // entry replaces it for that one picture.
    armeMeta.set("game over", SpriteInfo{});
    armeMeta.write(arme);

    // Trails: "01" and "02" are the front and back halves of swing B, "03" the whole of swing A.
    fs::path halo = folder / "halo";
    struct Trail {
        const char* name;
        bool swingA;
        double u0, u1;
    };
    // The first half ends at 0.52 and the second begins at 0.48, so they overlap and leave no gap
    // between them.
    for (const Trail& t : {Trail{"01", false, 0.0, 0.52}, Trail{"02", false, 0.48, 0.97}, Trail{"03", true, 0.0, 0.97}}) {
        Canvas c(kFrameWidth, kFrameHeight);
        paintTrail(c.cr(), weapon, t.swingA, t.u0, t.u1);
        writePng(c, halo / (std::string(t.name) + ".png"));
    }
    SpriteMeta(feetPivot()).write(halo);

    thumbs.images.push_back(swingThumb(reviewSwing));
    writeCards(folder, weaponFigure(weapon), cardColour(weapon), false, weapon.name, thumbs);
}

// Both vectors must follow the order and length of characterLooks and weaponShapes, as they are
// read by the same index.
void writeSheets(const fs::path& root, const std::vector<Thumbs>& characters, const std::vector<Thumbs>& weapons) {
    std::vector<SheetCell> cells;
    const auto& looks = characterLooks();
    for (size_t i = 0; i < looks.size(); ++i) {
        SheetCell cell{std::to_string(i) + " " + looks[i].name, {}};
        for (const auto& img : characters[i].images) cell.images.push_back(img.get());
        cells.push_back(std::move(cell));
    }
    writeContactSheet(root / "contact-sheet-characters.png", "Characters (swing, oops, card)", cells,
                      SheetLayout{6, 560, 230, 26, 64});
    cells.clear();
    const auto& shapes = weaponShapes();
    for (size_t i = 0; i < shapes.size(); ++i) {
        SheetCell cell{std::to_string(i) + " " + shapes[i].name, {}};
        for (const auto& img : weapons[i].images) cell.images.push_back(img.get());
        cells.push_back(std::move(cell));
    }
    writeContactSheet(root / "contact-sheet-weapons.png", "Weapons (swing, card)", cells, SheetLayout{8, 380, 230, 26, 64});
}
}  // namespace

// Not padded to a fixed width: 9 gives "09" and 10 gives "010".
std::string avatarFrameName(int n) { return "0" + std::to_string(n); }

// Three digits for 1 to 99: 9 gives "009" and 16 gives "016".
std::string weaponFrameName(int k) { return (k <= 9 ? "00" : "0") + std::to_string(k); }

void generateActors(const fs::path& root) {
    const auto& looks = characterLooks();
    const auto& shapes = weaponShapes();
    // Sized before the jobs start, so each fills its own element without a lock.
    std::vector<Thumbs> characterThumbs(looks.size()), weaponThumbs(shapes.size());
    // One job per item: every job writes only its own folder, so the order threads take them in
    // changes nothing in the output.
    parallelFor(looks.size() + shapes.size(), [&](size_t i) {
        // Characters come first: with 10 looks, job 12 is weapon 2. Both lists need at least one
        // entry, as the first of each poses for the other's review pictures.
        if (i < looks.size())
            generateCharacter(root, looks[i], shapes[0], characterThumbs[i]);
        else
            generateWeapon(root, shapes[i - looks.size()], looks[0], weaponThumbs[i - looks.size()]);
    });
    writeSheets(root, characterThumbs, weaponThumbs);
}

}  // namespace content::actors
