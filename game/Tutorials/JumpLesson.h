#pragma once
// A jump lesson whose rider fails by crashing into the terrain or wiping out. The coordinator sends
// him back; each kind is explained by its panel the first time in the lesson's life only, and the
// ride goes on after the panel's show-me (or at once for a kind already explained).
#include "engine/core/Log.h"
#include "game/KiteSurf/KiteSurfManager.h"
#include "game/Tutorials/VZLLesson.h"
#include "game/Types/ActionState.h"

// `UI` has ShowFailedTextPanel_TerrainCollision and ShowFailedTextPanel_Wipeout; `State` has
// ResetAfterCollision and Normal.
template <class State, class UI>
class JumpLesson : public VZLLesson<State, LessonEntryOrder::AfterChange> {
protected:
    // Normal's look at the coordinator: a crash or a wipeout is reported and asks for
    // ResetAfterCollision, which Normal takes in its next frame.
    void CheckForFailure() {
        const KiteSurfManager* coordinator = this->mKiteSurfManager.Get();
        if (!coordinator) return;
        if (coordinator->CurrentActionState() == ActionState::CrashIntoTerrain) {
            mFailedTerrain = true;
            this->OnFail_TerrainBoundary();
            this->mNextState = State::ResetAfterCollision;
        } else if (coordinator->CurrentActionState() == ActionState::Wipeout) {
            mFailedWipeout = true;
            this->OnFail_SatDown();
            this->mNextState = State::ResetAfterCollision;
        }
    }

    void EnterResetAfterCollision() {
        if (!mFailedWipeout && !mFailedTerrain)
            eng::log::Error("lesson", "What fail message should be displayed?");
        mShownFailedMessage = false;
        this->mShowMeButtonPressed = false;
    }
    void ExitResetAfterCollision(UI* ui) {
        if (!ui) return;
        if (mFailedTerrain)
            ui->ShowFailedTextPanel_TerrainCollision(false, false);
        else if (mFailedWipeout)
            ui->ShowFailedTextPanel_Wipeout(false, false);
    }
    // Once the coordinator has the rider back: the failure's panel the first time, then Normal on
    // its show-me.
    void RunResetAfterCollision(UI* ui) {
        const KiteSurfManager* coordinator = this->mKiteSurfManager.Get();
        if (!coordinator || coordinator->CurrentActionState() != ActionState::Default) return;
        if (mShownFailedMessage) {
            if (this->mShowMeButtonPressed) this->ChangeTutorialState(State::Normal);
        } else if (mFailedWipeout && !mShownWipeoutMessage) {
            this->mForceNeutralBar = true;
            if (ui) ui->ShowFailedTextPanel_Wipeout(true, false);
            mShownWipeoutMessage = mShownFailedMessage = true;
        } else if (mFailedTerrain && !mShownCrashTerrainMessage) {
            this->mForceNeutralBar = true;
            if (ui) ui->ShowFailedTextPanel_TerrainCollision(true, false);
            mShownCrashTerrainMessage = mShownFailedMessage = true;
        } else {
            // A kind already explained shows nothing again.
            this->ChangeTutorialState(State::Normal);
        }
    }

    bool mFailedWipeout = false;  // the failure of the current ResetAfterCollision
    bool mFailedTerrain = false;
    bool mShownCrashTerrainMessage = false;  // each panel once in the lesson's life
    bool mShownWipeoutMessage = false;
    bool mShownFailedMessage = false;  // a failure panel is up
};
