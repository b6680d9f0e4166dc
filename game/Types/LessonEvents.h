#pragma once
// The lessons' class-level events that folders below the lessons hear: the profile stores a
// completed lesson's progress, the session coordinator and the edging slider reset on a restart, the
// in-game interface shows a demonstration's pop bar,
// without including the lesson base.
#include "engine/core/Event.h"
#include "game/Types/TutorialType.h"

struct LessonEvents {
    // Raised when a lesson is completed (VZLTutorial::TutorialFinishedInSuccess names the same event).
    static inline eng::StaticEvent<TutorialType> TutorialFinishedInSuccess;
    // Raised when the player restarts the current lesson (VZLTutorial::RestartCurrentTutorial).
    static inline eng::StaticEvent<TutorialType> RestartCurrentTutorial;
    // A demonstrated jump load's pop bar, shown by the in-game interface (pop score 0..1, inside the
    // riding area; VZLTutorial::TutorialReplayShowPopBar and ...HidePopBar name the same events).
    static inline eng::StaticEvent<float, bool> TutorialReplayShowPopBar;
    static inline eng::StaticEvent<> TutorialReplayHidePopBar;
};
