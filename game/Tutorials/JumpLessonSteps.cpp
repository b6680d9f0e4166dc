/*
 * Shows a trick button held for as long as the replay is loading.
 */
#include "game/Tutorials/JumpLessonSteps.h"

#include "game/Controls/GameControlsManager.h"
#include "game/Controls/Panel_TrickSelection.h"
#include "game/Tutorials/VZLTutorial.h"

namespace jump_lesson {

void HoldTrickButtonWhileLoading(VZLTutorial& lesson, GameControlsManager* controls,
                                 TrickSelectionButton button) {
    // Comes before the null check, so the bar updates even without controls.
    const bool loading = lesson.UpdateReplayPopBar();
    if (controls) controls->SimulateTrickSelectorButtonPress(button, loading, false);
}

}  // namespace jump_lesson
