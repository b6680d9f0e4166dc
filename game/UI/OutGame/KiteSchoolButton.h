#pragma once
// The kite-school page's chain: elements joined by pNext, the plain ones connectors with a tick
// for the way already covered, the buttons one lesson each.
#include "engine/core/Event.h"
#include "engine/math/Vector3.h"
#include "engine/scene/Component.h"
#include "engine/scene/Object.h"
#include "engine/ui/Sprite.h"
#include "game/Types/TutorialType.h"

namespace eng {
class Button;
class CanvasGroup;
class GameObject;
class Image;
}  // namespace eng
class QVAObjectPulse;
class XpRewardStars;

class KiteSchoolElement : public eng::Component {
public:
    eng::Ref<eng::GameObject> pTick;  // may be absent
    eng::Ref<KiteSchoolElement> pNext;

    void ShowTick();
    void HideTick();
};

class KiteSchoolButton : public KiteSchoolElement {
public:
    static constexpr float cLockedAlpha = 0.6f;

    static inline eng::StaticEvent<TutorialType> TutorialRequested;

    TutorialType pTutorial = TutorialType::None;
    eng::Ref<eng::GameObject> pLock;
    eng::Sprite pImageNotCompleted;
    eng::Sprite pImageNotImplemented;
    eng::Sprite pImageCompleted;
    eng::Ref<XpRewardStars> pRewardStars;

    TutorialType Tutorial() const { return pTutorial; }

    // Bound to the button: asks for the lesson when this build has it.
    void KiteSchoolButtonPressed();
    void ShowAsCompleted();
    void ShowAsNotCompleted();
    void ShowAsLocked();
    // World position of reward star `medalIdx` (0 up), where an award flies from.
    eng::Vector3 MedalPosition(int medalIdx) const;

private:
    void FetchParts();
    void SetLook(bool ticked, bool locked, float alpha, const eng::Sprite& sprite);

    eng::Ref<eng::CanvasGroup> mCanvasGroup;
    eng::Ref<eng::Button> mButton;
    eng::Ref<eng::Image> mImage;
    eng::Ref<QVAObjectPulse> mPulser;
    bool mFetched = false;
};
