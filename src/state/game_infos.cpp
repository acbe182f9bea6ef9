/*
 * Turns the saved record into JSON and back. toJson lists the fields by hand, and fromJson passes
 * the same keys one by one to a RecordReader, which checks the JSON type before it touches the
 * field. The reader notes the keys it found in the record's keysRead_, which later answers has(),
 * and keeps the first type error. A record comes back only when no key was rejected, so a caller
 * gets either a usable record or none with a reason. A new field needs its line in both methods.
 */
#include "state/game_infos.h"

#include <cmath>
#include <limits>

namespace {

using Json = nlohmann::json;

// Reads the keys of one record, remembering which were present and the first value of a wrong type.
class RecordReader {
public:
    // Both arguments are held by reference, so the document and the set must outlive the reader.
    RecordReader(const Json& json, std::set<std::string>& keysRead) : json_(json), keysRead_(keysRead) {}

    const std::string& error() const { return error_; }

    // An absent key changes neither the field nor keysRead_. A float with a whole value is taken
    // too: 3.0 gives 3, while 3.5 is rejected.
    void read(const char* key, int& out) {
        if (const Json* v = find(key)) {
            if (auto n = wholeNumber(*v)) accept(key, out, *n);
            else reject(key, "a whole number");
        }
    }
    // JSON integers pass as well, so a 0 written without decimals still loads.
    void read(const char* key, float& out) {
        if (const Json* v = find(key)) {
            if (finiteFloat(*v)) accept(key, out, v->get<float>());
            else reject(key, "a number");
        }
    }
    void read(const char* key, bool& out) {
        if (const Json* v = find(key)) {
            if (v->is_boolean()) accept(key, out, v->get<bool>());
            else reject(key, "true or false");
        }
    }
    // Older builds may have left the country out as a JSON null; it is never used.
    void read(const char* key, std::string& out) {
        if (const Json* v = find(key)) {
            // A null counts as present, but the field keeps its default.
            if (v->is_string()) accept(key, out, v->get<std::string>());
            else if (v->is_null()) keysRead_.insert(key);
            else reject(key, "a text");
        }
    }
    void read(const char* key, std::vector<int>& out) {
        if (const Json* v = find(key)) {
            // The list is built aside, so a bad element leaves the field as it was.
            std::vector<int> items;
            bool good = v->is_array();
            // The loop ends at the first bad element: [0, 2.5, 50] stops at 2.5. For a value that
            // is no array it does not run at all.
            for (std::size_t i = 0; good && i < v->size(); ++i) {
                auto n = wholeNumber((*v)[i]);
                good = n.has_value();
                if (good) items.push_back(*n);
            }
            if (good) accept(key, out, std::move(items));
            else reject(key, "a list of whole numbers");
        }
    }
    void read(const char* key, std::vector<bool>& out) {
        if (const Json* v = find(key)) {
            std::vector<bool> items;
            bool good = v->is_array();
            for (std::size_t i = 0; good && i < v->size(); ++i) {
                good = (*v)[i].is_boolean();
                if (good) items.push_back((*v)[i].get<bool>());
            }
            if (good) accept(key, out, std::move(items));
            else reject(key, "a list of true or false");
        }
    }

private:
    // The pointer leads into the JSON document, so a value is converted only after its type has
    // been checked.
    const Json* find(const char* key) const {
        auto it = json_.find(key);
        return it == json_.end() ? nullptr : &*it;
    }
    // Assigning and marking go together, so a key whose value was rejected is not noted as read.
    template <class T, class V>
    void accept(const char* key, T& out, V&& value) {
        out = std::forward<V>(value);
        keysRead_.insert(key);
    }
    // Only the first failure is kept, though the reads after it still run.
    void reject(const char* key, const char* expected) {
        if (error_.empty()) error_ = std::string("\"") + key + "\" is not " + expected;
    }
    // NaN and infinity fail the comparison too. A double beyond the float range is refused before
    // the conversion, whose result would be undefined.
    static bool finiteFloat(const Json& v) {
        return v.is_number() && std::fabs(v.get<double>()) <= std::numeric_limits<float>::max();
    }
    // Unsigned must be tested first: the library's is_number_integer() is also true for unsigned
    // numbers, and a very large one would not fit the signed 64-bit read below.
    static std::optional<int> wholeNumber(const Json& v) {
        constexpr double lo = std::numeric_limits<int>::min(), hi = std::numeric_limits<int>::max();
        if (v.is_number_unsigned()) {
            const auto u = v.get<std::uint64_t>();
            // 2147483647 still fits; 2147483648 gives none instead of wrapping to a negative
            // number.
            if (u <= static_cast<std::uint64_t>(hi)) return static_cast<int>(u);
            return std::nullopt;
        }
        if (v.is_number_integer()) {
            const auto i = v.get<std::int64_t>();
            if (i >= lo && i <= hi) return static_cast<int>(i);
            return std::nullopt;
        }
        if (v.is_number_float()) {
            const double d = v.get<double>();
            // A number such as 1e3 is stored as a float and gives 1000. The range is checked
            // before the cast, which is undefined for a value that does not fit an int.
            if (std::isfinite(d) && d == std::floor(d) && d >= lo && d <= hi) return static_cast<int>(d);
        }
        return std::nullopt;
    }

    const Json& json_;
    std::set<std::string>& keysRead_;
    std::string error_;
};

}  // namespace

// ordered_json keeps the order of insertion, whereas plain json sorts its keys, so the order of
// these lines is the order in the file.
nlohmann::ordered_json GameInfos::toJson() const {
    nlohmann::ordered_json j = nlohmann::ordered_json::object();
    j["GDPRconsent"] = GDPRconsent;
    j["giftTime"] = giftTime;
    j["coins"] = coins;
    j["bestScore"] = bestScore;
    j["quellePage"] = quellePage;
    j["quelCharacter"] = quelCharacter;
    j["characterPrices"] = characterPrices;
    j["videoStartedAvatar"] = videoStartedAvatar;
    j["quelleWeapon"] = quelleWeapon;
    j["weaponPrices"] = weaponPrices;
    j["videoStartedWeapon"] = videoStartedWeapon;
    j["quelleDeco"] = quelleDeco;
    j["decoPrices"] = decoPrices;
    j["videoStartedStage"] = videoStartedStage;
    j["music"] = music;
    j["sounds"] = sounds;
    j["connectGC"] = connectGC;
    j["achievements"] = achievements;
    j["totalShoots"] = totalShoots;
    j["totalZombiesKilled"] = totalZombiesKilled;
    j["totalUnlocked"] = totalUnlocked;
    j["combienFleche"] = combienFleche;
    j["combienPartie"] = combienPartie;
    j["jeuNote"] = jeuNote;
    j["country"] = country;
    j["dodgeThisPrices"] = dodgeThisPrices;
    j["videoStartedDodgeThis"] = videoStartedDodgeThis;
    j["saviorPrices"] = saviorPrices;
    j["videoStartedSavior"] = videoStartedSavior;
    j["partyBeastPrices"] = partyBeastPrices;
    j["videoStartedPartyBeast"] = videoStartedPartyBeast;
    j["quandPolaHome"] = quandPolaHome;
    j["tempsAttentePolaRestartFirebase"] = tempsAttentePolaRestartFirebase;
    j["palierStage"] = palierStage;
    j["tempsEntreInterFirebase"] = tempsEntreInterFirebase;
    return j;
}

std::optional<GameInfos> GameInfos::fromJson(const nlohmann::json& json, std::string& error) {
    if (!json.is_object()) {
        error = "the file does not hold a JSON object";
        return std::nullopt;
    }
    GameInfos r;
    // The reader fills the record's own keysRead_, so has() works on the record that is returned.
    RecordReader in(json, r.keysRead_);
    in.read("GDPRconsent", r.GDPRconsent);
    in.read("giftTime", r.giftTime);
    in.read("coins", r.coins);
    in.read("bestScore", r.bestScore);
    in.read("quellePage", r.quellePage);
    in.read("quelCharacter", r.quelCharacter);
    in.read("characterPrices", r.characterPrices);
    in.read("videoStartedAvatar", r.videoStartedAvatar);
    in.read("quelleWeapon", r.quelleWeapon);
    in.read("weaponPrices", r.weaponPrices);
    in.read("videoStartedWeapon", r.videoStartedWeapon);
    in.read("quelleDeco", r.quelleDeco);
    in.read("decoPrices", r.decoPrices);
    in.read("videoStartedStage", r.videoStartedStage);
    in.read("music", r.music);
    in.read("sounds", r.sounds);
    in.read("connectGC", r.connectGC);
    in.read("achievements", r.achievements);
    in.read("totalShoots", r.totalShoots);
    in.read("totalZombiesKilled", r.totalZombiesKilled);
    in.read("totalUnlocked", r.totalUnlocked);
    in.read("combienFleche", r.combienFleche);
    in.read("combienPartie", r.combienPartie);
    in.read("jeuNote", r.jeuNote);
    in.read("country", r.country);
    in.read("dodgeThisPrices", r.dodgeThisPrices);
    in.read("videoStartedDodgeThis", r.videoStartedDodgeThis);
    in.read("saviorPrices", r.saviorPrices);
    in.read("videoStartedSavior", r.videoStartedSavior);
    in.read("partyBeastPrices", r.partyBeastPrices);
    in.read("videoStartedPartyBeast", r.videoStartedPartyBeast);
    in.read("quandPolaHome", r.quandPolaHome);
    in.read("tempsAttentePolaRestartFirebase", r.tempsAttentePolaRestartFirebase);
    in.read("palierStage", r.palierStage);
    in.read("tempsEntreInterFirebase", r.tempsEntreInterFirebase);
    // One bad key drops the whole record, and DataSaver::loadData then sets the file aside.
    if (!in.error().empty()) {
        error = in.error();
        return std::nullopt;
    }
    return r;
}
