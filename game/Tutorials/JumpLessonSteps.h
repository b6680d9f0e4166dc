#pragma once
// What the jump lessons' demonstrations share: the trick button shown held while the recorded rider
// loads for a jump.
#include <cstdint>

class GameControlsManager;
class VZLTutorial;
enum class TrickSelectionButton : int32_t;

namespace jump_lesson {

// The pop bar follows the recorded pop score and `button` looks held while it shows; the button's
// function is not performed.
void HoldTrickButtonWhileLoading(VZLTutorial& lesson, GameControlsManager* controls,
                                 TrickSelectionButton button);

}  // namespace jump_lesson
