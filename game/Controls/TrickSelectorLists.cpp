/*
 * Reads three lists from one JSON object and judges each by itself, so a bad grab list costs only
 * the grabs. Load fetches the text and hands it to FromText, which collects the names, turns them
 * into enum values and checks the counts. The two term functions are both the label lookup and the
 * filter: a value with an empty term cannot be listed. Defaults stands in for everything when the
 * text is missing or is not an object, and for a single list when only that one fails.
 */
#include "game/Controls/TrickSelectorLists.h"

#include <algorithm>
#include <string>

#include "engine/core/Log.h"
#include "engine/resources/Json.h"
#include "engine/resources/Resources.h"
#include "game/Types/AirTrickTypeNames.h"
#include "game/Types/BoardGrabTypeNames.h"

namespace ej = eng::json;

namespace {
constexpr int cPerSet = 4;  // trick buttons in the fan

// Names of the list `field`; false when it is missing or holds anything but names.
bool Names(const nlohmann::json& j, const char* field, std::vector<std::string>& out) {
    auto it = j.find(field);
    if (it == j.end() || !it->is_array()) return false;
    // One entry that is not a string fails the whole list, and the names before it stay in out, so
    // callers must not use out after a false.
    for (const nlohmann::json& e : *it) {
        if (!e.is_string()) return false;
        out.push_back(e.get<std::string>());
    }
    return true;
}

bool ReadTricks(const nlohmann::json& j, const char* field, std::vector<TrickSelectorData>& out) {
    std::vector<std::string> names;
    if (!Names(j, field, names)) return false;
    for (const std::string& n : names) {
        // A name missing from the table becomes NONE, which has no term, so a misspelt trick is
        // turned down by the same test as one the fan has no label for.
        const AirTrickType t = ej::ParseEnum(n, cAirTrickTypeNames, AirTrickType::NONE);
        if (TrickSelectorTerm(t).empty()) return false;
        out.push_back({n, t});
    }
    return true;
}

// Empty descriptor pointers are skipped. With no descriptors at all no grab passes, so a grab list
// from content then gives way to the built-in one.
bool AllowedSomewhere(BoardGrabType g, TrickSelectorLists::Descriptors airTricks) {
    return std::any_of(airTricks.begin(), airTricks.end(), [g](const auto& d) {
        return d && std::find(d->pGrabs.begin(), d->pGrabs.end(), g) != d->pGrabs.end();
    });
}

bool ReadGrabs(const nlohmann::json& j, std::vector<GrabSelectorData>& out,
               TrickSelectorLists::Descriptors airTricks) {
    std::vector<std::string> names;
    if (!Names(j, "grabs", names)) return false;
    for (const std::string& n : names) {
        const BoardGrabType g = ej::ParseEnum(n, cBoardGrabTypeNames, BoardGrabType::NONE);
        if (GrabSelectorTerm(g).empty() || !AllowedSomewhere(g, airTricks)) return false;
        out.push_back({n, g});
    }
    return true;
}

// The minimum is needed because 0 % 4 is 0 and an empty list would pass the remainder test alone.
// So 4 and 8 pass, while 0 and 6 fail.
bool WholeSets(size_t count) {
    return count >= static_cast<size_t>(cPerSet) && count % cPerSet == 0;
}
}  // namespace

// The returned views point at string literals and stay valid for the whole run. A trick added to
// the enum needs a case here before content can list it.
std::string_view TrickSelectorTerm(AirTrickType t) {
    switch (t) {
        case AirTrickType::JUMP:
            return "TrickSelector/StraightJump";
        case AirTrickType::BACK_180:
            return "TrickSelector/Back180";
        case AirTrickType::BACK_360:
            return "TrickSelector/Back360";
        case AirTrickType::BACK_540:
            return "TrickSelector/Back540";
        case AirTrickType::FRONT_360:
            return "TrickSelector/Front360";
        case AirTrickType::FRONT_540:
            return "TrickSelector/Front540";
        case AirTrickType::HOOKED_RALEY:
            return "TrickSelector/Raley";
        default:
            return {};
    }
}

std::string_view GrabSelectorTerm(BoardGrabType g) {
    switch (g) {
        case BoardGrabType::BACK_TAIL:
            return "TrickSelector/GrabTail";
        case BoardGrabType::BACK_INDY:
            return "TrickSelector/GrabIndy";
        case BoardGrabType::BACK_CRAIL:
            return "TrickSelector/GrabCrail";
        case BoardGrabType::BACK_NUCLEAR:
            return "TrickSelector/GrabNuclear";
        case BoardGrabType::FRONT_SEATBELT:
            return "TrickSelector/GrabSeatbelt";
        case BoardGrabType::FRONT_MUTE:
            return "TrickSelector/GrabMute";
        case BoardGrabType::FRONT_NOSE:
            return "TrickSelector/GrabNose";
        case BoardGrabType::FRONT_LIEN:
            return "TrickSelector/GrabLien";
        default:
            return {};
    }
}

// The built-in lists keep the same counts as content must: 7 heelside (JUMP and two sets of
// three), 4 toeside and 8 grabs. They are used unchecked, so an edit here has to keep these counts
// by hand. The name field simply gets the term.
TrickSelectorLists TrickSelectorLists::Defaults() {
    using A = AirTrickType;
    using G = BoardGrabType;
    TrickSelectorLists l;
    for (A t : {A::JUMP, A::BACK_180, A::BACK_360, A::BACK_540, A::FRONT_360, A::FRONT_540, A::HOOKED_RALEY})
        l.heel.push_back({std::string(TrickSelectorTerm(t)), t});
    for (A t : {A::JUMP, A::BACK_180, A::BACK_360, A::FRONT_360})
        l.toe.push_back({std::string(TrickSelectorTerm(t)), t});
    for (G g : {G::BACK_TAIL, G::BACK_INDY, G::FRONT_MUTE, G::FRONT_NOSE, G::BACK_CRAIL, G::BACK_NUCLEAR,
                G::FRONT_SEATBELT, G::FRONT_LIEN})
        l.grabs.push_back({std::string(GrabSelectorTerm(g)), g});
    return l;
}

TrickSelectorLists TrickSelectorLists::Load(Descriptors airTricks, std::string_view path) {
    const std::optional<std::string> text = eng::Resources::LoadText(path);
    if (!text) {
        eng::log::Error("controls", "Trick selector lists missing: built-in lists used");
        return Defaults();
    }
    return FromText(*text, airTricks);
}

TrickSelectorLists TrickSelectorLists::FromText(std::string_view text, Descriptors airTricks) {
    const TrickSelectorLists d = Defaults();
    const std::optional<nlohmann::json> j = ej::Parse(text);
    if (!j || !j->is_object()) {
        eng::log::Error("controls", "Trick selector lists unreadable: built-in lists used");
        return d;
    }
    // A failed read can leave a few entries in a list, so each fallback below assigns the whole
    // list instead of adding to it. For heelside the size test comes before the subtraction and
    // before the look at entry 0, which keeps both away from an empty list. Seven entries pass, as
    // (7 - 1) % 3 is 0; six fail, as 5 % 3 is 2.
    TrickSelectorLists l;
    // Heelside: the straight jump, then sets of three beside it.
    if (!ReadTricks(*j, "heel", l.heel) || l.heel.size() < 4 || (l.heel.size() - 1) % 3 != 0 ||
        l.heel[0].airTrickType != AirTrickType::JUMP) {
        eng::log::Error("controls",
                        "Heelside trick list must be JUMP and whole sets of three: built-in list used");
        l.heel = d.heel;
    }
    if (!ReadTricks(*j, "toe", l.toe) || !WholeSets(l.toe.size())) {
        eng::log::Error("controls", "Toeside trick list must be whole sets of four: built-in list used");
        l.toe = d.toe;
    }
    if (!ReadGrabs(*j, l.grabs, airTricks) || !WholeSets(l.grabs.size())) {
        eng::log::Error("controls", "Grab list must be whole sets of four allowed grabs: built-in list used");
        l.grabs = d.grabs;
    }
    return l;
}
