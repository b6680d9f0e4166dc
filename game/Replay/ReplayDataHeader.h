#pragma once
// The header of one saved recording: when it was saved, a copy of the session settings it was ridden
// with, and the name of its file in the data folder. Copies share the settings object, which nothing
// changes once the header is made.
#include <memory>
#include <string>

#include "engine/core/Clock.h"

class GameParameters;

class ReplayDataHeader {
public:
    ReplayDataHeader() = default;
    ReplayDataHeader(eng::DateTime dateTime, std::shared_ptr<const GameParameters> gameSettings,
                     std::string dataPath)
        : mDateTime(dateTime), mGameSettings(std::move(gameSettings)), mDataPath(std::move(dataPath)) {}

    eng::DateTime TimeOfRecording() const { return mDateTime; }
    // The stored settings; null for a header read from a damaged list.
    const GameParameters* ReplayGameSettings() const { return mGameSettings.get(); }
    const std::string& DataPath() const { return mDataPath; }

private:
    eng::DateTime mDateTime;
    std::shared_ptr<const GameParameters> mGameSettings;
    std::string mDataPath;  // "/" + seconds + ".rep"
};
