#include "game/Replay/ReplaySaveLoad.h"

#include <algorithm>
#include <string>
#include <unordered_set>

#include "engine/core/Log.h"
#include "engine/core/TextFormat.h"
#include "engine/io/DataFolder.h"
#include "engine/resources/Resources.h"
#include "game/Replay/ReplayData.h"
#include "game/Replay/ReplayFileFormat.h"
#include "game/Types/GameParameters.h"

namespace {
constexpr const char* cHeaderFilePath = "/savedReplays.vzl";
constexpr std::string_view cRecordingExtension = ".rep";
// s added to a name's seconds while another file or header has it: two saves within one tick of a
// coarse or reset clock still get a file each.
constexpr double cNameStep = 0.001;

bool NameTaken(const std::string& dataPath) {
    return eng::DataFolder::Exists(dataPath) ||
           std::any_of(ReplaySaveLoad::savedReplays.begin(), ReplaySaveLoad::savedReplays.end(),
                       [&](const ReplayDataHeader& h) { return h.DataPath() == dataPath; });
}

std::string NameForSeconds(double seconds) {
    std::string name = "/";
    name.append(eng::fmt::DoubleG15(seconds)).append(cRecordingExtension);
    return name;
}
}  // namespace

std::string ReplaySaveLoad::DataPathFor(const eng::DateTime& local) {
    return NameForSeconds(local - eng::DateTime(2000, 1, 1));
}

bool ReplaySaveLoad::IsRecordingName(std::string_view dataPath) {
    return dataPath.starts_with('/') && dataPath.size() > cRecordingExtension.size() + 1 &&
           dataPath.ends_with(cRecordingExtension) && eng::DataFolder::IsValidName(dataPath);
}

void ReplaySaveLoad::LoadHeaders() {
    ForgetHeaders();
    if (!eng::DataFolder::Exists(cHeaderFilePath)) {
        // Recordings without a list are orphans, unless a list set aside as unreadable may still
        // name them: those are kept for whoever recovers it.
        if (!eng::DataFolder::List("savedReplays.vzl.damaged*").empty()) {
            if (!eng::DataFolder::List("*.rep").empty())
                eng::log::Warning("replay",
                                  "Saved replay list missing - recordings kept for the list set aside");
            return;
        }
        for (const std::string& orphan : eng::DataFolder::List("*.rep")) eng::DataFolder::Delete(orphan);
        return;
    }
    const auto bytes = eng::DataFolder::ReadAll(cHeaderFilePath, ReplayFileFormat::cMaxHeaderListBytes);
    auto headers = bytes ? ReplayFileFormat::ReadHeaders(*bytes, &sUnshown) : std::nullopt;
    if (!headers) {
        // The recordings may still be good: keep them, and the list file, for a later look.
        eng::log::Error("replay", "Saved replay list unreadable - starting with none");
        sListUnreadable = true;
        return;
    }
    savedReplays = std::move(*headers);
    const size_t read = savedReplays.size() + sUnshown.size();
    auto badName = [](const ReplayDataHeader& h) { return !IsRecordingName(h.DataPath()); };
    std::erase_if(savedReplays, badName);
    std::erase_if(sUnshown, badName);
    const size_t named = savedReplays.size() + sUnshown.size();
    if (named != read) eng::log::Error("replay", "Saved replay header with a bad file name dropped");
    // The game saves each ride to a file of its own: a second header naming one is none of its saves.
    std::unordered_set<std::string> paths;
    auto second = [&paths](const ReplayDataHeader& h) { return !paths.insert(h.DataPath()).second; };
    std::erase_if(savedReplays, second);
    std::erase_if(sUnshown, second);
    if (savedReplays.size() + sUnshown.size() != named)
        eng::log::Error("replay", "Saved replay header naming another's file dropped");
    if (ValidateAndResolveHeaders() && savedReplays.size() + sUnshown.size() != read) SaveReplayHeaders();
}

void ReplaySaveLoad::ForgetHeaders() {
    savedReplays.clear();
    sUnshown.clear();
    sListUnreadable = false;
}

bool ReplaySaveLoad::ValidateAndResolveHeaders() {
    const size_t before = savedReplays.size();
    std::erase_if(savedReplays,
                  [](const ReplayDataHeader& h) { return !eng::DataFolder::Exists(h.DataPath()); });
    if (savedReplays.size() == before) return true;
    if (savedReplays.empty() && sUnshown.empty()) {
        eng::DataFolder::Delete(cHeaderFilePath);
    } else {
        SaveReplayHeaders();
    }
    return false;
}

bool ReplaySaveLoad::FilesPresent(std::size_t first, std::size_t count) {
    const std::size_t end =
        first < savedReplays.size() ? std::min(savedReplays.size(), first + count) : first;
    for (std::size_t i = first; i < end; ++i)
        if (!eng::DataFolder::Exists(savedReplays[i].DataPath())) return false;
    return true;
}

bool ReplaySaveLoad::Save(const ReplayData& replayData, const GameParameters& settings,
                          ReplaySaveOutcome* outcome) {
    ReplaySaveOutcome ignored = ReplaySaveOutcome::Saved;
    ReplaySaveOutcome& result = outcome ? *outcome : ignored;
    result = ReplaySaveOutcome::ListFull;
    if (savedReplays.size() >= ReplayFileFormat::cMaxHeaders) {
        // A list the game reads back whole: the player deletes a ride to save another.
        eng::log::Error("replay", "Replay save failed - " + std::to_string(ReplayFileFormat::cMaxHeaders) +
                                      " saved rides are the most kept");
        return false;
    }
    const eng::DateTime now = eng::Clock::Now();
    double seconds = now - eng::DateTime(2000, 1, 1);
    std::string dataPath = NameForSeconds(seconds);
    while (NameTaken(dataPath)) dataPath = NameForSeconds(seconds += cNameStep);

    result = ReplaySaveOutcome::WriteFailed;
    std::vector<std::uint8_t> bytes;
    if (!ReplayFileFormat::WriteRecordingFile(replayData, bytes) ||
        !eng::DataFolder::WriteAtomic(dataPath, bytes)) {
        eng::log::Error("replay", "Replay save failed - " + dataPath);
        return false;
    }
    savedReplays.emplace_back(now, std::make_shared<const GameParameters>(settings), dataPath);
    if (!SaveReplayHeaders()) {
        // A recording the list does not name would be lost: take the save back whole.
        savedReplays.pop_back();
        eng::DataFolder::Delete(dataPath);
        eng::log::Error("replay", "Replay save failed - " + dataPath);
        return false;
    }
    result = ReplaySaveOutcome::Saved;
    return true;
}

void ReplaySaveLoad::DeleteSavedReplay(const ReplayDataHeader& header) {
    const std::string dataPath = header.DataPath();  // the header may be one of the list's own
    if (IsRecordingName(dataPath)) eng::DataFolder::Delete(dataPath);
    std::erase_if(savedReplays, [&](const ReplayDataHeader& h) { return h.DataPath() == dataPath; });
    SaveReplayHeaders();
}

std::unique_ptr<ReplayData> ReplaySaveLoad::LoadDataFromFile(const std::string& dataPath) {
    if (!IsRecordingName(dataPath) || !eng::DataFolder::Exists(dataPath)) {
        eng::log::Info("replay", "Replay file not found - " + dataPath);
        return nullptr;
    }
    const auto bytes = eng::DataFolder::ReadAll(dataPath, ReplayFileFormat::cMaxRecordingFileBytes);
    std::unique_ptr<ReplayData> replayData = bytes ? ReplayFileFormat::ReadRecordingFile(*bytes) : nullptr;
    if (replayData && replayData->ReplayIsOldFormat()) replayData->ReverseFramesAndUpdate();
    return replayData;
}

std::unique_ptr<ReplayData> ReplaySaveLoad::LoadDataFromResources(const std::string& path) {
    const auto bytes = eng::Resources::LoadBinary(path, ReplayFileFormat::cMaxRecordingFileBytes);
    if (!bytes) return nullptr;
    std::unique_ptr<ReplayData> replayData = ReplayFileFormat::ReadRecordingFile(*bytes);
    if (replayData) replayData->ReverseFramesAndUpdate();
    return replayData;
}

bool ReplaySaveLoad::SaveReplayHeaders() {
    std::vector<ReplayDataHeader> every;
    if (!sUnshown.empty()) {
        every.reserve(savedReplays.size() + sUnshown.size());
        every.insert(every.end(), savedReplays.begin(), savedReplays.end());
        every.insert(every.end(), sUnshown.begin(), sUnshown.end());
    }
    std::vector<std::uint8_t> bytes;
    if (!ReplayFileFormat::WriteHeaders(sUnshown.empty() ? savedReplays : every, bytes)) {
        eng::log::Error("replay", "Saved replay list could not be written");
        return false;
    }
    // A list the game could not read may still name rides that a player or a later version can
    // recover: it goes under a name of its own (never over one set aside before) ahead of the first
    // write, and comes back when that write fails, so a failed save leaves the folder as it was.
    std::string setAside;
    if (sListUnreadable && eng::DataFolder::Exists(cHeaderFilePath)) {
        setAside = eng::DataFolder::SetAside(cHeaderFilePath);
        if (setAside.empty()) {
            eng::log::Error("replay",
                            "Saved replay list unreadable and could not be set aside - not written over");
            return false;
        }
    }
    if (!eng::DataFolder::WriteAtomic(cHeaderFilePath, bytes)) {
        eng::log::Error("replay", "Saved replay list could not be written");
        if (!setAside.empty() && !eng::DataFolder::PutBack(setAside, cHeaderFilePath))
            eng::log::Error("replay",
                            "Saved replay list unreadable and left set aside as " + setAside.substr(1));
        return false;
    }
    if (!setAside.empty())
        eng::log::Warning("replay", "Saved replay list unreadable - set aside as " + setAside.substr(1));
    sListUnreadable = false;
    return true;
}
