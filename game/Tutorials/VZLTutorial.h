#pragma once
// The lesson base. For now only the class-level events other subsystems hear;
// the kite school fills in the lesson behaviour.
#include "engine/core/Event.h"
#include "engine/scene/Component.h"
#include "game/Tutorials/TutorialType.h"

class VZLTutorial : public eng::Component {
public:
    // Raised when a lesson is completed; the profile stores the progress.
    static inline eng::Event<TutorialType> TutorialFinishedInSuccess;
};
