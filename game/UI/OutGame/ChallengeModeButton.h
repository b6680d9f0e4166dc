#pragma once
// One challenge of the select screen's row: its number and kind, and one of three looks: completed
// (tick, stored best, its stars), next to play (pulsing, its fixed conditions) or locked (dimmed,
// padlock, not pressable). A press raises a class-level request with the challenge.
#include <array>

#include "engine/core/Event.h"
#include "engine/math/Vector3.h"
#include "engine/scene/Component.h"
#include "engine/scene/Object.h"
#include "engine/ui/Sprite.h"
#include "game/Types/ChallengeDescriptor.h"
#include "game/Types/WeatherConditions.h"

namespace eng {
class Button;
class CanvasGroup;
class Image;
class Label;
}  // namespace eng
class QVAObjectPulse;

class ChallengeModeButton : public eng::Component {
public:
    using ChallengeModeButtonEvent = eng::StaticEvent<ChallengeID>;
    static inline ChallengeModeButtonEvent ChallengeRequested;

    // --- Authored ---
    eng::Ref<eng::GameObject> pDblitzCompZoneObj;            // the points layout (best score)
    eng::Ref<eng::GameObject> pTimeTrialPhotoPerfectRunObj;  // the time layout (best time)
    eng::Ref<eng::GameObject> pConditionsObj;                // the conditions block
    eng::Ref<eng::Label> pChallengeTypeText;
    eng::Ref<eng::Label> pChallengeIdText;
    eng::Ref<eng::Label> pTextToImplement;  // shown on a challenge that is not offered yet
    eng::Ref<eng::Label> pDblitzCompZoneBestScoreText;
    eng::Ref<eng::Label> pTimeTrialPhotoPerfectRunBestTimeText;
    eng::Ref<eng::Label> pConditionsText;  // weather, wind direction and wind speed
    eng::Ref<eng::Image> pLock;
    eng::Ref<eng::Image> pTick;
    eng::Sprite pImageNotCompleted;
    eng::Sprite pImageNotImplemented;
    eng::Sprite pImageCompleted;
    // The stars (optional): the row's object and its three images, empty or earned.
    eng::Ref<eng::GameObject> pMedals;
    std::array<eng::Ref<eng::Image>, 3> pStars;
    eng::Sprite pEmptyStarSprite;
    eng::Sprite pMedalStarSprite;

    void SetTypeAndID(ChallengeID challengeID, ChallengeType challengeType);
    void ShowAsCompleted(const ChallengeDescriptor& descriptor, const WeatherConditions* conditions);
    void ShowAsNotCompleted(const ChallengeDescriptor& descriptor, const WeatherConditions* conditions);
    void ShowAsLocked(const ChallengeDescriptor& descriptor);
    // Bound to the button: raises ChallengeRequested with this challenge.
    void ChallengeModeButtonPressed();
    // World position of star 0, 1 or 2; the button's own position without stars.
    eng::Vector3 MedalPosition(int medalIdx) const;
    ChallengeID challengeID() const { return mChallengeID; }

    // The conditions line: "weather,\ndirection, speed".
    static std::string ConditionsText(const WeatherConditions& conditions);

private:
    // Tick, best and conditions for a completed (complete) or a next-to-play button. Null conditions
    // (the location's list has no entry for it) hide the conditions block.
    void SetLayout(const ChallengeDescriptor& descriptor, bool complete, const WeatherConditions* conditions);
    // Opacity, pressability, background and the padlock and not-implemented label.
    void SetState(bool locked, bool implemented, const eng::Sprite& background);
    void ShowStars(int numStars);
    void HideStars();
    eng::CanvasGroup* Group();
    eng::Button* PressButton();
    eng::Image* Background();
    QVAObjectPulse* Pulser();

    ChallengeID mChallengeID = ChallengeID::ChallengeAll;
    ChallengeType mChallengeType = ChallengeType::None;
    eng::Ref<eng::CanvasGroup> mCanvasGroup;
    eng::Ref<eng::Button> mButton;
    eng::Ref<eng::Image> mImage;
    eng::Ref<QVAObjectPulse> mPulser;
};
