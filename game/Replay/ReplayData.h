#pragma once
// One recording: a fixed ring of 2,100 frames made once when recording is armed, kept in time order
// (oldest first, the slot being refilled last), and the game times of the playable window: the
// newest 1,800 frames. Older frames stay so the board spray can be rebuilt from before the window.
#include <memory>
#include <vector>

#include "game/Types/ReplayFrameData.h"

class ReplayData {
public:
    static constexpr int cFrameCount = 2100;    // MAX_REPLAY_FRAMES_STD + MAX_REPLAY_FRAMES_SIM
    static constexpr int cWindowFrames = 1800;  // frames playback shows (30 s at 60 per second)

    ReplayData();
    // Clears the list; the recording is unusable afterwards.
    void Cleanup();

    float StartGameTime() const { return mReplayStartGameTime; }
    float EndGameTime() const { return mReplayEndGameTime; }
    int CurrentSaveFrame() const { return mCurrentSaveFrame; }
    int FrameCount() const { return static_cast<int>(mFrameData.size()); }

    // The records of the frame being captured (at the write position).
    CharacterData_Replay& CharacterDataFrameReference() { return Writing().CharacterData(); }
    KiteData_Replay& KiteDataFrameReference() { return Writing().KiteData(); }
    AnimData_Replay& AnimDataFrameReference() { return Writing().AnimData(); }
    InputData_Replay& InputDataFrameReference() { return Writing().InputData(); }
    // Stamps the frame being captured and advances, rotating the ring once it is full.
    void SaveFrame(float gameTime);

    // The frame at `index`, clamped to the captured frames.
    const ReplayFrameData* GetFrameForIndex(int index) const;
    // The frame showing `timeFromReplayStart` seconds after the window start (see the .cpp).
    const ReplayFrameData* GetFrameForTime(float timeFromReplayStart, bool& isLastFrame) const;
    // The newest frame, or null when nothing was captured.
    const ReplayFrameData* GetFrameLast() const;
    // The last captured position whose game time is at or before `requiredTime`.
    int FrameForRequiredTime(float requiredTime) const;
    int EarliestFrameIndex() const { return 0; }

private:
    ReplayFrameData& Writing() { return *mFrameData[static_cast<size_t>(mCurrentSaveFrame)]; }
    // The scan both lookups share: the last captured position not later than `target`.
    int PositionFor(float target) const;

    std::vector<std::unique_ptr<ReplayFrameData>> mFrameData;  // position 0 is the oldest kept frame
    int mCurrentSaveFrame = 0;                                 // write position = frames captured
    float mReplayStartGameTime = 0.0f;                         // s, first frame of the playable window
    float mReplayEndGameTime = 0.0f;                           // s, newest frame
};
