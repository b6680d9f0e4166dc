/*
 * Reads the challenge table from JSON text and checks it row by row. Load fetches the text and
 * hands it to FromText, which passes each record to ReadRow, and that in turn passes each trick
 * request to ReadRequest. A refusal at any level costs the whole row but not its neighbours:
 * FromText puts a Placeholder in its place. The row count and the match between position and id
 * therefore hold even when the content is missing or unreadable.
 */
#include "game/Challenges/ChallengeTable.h"

#include <optional>
#include <string>

#include "engine/core/Log.h"
#include "engine/resources/Json.h"
#include "engine/resources/Resources.h"
#include "game/Types/AirTrickTypeNames.h"
#include "game/Types/BoardGrabTypeNames.h"

namespace ej = eng::json;

namespace {
// The names a row may use for its kind in the content; a new kind needs an entry here before a row
// can name it.
constexpr ej::EnumName<ChallengeType> cKinds[] = {
    {"None", ChallengeType::None},
    {"DownwindBlitz", ChallengeType::DownwindBlitz},
    {"CompZone", ChallengeType::CompZone},
    {"TimeTrial", ChallengeType::TimeTrial},
    {"TokenCollector", ChallengeType::TokenCollector},
    {"PhotoShoot", ChallengeType::PhotoShoot},
    {"PerfectRun", ChallengeType::PerfectRun},
    {"OnDemand", ChallengeType::OnDemand},
};

// A request's jump and grab must be ones the scorer and the requester know: not ALL or NONE.
bool ReadRequest(const nlohmann::json& j, ChallengeTrickRequirement& r) {
    // The fallbacks passed here, NONE for the jump and ALL for the grab, are both values the test
    // at the end refuses.
    ej::GetEnum(j, "jumpType", r.jumpType, cAirTrickTypeNames, AirTrickType::NONE);
    ej::GetEnum(j, "grabType", r.grabType, cBoardGrabTypeNames, BoardGrabType::ALL);
    ej::Get(j, "fromToeside", r.fromToeside);
    ej::Get(j, "hasTimeLimit", r.hasTimeLimit);
    ej::Get(j, "timeLimit", r.timeLimit);
    ej::Get(j, "minHeight", r.minHeight);
    // A grab of NONE is accepted, unlike a jump of NONE. The time limit must be above zero even
    // when hasTimeLimit is false.
    return r.jumpType != AirTrickType::ALL && r.jumpType != AirTrickType::NONE &&
           r.grabType != BoardGrabType::ALL && r.timeLimit > 0.0f;
}

// The row at `index`, or nothing (logged) when it is refused.
std::optional<ChallengeDescriptor> ReadRow(const nlohmann::json& j, int index) {
    if (!j.is_object()) {
        eng::log::Error("challenges", "Challenge row is not a record - row not offered");
        return std::nullopt;
    }
    ChallengeDescriptor d;
    // Starts at 0, which no row can match, since index + 1 is at least 1.
    int id = 0;
    ej::Get(j, "challengeID", id);
    // The id must agree with the position, because ChallengeManager finds a row by id - 1: the row
    // at index 4 must carry id 5. Rows put in another order in the content are refused, not
    // sorted.
    if (id != index + 1) {
        eng::log::Error("challenges", "Challenge row id is not its index + 1 - row not offered");
        return std::nullopt;
    }
    d.challengeID = static_cast<ChallengeID>(id);
    ej::GetEnum(j, "challengeType", d.challengeType, cKinds, ChallengeType::None);
    ej::Get(j, "oneStarPtsOrSecs", d.oneStarPtsOrSecs);
    ej::Get(j, "twoStarPtsOrSecs", d.twoStarPtsOrSecs);
    ej::Get(j, "threeStarPtsOrSecs", d.threeStarPtsOrSecs);
    ej::Get(j, "timeLimit", d.timeLimit);
    ej::Get(j, "hasTimeLimit", d.hasTimeLimit);
    ej::Get(j, "scoreIsPointsNotTime", d.scoreIsPointsNotTime);
    ej::Get(j, "highestIsBest", d.highestIsBest);
    ej::Get(j, "useCountdownTimer", d.useCountdownTimer);
    ej::Get(j, "useTrickScoreboard", d.useTrickScoreboard);
    ej::Get(j, "useTimeScoreboard", d.useTimeScoreboard);
    ej::Get(j, "useStopwatch", d.useStopwatch);
    ej::Get(j, "powerUpPausesTime", d.powerUpPausesTime);
    ej::Get(j, "powerUpPointsMultiplier", d.powerUpPointsMultiplier);
    ej::Get(j, "isImplemented", d.isImplemented);

    // Held by a shared pointer, so copies of the descriptor can share one request list instead of
    // each copying it.
    auto requests = std::make_shared<std::vector<ChallengeTrickRequirement>>();
    if (auto it = j.find("tricksRequired"); it != j.end() && it->is_array()) {
        for (const nlohmann::json& r : *it) {
            ChallengeTrickRequirement request;
            // One bad request refuses the whole row rather than being dropped, so a challenge is
            // not offered with part of its list.
            if (!r.is_object() || !ReadRequest(r, request)) {
                eng::log::Error(
                    "challenges",
                    "Trick request must name a trick, a grab or NONE, and a time - row not offered");
                return std::nullopt;
            }
            requests->push_back(request);
        }
    }
    // Only the on-demand kind needs requests; for other kinds a missing list, or one that is not
    // an array, simply counts as empty.
    if (d.challengeType == ChallengeType::OnDemand && requests->empty()) {
        eng::log::Error("challenges", "On-demand challenge has no trick requests - row not offered");
        return std::nullopt;
    }
    if (!requests->empty()) d.tricksRequired = std::move(requests);
    return d;
}
}  // namespace

namespace challenge_table {

// Sets nothing but the id, so the other fields keep the descriptor's defaults; index 4 gives id 5.
ChallengeDescriptor Placeholder(int index) {
    ChallengeDescriptor d;
    d.challengeID = static_cast<ChallengeID>(index + 1);
    return d;
}

std::vector<ChallengeDescriptor> FromText(std::string_view text) {
    std::vector<ChallengeDescriptor> table;
    table.reserve(cChallengeTableRows);
    const std::optional<nlohmann::json> doc = ej::Parse(text);
    // Points into doc, so doc has to stay alive until the loop below has read the last row.
    const nlohmann::json* rows = nullptr;
    if (doc && doc->is_object()) {
        if (auto it = doc->find("challenges"); it != doc->end() && it->is_array()) rows = &*it;
    }
    if (!rows) eng::log::Error("challenges", "Challenge table unreadable - no challenge offered");
    // A wrong count is logged but does not reject the table: with ten rows, indexes 10 and 11
    // become placeholders, and with fourteen the last two are not read.
    if (rows && rows->size() != static_cast<size_t>(cChallengeTableRows))
        eng::log::Error("challenges", "Challenge table must have twelve rows - missing rows not offered");
    for (int i = 0; i < cChallengeTableRows; ++i) {
        std::optional<ChallengeDescriptor> row;
        if (rows && static_cast<size_t>(i) < rows->size()) row = ReadRow((*rows)[static_cast<size_t>(i)], i);
        table.push_back(row ? *row : Placeholder(i));
    }
    return table;
}

// A missing file still gives a full table, made of placeholders only, so code that looks up a row
// by id finds one.
std::vector<ChallengeDescriptor> Load(std::string_view path) {
    const std::optional<std::string> text = eng::Resources::LoadText(path);
    if (!text) {
        eng::log::Error("challenges", "Challenge table missing - no challenge offered");
        std::vector<ChallengeDescriptor> table;
        for (int i = 0; i < cChallengeTableRows; ++i) table.push_back(Placeholder(i));
        return table;
    }
    return FromText(*text);
}

}  // namespace challenge_table
