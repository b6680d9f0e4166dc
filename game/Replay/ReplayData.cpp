/*
 * Records frames into preallocated slots and finds them again by index or game time. SaveFrame
 * stamps the slot at mCurrentSaveFrame and moves on; once the slots run out it rotates the list,
 * so captured frames stay oldest first. The lookups read only positions below mCurrentSaveFrame
 * and rely on that time order.
 */
#include "game/Replay/ReplayData.h"

#include <algorithm>

#include "engine/core/Assert.h"

ReplayData::ReplayData() {
    mFrameData.reserve(cFrameCount);
    for (int i = 0; i < cFrameCount; ++i) mFrameData.push_back(std::make_unique<ReplayFrameData>());
}

ReplayData::ReplayData(std::vector<std::unique_ptr<ReplayFrameData>> frames, int currentSaveFrame,
                       float startGameTime, float endGameTime)
    : mFrameData(std::move(frames)),
      mCurrentSaveFrame(std::clamp(currentSaveFrame, 0, static_cast<int>(mFrameData.size()))),
      mReplayStartGameTime(startGameTime),
      mReplayEndGameTime(endGameTime) {
    for (const auto& frame : mFrameData) KS_ASSERT(frame != nullptr, "a loaded recording holds every frame");
}

// Destroys the frames, after which SaveFrame does nothing and the lookups return null, but the
// FrameReference accessors must not be called.
void ReplayData::Cleanup() {
    mFrameData.clear();
    mFrameData.shrink_to_fit();
    mCurrentSaveFrame = 0;
}

void ReplayData::SaveFrame(float gameTime) {
    if (mFrameData.empty()) return;
    Writing().SetGameTime(gameTime);
    const int n = mCurrentSaveFrame + 1;
    if (n >= FrameCount()) {
        // Full: the oldest frame object becomes the slot to refill; no frame is allocated.
        std::rotate(mFrameData.begin(), mFrameData.begin() + 1, mFrameData.end());
        mCurrentSaveFrame = FrameCount() - 1;
        // The last slot is the one to refill, so with 2100 slots the newest frame is at 2098 and
        // the window starts at 2099 - 1800 = 299.
        mReplayStartGameTime = mFrameData[static_cast<size_t>(FrameCount() - 1 - cWindowFrames)]->GameTime();
    } else {
        mCurrentSaveFrame = n;
        // Here n counts the captured frames: up to 1800 the window starts at 0, and at 1801 it
        // starts at 1.
        const int windowStart = n > cWindowFrames ? n - cWindowFrames : 0;
        mReplayStartGameTime = mFrameData[static_cast<size_t>(windowStart)]->GameTime();
    }
    mReplayEndGameTime = gameTime;
}

const ReplayFrameData* ReplayData::GetFrameForIndex(int index) const {
    if (mFrameData.empty()) return nullptr;
    // With nothing captured this gives position 0, so the caller gets an unfilled frame rather
    // than null.
    const int last = std::max(0, mCurrentSaveFrame - 1);
    return mFrameData[static_cast<size_t>(std::clamp(index, 0, last))].get();
}

// Finds the first frame later than target and steps back one. For times 10.0, 10.1 and 10.2, a
// target of 10.15 stops at 2 and returns 1. A target before all frames gives 0, one past them the
// newest.
int ReplayData::PositionFor(float target) const {
    for (int i = 0; i < mCurrentSaveFrame; ++i)
        if (mFrameData[static_cast<size_t>(i)]->GameTime() > target) return i > 0 ? i - 1 : 0;
    return std::max(0, mCurrentSaveFrame - 1);
}

// Scans from position 0, not the window start, so a time before the window gives an older frame.
const ReplayFrameData* ReplayData::GetFrameForTime(float timeFromReplayStart, bool& isLastFrame) const {
    isLastFrame = false;
    if (mFrameData.empty()) return nullptr;
    const int position = PositionFor(mReplayStartGameTime + timeFromReplayStart);
    isLastFrame = mCurrentSaveFrame > 0 && position == mCurrentSaveFrame - 1;
    return mFrameData[static_cast<size_t>(position)].get();
}

const ReplayFrameData* ReplayData::GetFrameLast() const {
    if (mCurrentSaveFrame <= 0 || mFrameData.empty()) return nullptr;
    return mFrameData[static_cast<size_t>(mCurrentSaveFrame - 1)].get();
}

int ReplayData::FrameForRequiredTime(float requiredTime) const {
    return mCurrentSaveFrame <= 0 ? 0 : PositionFor(requiredTime);
}

// Recognises frames stored newest first by the second being earlier than the first; equal times do
// not count.
bool ReplayData::ReplayIsOldFormat() const {
    return FrameCount() >= 3 && mCurrentSaveFrame >= 2 &&
           mFrameData[1]->GameTime() < mFrameData[0]->GameTime();
}

void ReplayData::ReverseFramesAndUpdate() {
    // Positions past w hold no captured frame, so they stay where they are.
    const int captured = std::min(mCurrentSaveFrame, FrameCount());
    std::reverse(mFrameData.begin(), mFrameData.begin() + captured);
    // Marks the jump data valid in every slot, including those that hold no captured frame.
    for (const auto& frame : mFrameData) frame->CharacterData().JumpData().SetDataValid(true);
}

float ReplayData::FirstFrameGameTime() const {
    return mFrameData.empty() ? 0.0f : mFrameData.front()->GameTime();
}

float ReplayData::LastFrameGameTime() const {
    return mFrameData.empty() ? 0.0f : mFrameData.back()->GameTime();
}
