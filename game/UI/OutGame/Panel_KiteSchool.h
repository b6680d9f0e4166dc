#pragma once
// The kite-school page: the chain of lessons marked from the profile's progress each time it opens
// and, after a lesson's first completion, the unlock window for the feature it opened and the XP
// reward flown from the lesson's stars.
#include <memory>
#include <vector>

#include "engine/core/Event.h"
#include "engine/math/Vector3.h"
#include "engine/scene/Component.h"
#include "engine/scene/Object.h"
#include "game/Types/TutorialType.h"

namespace eng {
class Texture;
}
class FeatureUnlockPanel;
class KiteSchoolButton;
class KiteSchoolElement;
class OutgameBottomBar;
class Panel_Loading;
class QVACanvasGroup;

class Panel_KiteSchool : public eng::Component {
public:
    // (xp to award, world position it flies from)
    static inline eng::StaticEvent<int, eng::Vector3> KiteSchoolAwardXP;
    static inline eng::StaticEvent<> KiteSchoolUnlockedFeatureStart;
    static inline eng::StaticEvent<> KiteSchoolUnlockedFeatureEnd;

    eng::Ref<OutgameBottomBar> pBottomBar;
    eng::Ref<Panel_Loading> pLoadingScreen;
    eng::Ref<QVACanvasGroup> pMainContent;
    eng::Ref<FeatureUnlockPanel> pUnlockWindow;
    eng::Ref<KiteSchoolElement> pFirstElement;
    std::vector<std::shared_ptr<eng::Texture>> pPictures;  // keeps the sprites' textures alive

    void ShowPanel();
    void HidePanel();
    void InitialisePage();
    void PlayRewardSequenceIfRequired();
    // Bound to the unlock window's button.
    void UnlockButtonPressed();

    bool WaitingToApplaudUser() const { return mWaitingToApplaudUser; }

protected:
    void OnFrame() override;

private:
    TutorialType LastCompleted() const;
    // The same, held to the chain's last lesson (a stored one beyond it marks the whole chain).
    TutorialType LastCompletedOnChain() const;
    void SetTitle(const char* term);

    bool mWaitingToApplaudUser = false;
};
