#pragma once
// The recorder and player: holds the current recording, captures one frame per late pass of the
// ride, and steps, pauses, reloads and scrubs playback. It never places the rider: each playback
// step returns a frame for the caller to show. It also fronts the file store of saved recordings.
#include <memory>
#include <string>

#include "engine/scene/Component.h"
#include "game/Replay/ReplayData.h"
#include "game/Replay/ReplayDataHeader.h"
#include "game/Replay/ReplaySaveOutcome.h"
#include "game/Types/ReplayStatus.h"

class GameControlsData;
class GameParameters;

class ReplayManager : public eng::Component {
public:
    // --- Recording ---
    void InitialiseForRecording();
    CharacterData_Replay& CharacterDataFrameReference() { return mReplayData->CharacterDataFrameReference(); }
    KiteData_Replay& KiteDataFrameReference() { return mReplayData->KiteDataFrameReference(); }
    AnimData_Replay& AnimDataFrameReference() { return mReplayData->AnimDataFrameReference(); }
    // Copies the control record's edge force and bar angle into the frame being captured and saves it.
    void SaveReplayData(float gameTime, const GameControlsData& controls);

    // --- Playback; each needs a recording, and gives none (or 0) without one ---
    float ReplayStartTime() const { return mReplayData ? mReplayData->StartGameTime() : 0.0f; }
    float ReplayEndTime() const { return mReplayData ? mReplayData->EndGameTime() : 0.0f; }
    float ReplayCurrentTime() const { return ReplayStartTime() + mReplayPlaybackTime; }
    const ReplayData* AllReplayData() const { return mReplayData.get(); }
    ReplayStatus ReplayState() const { return mReplayState; }
    void PrepareForPlayback();
    void SeekReplayToTime(float seconds) { mReplayPlaybackTime = seconds; }
    // One playback step: the frame for the playback clock (null without a recording).
    const ReplayFrameData* PlayReplay();
    // The newest frame (null when empty); the playback clock back to 0.
    const ReplayFrameData* EndReplay();
    bool NextScrubFrameIsSameAsLastScrubFrame() const;
    void PlayPauseReloadButtonPressed();
    void ScrubStarted();
    void Scrubbing(float suggestedTime);
    void ScrubEnded();

    // --- Storage ---
    void LoadSavedReplayInfo();
    // Loads the header's file as the current recording; none (logged) when it cannot be read.
    void LoadReplayFromFile(const ReplayDataHeader& header);
    // Loads a canned recording as the current one; none (logged) when it cannot be read.
    void LoadReplayFromResources(const std::string& path);
    // Saves the current recording with the session's settings: Saved, or why nothing was.
    ReplaySaveOutcome SaveReplayToDisk(const GameParameters& settings);
    void DeleteSavedReplay(const ReplayDataHeader& header);
    void Cleanup();
    void RemoveReplayData() { mReplayData.reset(); }

private:
    ReplayStatus mReplayState = ReplayStatus::None;
    ReplayStatus mPreScrubState = ReplayStatus::None;  // status to return to when a scrub ends
    std::unique_ptr<ReplayData> mReplayData;           // the current recording, or none
    float mReplayPlaybackTime = 0.0f;                  // s from the window start
    float mLastReplayPlaybackTime = 0.0f;              // s, clock of the frame last returned
    bool mScrubHasReachedReplayFinish = false;         // the last scrubbed frame was the newest
};
