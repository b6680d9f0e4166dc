/*
 * Bundles the state of one moment by value, so a frame needs no other object to hold its records.
 * A frame is either built complete from the four records or default-made and filled through the
 * non-const accessors.
 */
#pragma once
// One recorded frame: its game time and the four records it owns. The member order is the order a
// recording stores them.
#include <utility>

#include "game/Types/AnimData_Replay.h"
#include "game/Types/CharacterData_Replay.h"
#include "game/Types/InputData_Replay.h"
#include "game/Types/KiteData_Replay.h"

class ReplayFrameData {
public:
    ReplayFrameData() = default;
    // Taken by value and moved into place, so temporaries passed in are not copied a second time.
    ReplayFrameData(float gameTime, InputData_Replay inputData, CharacterData_Replay characterData,
                    KiteData_Replay kiteData, AnimData_Replay animData)
        : mGameTime(gameTime),
          mInputData(std::move(inputData)),
          mCharacterData(std::move(characterData)),
          mKiteData(std::move(kiteData)),
          mAnimData(std::move(animData)) {}

    float GameTime() const { return mGameTime; }
    void SetGameTime(float value) { mGameTime = value; }
    // Refers to the frame's own record, so writes change the frame; the reference lasts only as
    // long as the frame.
    InputData_Replay& InputData() { return mInputData; }
    const InputData_Replay& InputData() const { return mInputData; }
    CharacterData_Replay& CharacterData() { return mCharacterData; }
    const CharacterData_Replay& CharacterData() const { return mCharacterData; }
    // Inside this class the name KiteData means this method, not the class of that name.
    KiteData_Replay& KiteData() { return mKiteData; }
    const KiteData_Replay& KiteData() const { return mKiteData; }
    AnimData_Replay& AnimData() { return mAnimData; }
    const AnimData_Replay& AnimData() const { return mAnimData; }

private:
    float mGameTime = 0.0f;  // s, the game clock at capture
    InputData_Replay mInputData;
    CharacterData_Replay mCharacterData;
    KiteData_Replay mKiteData;
    AnimData_Replay mAnimData;
};
