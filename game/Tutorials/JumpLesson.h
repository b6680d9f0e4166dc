#pragma once
// A jump lesson whose rider fails by crashing into the terrain or wiping out. The coordinator sends
// him back; each kind is explained by its panel the first time in the lesson's life only, and the
// ride goes on after the panel's show-me (or at once for a kind already explained).
#include <bitset>
#include <cstddef>

#include "game/KiteSurf/KiteSurfManager.h"
#include "game/Tutorials/VZLLesson.h"
#include "game/Types/ActionState.h"

// `UI` has ShowFailedTextPanel_TerrainCollision and ShowFailedTextPanel_Wipeout; `State` has
// ResetAfterCollision and Normal.
template <class State, class UI>
class JumpLesson : public VZLLesson<State, LessonEntryOrder::AfterChange> {
protected:
    static constexpr LessonFailureRow<UI> cFailures[] = {
        {LessonFailure::TerrainCollision, FailureReport::TerrainBoundary,
         &UI::ShowFailedTextPanel_TerrainCollision},
        {LessonFailure::Wipeout, FailureReport::SatDown, &UI::ShowFailedTextPanel_Wipeout},
    };

    // Normal's look at the coordinator: a crash or a wipeout is reported and asks for
    // ResetAfterCollision, which Normal takes in its next frame.
    void CheckForFailure() {
        const KiteSurfManager* coordinator = this->mKiteSurfManager.Get();
        if (!coordinator) return;
        if (coordinator->CurrentActionState() == ActionState::CrashIntoTerrain) {
            this->Fail(cFailures, LessonFailure::TerrainCollision);
            this->mNextState = State::ResetAfterCollision;
        } else if (coordinator->CurrentActionState() == ActionState::Wipeout) {
            this->Fail(cFailures, LessonFailure::Wipeout);
            this->mNextState = State::ResetAfterCollision;
        }
    }

    void EnterResetAfterCollision() { this->EnterFailure(); }
    void ExitResetAfterCollision(UI* ui) { this->ShowFailurePanel(ui, cFailures, false); }
    // Once the coordinator has the rider back: the failure's panel the first time, then Normal on
    // its show-me.
    void RunResetAfterCollision(UI* ui) {
        if (!this->RiderIsBack()) return;
        if (this->mShownFailedMessage) {
            if (this->mShowMeButtonPressed) this->ChangeTutorialState(State::Normal);
            return;
        }
        for (const LessonFailureRow<UI>& row : cFailures) {
            const auto kind = static_cast<std::size_t>(row.reason);
            if (!this->HasFailed(row.reason) || mExplained.test(kind)) continue;
            this->mForceNeutralBar = true;
            if (ui) (ui->*row.panel)(true, false);
            mExplained.set(kind);
            this->mShownFailedMessage = true;
            return;
        }
        // A kind already explained shows nothing again.
        this->ChangeTutorialState(State::Normal);
    }

    // Each kind's panel once in the lesson's life.
    std::bitset<static_cast<std::size_t>(LessonFailure::Count)> mExplained;
};
