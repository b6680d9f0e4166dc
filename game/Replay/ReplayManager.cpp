/*
 * Moves a status and a playback clock over the one recording held, whether captured or loaded. In
 * a capture the frame references are filled first, because SaveReplayData commits the frame.
 * PlayReplay reads the clock, picks the frame and then settles clock and status; the button and
 * scrub methods just set what its next call will read.
 */
#include "game/Replay/ReplayManager.h"

#include "engine/core/Log.h"
#include "engine/loop/Time.h"
#include "game/QVA/QVAMath.h"
#include "game/Replay/ReplaySaveLoad.h"
#include "game/Types/GameControlsData.h"

void ReplayManager::InitialiseForRecording() {
    mReplayData = std::make_unique<ReplayData>();
    mReplayState = ReplayStatus::None;
}

void ReplayManager::SaveReplayData(float gameTime, const GameControlsData& controls) {
    if (!mReplayData) {
        eng::log::Error("replay", "Attempting to save replay when one hasn't been initialised");
        return;
    }
    InputData_Replay& input = mReplayData->InputDataFrameReference();
    input.SetBoardEdgeForce(controls.BoardEdgeForce());
    input.SetBarAngle(controls.BarAngle());
    mReplayData->SaveFrame(gameTime);
}

void ReplayManager::PrepareForPlayback() {
    mReplayPlaybackTime = 0.0f;
    mReplayState = ReplayStatus::Paused;
}

// A call steps the clock in Paused as well as in Playing, so a pause holds for as long as the
// caller makes no calls.
const ReplayFrameData* ReplayManager::PlayReplay() {
    if (!mReplayData) return nullptr;
    bool isLast = false;
    const ReplayFrameData* frame = mReplayData->GetFrameForTime(mReplayPlaybackTime, isLast);
    if (!frame) return nullptr;
    if (mReplayState == ReplayStatus::Scrubbing) {
        // The clock snaps to the frame shown.
        mReplayPlaybackTime = mLastReplayPlaybackTime = frame->GameTime() - ReplayStartTime();
    } else {
        // Kept before the step, since this is the time the returned frame was chosen for.
        mLastReplayPlaybackTime = mReplayPlaybackTime;
        mReplayPlaybackTime += eng::Time::DeltaTime();
    }
    // Reaching the newest frame in a scrub sets a flag and leaves the status alone; a change to
    // Finished here would make ScrubEnded return early.
    if (!isLast) {
        mScrubHasReachedReplayFinish = false;
    } else if (mReplayState == ReplayStatus::Scrubbing) {
        mScrubHasReachedReplayFinish = true;
    } else {
        mReplayState = ReplayStatus::Finished;
    }
    return frame;
}

const ReplayFrameData* ReplayManager::EndReplay() {
    mReplayPlaybackTime = 0.0f;
    return mReplayData ? mReplayData->GetFrameLast() : nullptr;
}

// While scrubbing, PlayReplay snaps the last clock to the shown frame's own time, so a small drag
// that still resolves to that frame compares equal.
bool ReplayManager::NextScrubFrameIsSameAsLastScrubFrame() const {
    if (!mReplayData) return true;
    bool isLast = false;
    const ReplayFrameData* frame = mReplayData->GetFrameForTime(mReplayPlaybackTime, isLast);
    return frame && QVAMath::Approximately(frame->GameTime() - ReplayStartTime(), mLastReplayPlaybackTime);
}

void ReplayManager::PlayPauseReloadButtonPressed() {
    switch (mReplayState) {
        case ReplayStatus::Playing:
            mReplayState = ReplayStatus::Paused;
            break;
        case ReplayStatus::Paused:
            mReplayState = ReplayStatus::Playing;
            break;
        case ReplayStatus::Finished:
            // Goes back to the start but stays paused; a second press starts playback.
            mReplayPlaybackTime = 0.0f;
            mReplayState = ReplayStatus::Paused;
            break;
        default:
            break;
    }
}

void ReplayManager::ScrubStarted() {
    // Finished is remembered as Paused, so a scrub back from the end does not return to Finished.
    mPreScrubState = mReplayState == ReplayStatus::Playing ? ReplayStatus::Playing : ReplayStatus::Paused;
    mReplayState = ReplayStatus::Scrubbing;
}

void ReplayManager::Scrubbing(float suggestedTime) {
    // The suggestion is in game time: with a start of 12 s, 15 s puts the clock at 3 s.
    mReplayPlaybackTime = suggestedTime - ReplayStartTime();
}

void ReplayManager::ScrubEnded() {
    // An end without a scrub (a stray pointer-up) must not take playback to a remembered status.
    if (mReplayState != ReplayStatus::Scrubbing) return;
    mReplayState = mScrubHasReachedReplayFinish ? ReplayStatus::Finished : mPreScrubState;
}

void ReplayManager::LoadSavedReplayInfo() {
    ReplaySaveLoad::LoadHeaders();
}

void ReplayManager::LoadReplayFromFile(const ReplayDataHeader& header) {
    // The old recording is replaced even when the load gives null. Clock and status stay as they
    // were until PrepareForPlayback resets them.
    mReplayData = ReplaySaveLoad::LoadDataFromFile(header.DataPath());
    if (!mReplayData) eng::log::Error("replay", "NULL Replay Data - File");
}

void ReplayManager::LoadReplayFromResources(const std::string& path) {
    mReplayData = ReplaySaveLoad::LoadDataFromResources(path);
    if (!mReplayData) eng::log::Error("replay", "NULL Replay Data - Resources");
}

ReplaySaveOutcome ReplayManager::SaveReplayToDisk(const GameParameters& settings) {
    // Nothing recorded is nothing written.
    if (!mReplayData) return ReplaySaveOutcome::WriteFailed;
    ReplaySaveOutcome outcome = ReplaySaveOutcome::WriteFailed;
    ReplaySaveLoad::Save(*mReplayData, settings, &outcome);
    return outcome;
}

void ReplayManager::DeleteSavedReplay(const ReplayDataHeader& header) {
    ReplaySaveLoad::DeleteSavedReplay(header);
}

void ReplayManager::Cleanup() {
    if (mReplayData) mReplayData->Cleanup();
    mReplayData.reset();
}
