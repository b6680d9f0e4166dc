/*
 * Fills the tips table from a JSON resource and picks tips from such a table. Load replaces
 * contents, then ValidateContent copies the accepted entries into the list that allElements hands
 * out. ChooseTip is static and works on whichever list it is given. Its result points into that
 * list, so the list must stay alive and unchanged while the tip is in use.
 */
#include "game/Shared/LoadScreenInfo.h"

#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/resources/Json.h"

// Found by the JSON reader through the records' namespace.
static void ReadJson(const nlohmann::json& j, LoadScreenInfo_Unlocks& u) {
    eng::json::Get(j, "freeride", u.freeride);
    eng::json::Get(j, "jumps", u.jumps);
    eng::json::Get(j, "grabs", u.grabs);
    eng::json::Get(j, "challengeMode", u.challengeMode);
    eng::json::Get(j, "boardOffs", u.boardOffs);
    eng::json::Get(j, "unhooked", u.unhooked);
}

static void ReadJson(const nlohmann::json& j, LoadScreenInfo_GameModes& m) {
    eng::json::Get(j, "kiteSchool", m.kiteSchool);
    eng::json::Get(j, "freeride", m.freeride);
    eng::json::Get(j, "challenge", m.challenge);
}

static void ReadJson(const nlohmann::json& j, LoadScreenElement& e) {
    eng::json::Get(j, "id", e.id);
    eng::json::Get(j, "type", e.type);
    eng::json::Get(j, "text", e.text);
    eng::json::Get(j, "unlocksRequired", e.unlocksRequired);
    eng::json::Get(j, "gameModes", e.gameModes);
}

bool LoadScreenInfo::Load(std::string_view path) {
    contents.clear();
    auto doc = eng::json::LoadJson(path);
    bool read = false;
    // The root must be an object; an array or plain value there counts as a failed read, just like
    // a missing document.
    if (doc && doc->is_object()) read = eng::json::Get(*doc, "contents", contents);
    if (!read) eng::log::Error("profile", "Loading tips table has no list of tips");
    // Runs after a failed read too, so the valid list cannot keep entries from an earlier load.
    ValidateContent();
    return read;
}

void LoadScreenInfo::ValidateContent() {
    mValidElements.clear();
    mValidElements.reserve(contents.size());
    for (const LoadScreenElement& e : contents) {
        if (e.ValidateElement()) mValidElements.push_back(e);
    }
}

const LoadScreenElement* LoadScreenInfo::ChooseTip(const std::vector<LoadScreenElement>& tips, GameMode mode,
                                                   const std::function<bool(UnlockType)>& featureUnlocked) {
    std::vector<const LoadScreenElement*> candidates;
    for (const LoadScreenElement& tip : tips) {
        // The address is that of the caller's element, not of a copy, which is why the result may
        // outlive this function.
        if (tip.AppliesTo(mode, featureUnlocked)) candidates.push_back(&tip);
    }
    if (candidates.empty()) {
        eng::log::Error("profile", "No applicable tips, facts or info!");
        return tips.empty() ? nullptr : &tips.front();
    }
    return candidates[static_cast<std::size_t>(eng::Random::Range(0, static_cast<int>(candidates.size())))];
}
