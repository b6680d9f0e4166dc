#pragma once
// The file store of saved recordings: the list of their headers and one file per recording in the
// data folder. For now it keeps the header list consistent with the files present and deletes
// recordings; writing and reading recording files joins it with the replay files' own work.
#include <memory>
#include <string>
#include <vector>

#include "game/Replay/ReplayDataHeader.h"

class ReplayData;

class ReplaySaveLoad {
public:
    // The headers of the saved recordings, oldest first.
    static inline std::vector<ReplayDataHeader> savedReplays;

    // Reads the header list at start-up, dropping headers whose file has gone.
    static void LoadHeaders();
    // Drops headers whose recording file is missing; true when none was dropped.
    static bool ValidateAndResolveHeaders();
    // Writes the recording as a new file and appends its header.
    static void Save(const ReplayData& replayData);
    static void DeleteSavedReplay(const ReplayDataHeader& header);
    // The recording in a saved file, or null (logged) when it cannot be read.
    static std::unique_ptr<ReplayData> LoadDataFromFile(const std::string& dataPath);
};
