#include "game/Replay/ReplaySaveLoad.h"

#include <algorithm>

#include "engine/core/Log.h"
#include "engine/io/DataFolder.h"
#include "game/Replay/ReplayData.h"

void ReplaySaveLoad::LoadHeaders() {
    ValidateAndResolveHeaders();
}

bool ReplaySaveLoad::ValidateAndResolveHeaders() {
    const size_t before = savedReplays.size();
    std::erase_if(savedReplays,
                  [](const ReplayDataHeader& h) { return !eng::DataFolder::Exists(h.DataPath()); });
    return savedReplays.size() == before;
}

void ReplaySaveLoad::Save(const ReplayData& /*replayData*/) {
    eng::log::Info("Saving recordings to files is not available yet");
}

void ReplaySaveLoad::DeleteSavedReplay(const ReplayDataHeader& header) {
    if (eng::DataFolder::Exists(header.DataPath())) eng::DataFolder::Delete(header.DataPath());
    std::erase_if(savedReplays, [&](const ReplayDataHeader& h) { return h.DataPath() == header.DataPath(); });
}

std::unique_ptr<ReplayData> ReplaySaveLoad::LoadDataFromFile(const std::string& dataPath) {
    if (!eng::DataFolder::Exists(dataPath)) eng::log::Error("Replay file not found - " + dataPath);
    return nullptr;  // no recording file can be read yet
}
