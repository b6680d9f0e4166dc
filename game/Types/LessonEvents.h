#pragma once
// The lessons' class-level events that folders below the lessons hear: the profile stores a
// completed lesson's progress without including the lesson host.
#include "engine/core/Event.h"
#include "game/Types/TutorialType.h"

struct LessonEvents {
    // Raised when a lesson is completed (VZLTutorial::TutorialFinishedInSuccess names the same event).
    static inline eng::Event<TutorialType> TutorialFinishedInSuccess;
};
