#pragma once
// The file store of saved recordings: the list of their headers ("/savedReplays.vzl") and one file
// per recording in the data folder, plus the canned recordings among the application's resources.
// Every write goes through the data folder's atomic write, so a failure leaves the old files whole.
#include <cstddef>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Clock.h"
#include "game/Replay/ReplayDataHeader.h"
#include "game/Replay/ReplaySaveOutcome.h"

class GameParameters;
class ReplayData;

class ReplaySaveLoad {
public:
    // The headers of the saved recordings, oldest first; named as their file is, "/savedReplays.vzl".
    static inline std::vector<ReplayDataHeader> savedReplays;  // NOLINT(readability-identifier-naming)

    // Reads the header list at start-up, dropping headers whose file has gone, whose name is not a
    // recording's or that name another header's file. Without a list, recording files are orphans
    // and are deleted; an unreadable list is taken as empty and left in place, and the first write
    // of the list sets it aside under its own name first ("/savedReplays.vzl.damaged", then
    // ".damaged.2", ...), the recordings it named untouched. Headers past the most the game keeps
    // (a list written before it kept no more) are not shown but stay in every rewrite of the list.
    static void LoadHeaders();
    // Forgets the headers read, shown and unshown, as a fresh process starts.
    static void ForgetHeaders();
    // Drops headers whose recording file is missing; true when none was dropped.
    static bool ValidateAndResolveHeaders();
    // True when the shown headers from `first`, `count` of them (cut to the list), all have their
    // recording file: a look at part of the list, which drops nothing.
    static bool FilesPresent(std::size_t first, std::size_t count);
    // Writes the recording as a new file and appends its header with a copy of `settings`. False
    // (logged) when writing failed or the list holds the most it can: no header is added and the
    // list file is unchanged; `outcome`, when given, says which.
    static bool Save(const ReplayData& replayData, const GameParameters& settings,
                     ReplaySaveOutcome* outcome = nullptr);
    static void DeleteSavedReplay(const ReplayDataHeader& header);
    // The recording in a saved file, or null (logged) when it is missing or cannot be read.
    static std::unique_ptr<ReplayData> LoadDataFromFile(const std::string& dataPath);
    // A canned recording (stored newest first, so always reversed), or null.
    static std::unique_ptr<ReplayData> LoadDataFromResources(const std::string& path);

    // "/" + seconds from 2000-01-01 00:00 to `local` (general form, the culture's separator) + ".rep".
    static std::string DataPathFor(const eng::DateTime& local);
    // True for one plain name ending in ".rep": the only files a header may name.
    static bool IsRecordingName(std::string_view dataPath);

private:
    static bool SaveReplayHeaders();

    // Headers read past the most the game keeps, in list order after the shown ones.
    static inline std::vector<ReplayDataHeader> sUnshown;
    // The list in the folder could not be read at start-up and has not been set aside yet.
    static inline bool sListUnreadable = false;
};
