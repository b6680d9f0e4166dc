#pragma once
// The congratulation window for a feature just unlocked: one message object per kind of unlock,
// the first unlock of the list choosing which shows.
#include <vector>

#include "engine/scene/Object.h"
#include "game/QVA/QVACanvasGroup.h"
#include "game/Types/GameEnums.h"

namespace eng {
class GameObject;
}

class FeatureUnlockPanel : public QVACanvasGroup {
public:
    eng::Ref<eng::GameObject> pFreeride;
    eng::Ref<eng::GameObject> pJumps;
    eng::Ref<eng::GameObject> pGrabs_ChallengeMode;
    eng::Ref<eng::GameObject> pToeside;

    // Shown at once with the message of the list's first unlock; an empty list shows nothing.
    void ShowImmediate(const std::vector<UnlockType>& unlocks);
    using QVACanvasGroup::ShowImmediate;
};
