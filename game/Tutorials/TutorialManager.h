#pragma once
// Owns the lessons of this build. For now only what the profile reads: which
// lessons exist. The kite school adds creating and driving them.
#include <string>
#include <vector>

#include "engine/scene/Component.h"

class TutorialManager : public eng::Component {
public:
    // Template paths of the lessons, indexed by TutorialType (entry 0, None, included).
    std::vector<std::string> pTutorials;

    // Bits 0 to n - 1 set for the n entries of pTutorials: bit t means lesson t exists.
    int TutorialsAvailable() const;
};
