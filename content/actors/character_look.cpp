/*
 * Builds the whole cast once, on the first call of characterLooks, by joining tables on character
 * names. baseCast gives each plain look its colours, clothes and props, applyFigure adds build,
 * head, eyes, nose and pose, and edition then copies a completed plain look, recolours it and adds
 * finery from a third table. That order matters, because an edition inherits whatever its base
 * holds when it is copied. The names are the only link between the tables, and a failed lookup
 * throws std::logic_error instead of leaving defaults in place.
 */
#include "actors/character_look.h"

#include <functional>
#include <map>
#include <stdexcept>

namespace content::actors {

namespace {
// Short form for the colour tables below; constexpr, so the skin tones can be compile-time
// constants.
constexpr Colour C(uint32_t rgb) { return Colour::hex(rgb); }

// Skin tones used across the cast.
constexpr Colour kFair = C(0xf7cfa8), kLight = C(0xeebb8e), kTan = C(0xc98a5a), kDark = C(0x8a5533),
                 kPale = C(0xeee3e6);

// Seven colours follow one another here, so the compiler can't notice two swapped ones. The order
// is skin, hair, top, bottom, shoes, hat, accent: for Brat the blue 0x3a7bd5 is the top and the
// red 0xe23b3b the hat.
CharacterLook look(std::string name, bool girl, Colour skin, Colour hair, Colour top, Colour bottom, Colour shoes,
                   Colour hat, Colour accent, Hair h, Headwear w, Face f, Lower l, unsigned extras) {
    // The values must follow the member order of CharacterLook. Members after `extras` keep their
    // defaults here; applyFigure and edition fill them in later.
    return CharacterLook{std::move(name), girl, skin, hair, top, bottom, shoes, hat, accent, h, w, f, l, extras};
}

// The plain looks, returned by value so that characterLooks can complete each one in place. Each
// name must also be a key in figures(). A new row doesn't reach the catalogue by itself: the list
// in characterLooks has to name it as well.
std::vector<CharacterLook> baseCast() {
    using H = Hair;
    using W = Headwear;
    using F = Face;
    using L = Lower;
    // A hat colour counts even where the headwear is none, as for Bratette: cardColour may fall
    // back on it for the card's tint. The last value joins flags with |, so kSleeveless |
    // kJerseyNumber sets bits 24 and 12 together; kKimono takes bit 31, which is why the flags are
    // unsigned.
    return {
        look("Brat", false, kFair, C(0x7a4520), C(0x3a7bd5), C(0x314a6e), C(0xf0f0f0), C(0xe23b3b), C(0xffd23f),
             H::messy, W::capBack, F::plain, L::shorts, kNone),
        look("Bratette", true, kFair, C(0xf2b53c), C(0xff6fa8), C(0x7c4dff), C(0x8e44ad), C(0xff6fa8), C(0xffffff),
             H::pigtails, W::none, F::plain, L::skirt, kNone),
        look("Basket", false, kDark, C(0x1d1410), C(0xff8c1a), C(0xff8c1a), C(0xf4f4f4), C(0xf4f4f4), C(0x1f2a44),
             H::crop, W::headband, F::plain, L::shorts, kSleeveless | kJerseyNumber),
        look("Bunny", false, kFair, C(0x7a4520), C(0xf2f0f5), C(0xf2f0f5), C(0xffa7c4), C(0xf2f0f5), C(0xffa7c4),
             H::none, W::bunnyHood, F::plain, L::trousers, kPuffTail),
        look("Cat", false, C(0xf39c3b), C(0xd9731f), C(0x3fae6a), C(0x2f5d7c), C(0x2b2b2b), C(0xf39c3b), C(0xfff1dc),
             H::none, W::catEars, F::whiskers, L::trousers, kCatTail),
        look("Cowboy", false, kLight, C(0x5a3418), C(0xc0392b), C(0x34598f), C(0x6b3d1e), C(0x8a5a2b), C(0xf1c40f),
             H::crop, W::cowboyHat, F::moustache, L::trousers, kVest | kBandana | kBelt),
        look("Cowgirl", true, kFair, C(0xf6c453), C(0x5dade2), C(0x2e6da4), C(0x7b4a26), C(0xf7f1e3), C(0xe84393),
             H::braids, W::cowboyHat, F::plain, L::skirt, kBandana | kBelt),
        look("Diablotin", false, C(0xe0402f), C(0x2a1010), C(0x2b2233), C(0x2b2233), C(0x111111), C(0xf3e5c8),
             C(0xffcc33), H::none, W::devilHorns, F::fangs, L::shorts, kDevilTail),
        look("Dog", false, C(0xd39b5a), C(0x7b4a26), C(0x4f8fe0), C(0x6b6b6b), C(0x553322), C(0x7b4a26), C(0xe74c3c),
             H::none, W::dogEars, F::snout, L::shorts, kCollar),
        look("Explorer", true, kLight, C(0x8b5a2b), C(0xc9ad74), C(0x8a6d3b), C(0x5c3d1e), C(0xe7d7a8), C(0x2c3e50),
             H::ponytail, W::pithHelmet, F::plain, L::shorts, kBinoculars | kBelt),
        look("Gothique", true, kPale, C(0x1a1422), C(0x2a2030), C(0x5e2b7e), C(0x1a1422), C(0x2a2030), C(0x9b59b6),
             H::bob, W::none, F::plain, L::skirt, kChoker | kStripedLegs),
        look("Grandma", true, kFair, C(0xcfd0da), C(0xa98bd6), C(0x6f7f99), C(0x7a5230), C(0xa98bd6), C(0xfdfcf5),
             H::bun, W::none, F::plain, L::longDress, kGlasses | kPearls),
        look("Wizard", false, kFair, C(0xf4f4f4), C(0x3048b8), C(0x3048b8), C(0x5a3a1a), C(0x3048b8), C(0xffd23f),
             H::none, W::wizardHat, F::longBeard, L::robe, kStars),
        look("Mermaid", true, kFair, C(0xe8452f), C(0xb57edc), C(0x1fb5a3), C(0x1fb5a3), C(0xb57edc), C(0xfff1a8),
             H::long_, W::none, F::plain, L::tail, kShells),
        look("Sorciere", true, C(0xa8d672), C(0x2a1f3d), C(0x6a3d9a), C(0x6a3d9a), C(0x1c1c1c), C(0x2a1f3d),
             C(0x8fdc4c), H::long_, W::witchHat, F::plain, L::longDress, kStripedLegs),
        look("Roller", true, kFair, C(0xf6d04d), C(0x2ed1c4), C(0xff5fa2), C(0xffffff), C(0xff5fa2), C(0xffe14d),
             H::ponytail, W::skateHelmet, F::plain, L::shorts, kKneePads | kSkates),
        look("Indy", true, kLight, C(0x6b3d1e), C(0x8b5a2b), C(0xb89b68), C(0x4a2c14), C(0x7a4f2a), C(0xe8dcc0),
             H::long_, W::fedora, F::plain, L::trousers, kBelt | kWhip),
        look("Faucheuse", true, C(0xf0ece0), C(0x1e1a24), C(0x26222e), C(0x26222e), C(0x111111), C(0x26222e),
             C(0xd8d2c2), H::none, W::hood, F::skull, L::robe, kNone),
        look("Viking", false, kLight, C(0xe67e22), C(0xb03a2e), C(0x6b4a2b), C(0x7b5b3a), C(0x9aa4b1), C(0xf3e5c8),
             H::braids, W::hornedHelmet, F::beard, L::trousers, kFurTrim | kBelt),
        look("Trendy", false, kLight, C(0x6b3d1e), C(0xd64541), C(0x2c3e50), C(0xf4f4f4), C(0xe1a53a), C(0x1e272e),
             H::crop, W::beanie, F::beard, L::trousers, kGlasses | kScarf),
        look("Samurai", false, kLight, C(0x1a1410), C(0x9b2226), C(0x1d2b53), C(0x8a6d3b), C(0xf4f4f4), C(0xf4f4f4),
             H::topknot, W::headband, F::stubble, L::wideTrousers, kKimono | kBelt),
        look("Tennis", true, kTan, C(0x4a2c14), C(0xf7f7f7), C(0xf7f7f7), C(0xf4f4f4), C(0x27ae60), C(0x27ae60),
             H::ponytail, W::visor, F::plain, L::skirt, kSleeveless),
        look("Otaku", false, kFair, C(0x1a1a2e), C(0xf5f5f5), C(0x3d5a80), C(0xe63946), C(0xff7eb6), C(0x222222),
             H::messy, W::none, F::plain, L::trousers, kGlasses | kHeadphones | kBackpack | kHeart),
        look("Vampire", false, C(0xd9d4e6), C(0x14101c), C(0x1b1724), C(0x1b1724), C(0x0d0d0d), C(0xb3122e),
             C(0xf4f4f4), H::slick, W::none, F::fangs, L::trousers, kCape | kBowTie),
        look("Princesse", true, kFair, C(0xf7d358), C(0xff8fc7), C(0xff8fc7), C(0xe84393), C(0xffd23f), C(0x7ed6df),
             H::long_, W::tiara, F::plain, L::longDress, kPearls),
        look("King", false, kLight, C(0x8a5a2b), C(0xc0392b), C(0xc0392b), C(0x3b2a1a), C(0xffd23f), C(0xfdfcf5),
             H::crop, W::crown, F::beard, L::robe, kErmine | kCape),
        look("Scientist", false, kFair, C(0xeeeeee), C(0x78c4e0), C(0x5d6d7e), C(0x2d3436), C(0x6bd36b), C(0x3a7bd5),
             H::wild, W::none, F::moustache, L::trousers, kLabCoat | kGoggles | kTie),
        look("Astronot", false, kFair, C(0x5a3418), C(0xf2f2f2), C(0xf2f2f2), C(0x7f8c8d), C(0xff7f27), C(0x3a7bd5),
             H::crop, W::spaceHelmet, F::plain, L::trousers, kBackpack | kBelt),
        look("Dresseur", false, kFair, C(0x1a1a2e), C(0x2b2b36), C(0x2e4a7d), C(0x2f6fd1), C(0xe63946), C(0x2ecc71),
             H::spiky, W::capFront, F::plain, L::trousers, kBallBelt | kVest),
        look("Joker", false, C(0xf5f5f5), C(0x2ecc40), C(0x7d3c98), C(0x7d3c98), C(0x2ecc40), C(0x2ecc40),
             C(0xff9f1a), H::messy, W::none, F::clown, L::trousers, kBowTie),
    };
}

// The figure under the clothes: build, head, eyes and how the character stands on its card.
struct Figure {
    Body body;
    HeadShape head;
    Eyes eyes;
    // The stance of the plain look only; edition replaces it with the one from its finery.
    CardPose pose;
    // Rows may leave this out, as those of Basket, Cat and Dog do, and then get the button nose.
    // It has to stay the last member for those shorter rows to work.
    Nose nose = Nose::button;
};

// Keyed by plain names only, since an edition inherits its figure from the base it copies. The
// table is built on the first call and lives until the program ends, so references into it stay
// valid.
const std::map<std::string, Figure>& figures() {
    using B = Body;
    using S = HeadShape;
    using E = Eyes;
    using P = CardPose;
    using N = Nose;
    // Values are positional: body, head, eyes, pose, nose. Should a name appear twice, the map
    // keeps one row and drops the other without an error.
    static const std::map<std::string, Figure> table{
        {"Brat", {B::kid, S::round, E::dots, P::wave, N::dot}},
        {"Bratette", {B::kid, S::round, E::big, P::cheer, N::dot}},
        {"Basket", {B::tall, S::oval, E::narrow, P::point}},
        {"Bunny", {B::kid, S::wide, E::dots, P::cheer, N::dot}},
        {"Cat", {B::slim, S::wide, E::big, P::flex}},
        {"Cowboy", {B::broad, S::square, E::narrow, P::hips, N::round}},
        {"Cowgirl", {B::slim, S::oval, E::round, P::point}},
        {"Diablotin", {B::kid, S::pointed, E::round, P::flex, N::hook}},
        {"Dog", {B::round, S::wide, E::dots, P::wave}},
        {"Explorer", {B::slim, S::oval, E::round, P::point, N::dot}},
        {"Gothique", {B::slim, S::pointed, E::sleepy, P::hips, N::dot}},
        {"Grandma", {B::round, S::wide, E::smiling, P::wave, N::round}},
        {"Wizard", {B::tall, S::oval, E::narrow, P::point, N::long_}},
        {"Mermaid", {B::slim, S::oval, E::big, P::wave, N::dot}},
        {"Sorciere", {B::tall, S::pointed, E::sleepy, P::point, N::long_}},
        {"Roller", {B::slim, S::round, E::big, P::cheer, N::dot}},
        {"Indy", {B::regular, S::square, E::round, P::hips, N::hook}},
        {"Faucheuse", {B::tall, S::oval, E::round, P::point}},
        {"Viking", {B::broad, S::square, E::narrow, P::flex, N::round}},
        {"Trendy", {B::slim, S::square, E::sleepy, P::hips, N::round}},
        {"Samurai", {B::broad, S::square, E::narrow, P::peace, N::hook}},
        {"Tennis", {B::tall, S::oval, E::round, P::flex, N::dot}},
        {"Otaku", {B::round, S::wide, E::big, P::peace}},
        {"Vampire", {B::tall, S::pointed, E::sleepy, P::point, N::hook}},
        {"Princesse", {B::slim, S::oval, E::big, P::wave, N::dot}},
        {"King", {B::round, S::wide, E::round, P::hips, N::round}},
        {"Scientist", {B::regular, S::oval, E::round, P::point, N::round}},
        {"Astronot", {B::broad, S::round, E::dots, P::peace}},
        {"Dresseur", {B::regular, S::round, E::round, P::point}},
        {"Joker", {B::slim, S::pointed, E::round, P::cheer, N::round}},
    };
    return table;
}

// Fills the five members that baseCast leaves at their defaults. It must run before the look is
// stored as a base, or the plain look and its editions would all keep the default build and face.
void applyFigure(CharacterLook& l) {
    auto it = figures().find(l.name);
    // A missing or misspelt name stops the build of the whole cast here. The reverse goes
    // unnoticed: a figure row that no plain look uses raises no error.
    if (it == figures().end()) throw std::logic_error("no figure for " + l.name);
    l.body = it->second.body;
    l.headShape = it->second.head;
    l.eyes = it->second.eyes;
    l.cardPose = it->second.pose;
    l.nose = it->second.nose;
}

// What an edition adds over its plain look, beyond its colours.
struct Finery {
    // May be none: MermaidR adds a crown and a new stance but no print.
    Pattern pattern;
    // A single value, not a flag set like `extras`, so an edition gets one added piece.
    Bling bling;
    // Replaces the pose that applyFigure gave the base.
    CardPose pose;
};

// Each edition's print, added piece and stance (never its plain one's).
const std::map<std::string, Finery>& fineries() {
    using P = Pattern;
    using B = Bling;
    using S = CardPose;
    // Keys are the edition names passed to edition(), not the base names. Basket has two editions,
    // so BasketR and BasketRR each need a row of their own.
    static const std::map<std::string, Finery> table{
        {"BratR", {P::stripes, B::goldChain, S::flex}},
        {"BasketR", {P::stars, B::medal, S::cheer}},
        {"BratetteR", {P::hearts, B::earrings, S::wave}},
        {"DogR", {P::dots, B::sunglasses, S::hips}},
        {"CowboyR", {P::flames, B::mask, S::point}},
        {"CowgirlR", {P::checks, B::earrings, S::cheer}},
        {"BunnyR", {P::stars, B::wings, S::wave}},
        {"ExplorerR", {P::zigzag, B::monocle, S::peace}},
        {"GothiqueR", {P::zigzag, B::earrings, S::point}},
        {"GrandmaR", {P::dots, B::flower, S::cheer}},
        {"IndyR", {P::stripes, B::medal, S::flex}},
        {"OtakuR", {P::hearts, B::goldChain, S::cheer}},
        {"RollerR", {P::zigzag, B::sunglasses, S::wave}},
        {"SamuraiR", {P::flames, B::mask, S::flex}},
        {"TrendyR", {P::checks, B::sunglasses, S::wave}},
        {"VikingR", {P::zigzag, B::medal, S::hips}},
        {"TennisR", {P::stripes, B::earrings, S::point}},
        {"WizardR", {P::dots, B::monocle, S::flex}},
        {"CatR", {P::stripes, B::flower, S::wave}},
        {"FaucheuseR", {P::stars, B::halo, S::cheer}},
        {"SorciereR", {P::flames, B::earrings, S::wave}},
        {"VampireR", {P::checks, B::batWings, S::hips}},
        {"BasketRR", {P::flames, B::goldChain, S::hips}},
        {"PrincesseR", {P::stars, B::bigCrown, S::cheer}},
        {"KingR", {P::stars, B::monocle, S::point}},
        {"ScientistR", {P::checks, B::jetpack, S::cheer}},
        {"AstronotR", {P::stars, B::jetpack, S::peace}},
        {"DiablotinR", {P::flames, B::batWings, S::cheer}},
        {"MermaidR", {P::none, B::bigCrown, S::point}},
    };
    return table;
}

// A recoloured edition with finery of its own: clothes, hair and headwear turn around the colour
// wheel; `tweak` adjusts what a plain hue turn would make odd (skin, fur, a gold crown).
CharacterLook edition(const CharacterLook& base, const std::string& name, double hue,
                      const std::function<void(CharacterLook&)>& tweak = {}) {
    // Looked up by the edition's name, not the base's, and checked before it is read, since end()
    // can't be dereferenced.
    auto finery = fineries().find(name);
    if (finery == fineries().end()) throw std::logic_error("no finery for " + name);
    // Everything not assigned below stays as in the base: skin, body, head, eyes, nose, hair
    // style, headwear, face, lower clothes and extras.
    CharacterLook l = base;
    // Without this the copy would keep the base's name, and the catalogue would list that name
    // twice.
    l.name = name;
    l.pattern = finery->second.pattern;
    l.bling = finery->second.bling;
    l.cardPose = finery->second.pose;
    // Set here and nowhere else in the cast, so plain looks keep the default of false.
    l.sparkle = true;
    // `hue` is in degrees. Basket's orange top 0xff8c1a has a hue of about 30, so the 195 of
    // BasketR brings it near 225, a blue. Greys such as its 0xf4f4f4 shoes have no hue to turn.
    // Editions that pass 0 rely on their tweak for new colours.
    l.top = base.top.rotateHue(hue);
    l.bottom = base.bottom.rotateHue(hue);
    l.shoes = base.shoes.rotateHue(hue);
    l.hat = base.hat.rotateHue(hue);
    l.accent = base.accent.rotateHue(hue);
    l.hairColour = base.hairColour.rotateHue(hue);
    // Runs last, so its colours win over the turned ones. The test is needed because BasketR and
    // IndyR pass no tweak, and calling an empty std::function throws.
    if (tweak) tweak(l);
    return l;
}
}  // namespace

// The static is initialised by the lambda on the first call, and the language makes other threads
// wait for it to finish. If a lookup throws, the exception reaches the caller and the next call
// starts the build again.
const std::vector<CharacterLook>& characterLooks() {
    static const std::vector<CharacterLook> cast = [] {
        // Needed only while the list is built; the finished cast holds its own copies, so nothing
        // refers to this map afterwards.
        std::map<std::string, CharacterLook> base;
        for (auto& l : baseCast()) {
            // Must come before the emplace, which stores a copy of the look as it is at that
            // moment.
            applyFigure(l);
            // emplace ignores a name that is already present, so of two rows with the same name
            // the first would count.
            base.emplace(l.name, l);
        }
        // Returns a reference into the map, which stays valid because nothing is added after the
        // loop above.
        auto get = [&](const std::string& n) -> const CharacterLook& {
            auto it = base.find(n);
            if (it == base.end()) throw std::logic_error("no base look " + n);
            return it->second;
        };
        // Returns a copy, because a lambda without a stated return type drops the reference that
        // get() gives.
        auto same = [&](const std::string& n) { return get(n); };
        // The order here is the catalogue order and is independent of the order in baseCast. To
        // add a plain character, write a row in baseCast, one in figures() and a same() entry; an
        // edition needs a row in fineries() and an edition() entry.
        return std::vector<CharacterLook>{
            same("Brat"), same("Bratette"), same("Basket"), same("Bunny"), same("Cat"), same("Cowboy"),
            same("Cowgirl"), same("Diablotin"), same("Dog"), same("Explorer"), same("Gothique"), same("Grandma"),
            same("Wizard"), same("Mermaid"), same("Sorciere"), same("Roller"), same("Indy"), same("Faucheuse"),
            same("Viking"), same("Trendy"), same("Samurai"), same("Tennis"), same("Otaku"), same("Vampire"),
            edition(get("Brat"), "BratR", 150, [](CharacterLook& l) { l.skin = kDark; l.hairColour = C(0x1d1410); }),
            edition(get("Basket"), "BasketR", 195),
            edition(get("Bratette"), "BratetteR", 110, [](CharacterLook& l) { l.skin = kTan; l.hairColour = C(0x2a1a12); }),
            edition(get("Dog"), "DogR", 0, [](CharacterLook& l) {
                // The hue turn is 0, so bottom and shoes, which aren't set here, stay those of
                // Dog.
                l.skin = C(0xf4f1ea); l.hairColour = C(0x2b2b2b); l.hat = C(0x2b2b2b);
                l.top = C(0xe74c3c); l.accent = C(0x3498db); }),
            edition(get("Cowboy"), "CowboyR", 0, [](CharacterLook& l) {
                // Hair is the one clothing or hair colour not replaced, so it stays as in Cowboy.
                l.hat = C(0x222222); l.top = C(0x2c2c34); l.bottom = C(0x3d3d46); l.shoes = C(0x1a1a1a);
                l.accent = C(0xbdc3c7); l.skin = kTan; }),
            edition(get("Cowgirl"), "CowgirlR", 150, [](CharacterLook& l) { l.hairColour = C(0xb5402a); }),
            edition(get("Bunny"), "BunnyR", 0, [](CharacterLook& l) {
                // Top, bottom and hat share one colour in the base, and shoes and accent another.
                // Both groups are kept, so change the members of a group together.
                l.top = C(0x6f6f7a); l.bottom = C(0x6f6f7a); l.hat = C(0x6f6f7a); l.shoes = C(0x8fd3ff);
                l.accent = C(0x8fd3ff); }),
            edition(get("Explorer"), "ExplorerR", 80, [](CharacterLook& l) { l.skin = kDark; l.hairColour = C(0x1d1410); }),
            edition(get("Gothique"), "GothiqueR", 200, [](CharacterLook& l) { l.hairColour = C(0xd8d8e8); }),
            edition(get("Grandma"), "GrandmaR", 150, [](CharacterLook& l) { l.skin = kTan; l.hairColour = C(0xf2f2f6); }),
            edition(get("Indy"), "IndyR", 190),
            edition(get("Otaku"), "OtakuR", 120, [](CharacterLook& l) { l.hairColour = C(0x3fa9f5); }),
            edition(get("Roller"), "RollerR", 120, [](CharacterLook& l) { l.skin = kDark; l.hairColour = C(0x8e44ad); }),
            edition(get("Samurai"), "SamuraiR", 0, [](CharacterLook& l) {
                // Hat and accent match here as they do in the base; skin, hair and shoes carry
                // over.
                l.top = C(0x1f1f24); l.bottom = C(0x2b2b33); l.hat = C(0xc0392b); l.accent = C(0xc0392b); }),
            edition(get("Trendy"), "TrendyR", 160, [](CharacterLook& l) { l.skin = kDark; l.hairColour = C(0x1d1410); }),
            edition(get("Viking"), "VikingR", 0, [](CharacterLook& l) {
                // Shoes, accent and skin carry over from Viking.
                l.hairColour = C(0xf1e4a4); l.top = C(0x2e6da4); l.hat = C(0xd4af37); l.bottom = C(0x4b3a2a); }),
            edition(get("Tennis"), "TennisR", 0, [](CharacterLook& l) {
                // Keeps the two pairs of the base, top with bottom and hat with accent.
                l.top = C(0xff5fa2); l.bottom = C(0xff5fa2); l.hat = C(0x2d3436); l.accent = C(0x2d3436);
                l.skin = kFair; l.hairColour = C(0xf2c14e); }),
            edition(get("Wizard"), "WizardR", 0, [](CharacterLook& l) {
                // Top, bottom and hat stay one colour, as in Wizard.
                l.top = C(0x8e2de2); l.bottom = C(0x8e2de2); l.hat = C(0x8e2de2); l.accent = C(0x7bed9f); }),
            edition(get("Cat"), "CatR", 0, [](CharacterLook& l) {
                // Skin and hat are equal in the base too; giving them different values would set
                // the headwear apart from the face.
                l.skin = C(0x4a4a55); l.hairColour = C(0x2b2b33); l.hat = C(0x4a4a55); l.top = C(0xf1c40f);
                l.accent = C(0xdedede); }),
            edition(get("Faucheuse"), "FaucheuseR", 0, [](CharacterLook& l) {
                // Top, bottom and hat again share a colour; the skin stays the bone tone of the
                // base.
                l.top = C(0xeeeeee); l.bottom = C(0xeeeeee); l.hat = C(0xeeeeee); l.hairColour = C(0xcccccc); }),
            edition(get("Sorciere"), "SorciereR", 0, [](CharacterLook& l) {
                // The green accent and the shoes come from Sorciere unchanged.
                l.skin = kPale; l.top = C(0xd35400); l.bottom = C(0xd35400); l.hat = C(0x1c1c1c);
                l.hairColour = C(0xf39c12); }),
            edition(get("Vampire"), "VampireR", 0, [](CharacterLook& l) {
                // Turns light and dark around: the suit becomes 0xf2f2f2, and the accent takes
                // 0x1b1724, which is the base's top colour.
                l.top = C(0xf2f2f2); l.bottom = C(0xf2f2f2); l.hat = C(0x2f80ed); l.hairColour = C(0xe8e8e8);
                l.accent = C(0x1b1724); }),
            edition(get("Basket"), "BasketRR", 95, [](CharacterLook& l) { l.skin = kLight; l.hairColour = C(0xe67e22); }),
            same("Princesse"),
            edition(get("Princesse"), "PrincesseR", 170, [](CharacterLook& l) {
                // Puts the hat back to the base's own 0xffd23f. Its hue of about 46 turned by 170
                // would end near 216, a blue instead of gold.
                l.skin = kDark; l.hairColour = C(0x1d1410); l.hat = C(0xffd23f); }),
            same("King"),
            edition(get("King"), "KingR", 220, [](CharacterLook& l) {
                // The hat gets a pale silver and the accent its base value again, so the turn by
                // 220 shows on top, bottom and shoes.
                l.hat = C(0xdfe6e9); l.hairColour = C(0xdddddd); l.accent = C(0xfdfcf5); }),
            same("Scientist"),
            edition(get("Scientist"), "ScientistR", 0, [](CharacterLook& l) {
                // Only the shoes keep their colour from Scientist.
                l.skin = kDark; l.hairColour = C(0x2b2b2b); l.top = C(0xffd23f); l.bottom = C(0x34495e);
                l.hat = C(0xff7eb6); l.accent = C(0x9b59b6); }),
            same("Astronot"),
            edition(get("Astronot"), "AstronotR", 0, [](CharacterLook& l) {
                // The hat takes 0x3a7bd5, which is also the accent inherited from Astronot, so the
                // two match.
                l.top = C(0xff8c42); l.bottom = C(0xff8c42); l.hat = C(0x3a7bd5); l.skin = kTan; }),
            same("Dresseur"), same("Joker"),
            edition(get("Diablotin"), "DiablotinR", 0, [](CharacterLook& l) {
                // The skin changes as well, since it is never part of the hue turn; hair, hat and
                // shoes stay those of Diablotin.
                l.skin = C(0x4f6dde); l.top = C(0xffd23f); l.bottom = C(0xffd23f); l.accent = C(0xff5252); }),
            edition(get("Mermaid"), "MermaidR", 0, [](CharacterLook& l) {
                // In the base, bottom and shoes share a colour; here the shoes go with the top
                // instead. The hat colour isn't set and stays the base's 0xb57edc.
                l.hairColour = C(0x2d2a5a); l.top = C(0xffd23f); l.bottom = C(0xff6fa8); l.shoes = C(0xffd23f);
                l.skin = kTan; }),
        };
    }();
    // A reference to the one shared list, valid until the program ends; callers can't change it.
    return cast;
}

}  // namespace content::actors
