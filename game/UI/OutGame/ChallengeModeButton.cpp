/*
 * Fills in one challenge card from its descriptor and the profile's saved score. Each Show method
 * calls SetState for what the looks share, then uses SetLayout and ShowStars, or hides those parts
 * itself when locked. SetTypeAndID has to run before ShowAsCompleted and ShowAsNotCompleted,
 * because SetLayout picks its block and best score by the stored type and id, not by the
 * descriptor's. Authored references may be empty: the helpers then skip that part.
 */
#include "game/UI/OutGame/ChallengeModeButton.h"

#include <string>

#include "engine/core/Log.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "game/QVA/QVAObjectPulse.h"
#include "game/QVA/UIBuild.h"
#include "game/Shared/CommonStrings.h"
#include "game/Shared/Pallix.h"
#include "game/Types/CommonChallengeMode.h"
#include "game/Types/GameParameters.h"

namespace {
// A locked button is dimmed but solid, so the backdrop never shows through its text.
const eng::Color cLockedTint{0.7f, 0.7f, 0.7f, 1.0f};
// Dashes stand in for the best score or time until the challenge is completed.
const char* const cNoBestScore = "-------";
const char* const cNoBestTime = "--' --\"";

void SetActive(const eng::Ref<eng::GameObject>& obj, bool active) {
    if (eng::GameObject* o = obj.Get()) o->SetActive(active);
}
// Overload for components: it switches the whole object that holds the component, not the
// component alone.
template <class C>
void SetActive(const eng::Ref<C>& component, bool active) {
    if (C* c = component.Get()) c->GetGameObject().SetActive(active);
}
void SetText(const eng::Ref<eng::Label>& label, const std::string& text) {
    if (eng::Label* l = label.Get()) l->SetText(text);
}
}  // namespace

std::string ChallengeModeButton::ConditionsText(const WeatherConditions& conditions) {
    return GameParameters::WeatherTimeDisplayText(conditions.weatherTime) + ",\n" +
           GameParameters::WindDirectionDisplayText(conditions.windDirection) + ", " +
           GameParameters::WindSpeedDisplayText(conditions.windSpeed);
}

void ChallengeModeButton::SetTypeAndID(ChallengeID challengeID, ChallengeType challengeType) {
    mChallengeID = challengeID;
    mChallengeType = challengeType;
    SetText(pChallengeIdText, std::to_string(static_cast<int>(challengeID)));
    SetText(pChallengeTypeText, CommonStrings::StringForChallengeType(challengeType));
}

void ChallengeModeButton::ShowAsCompleted(const ChallengeDescriptor& descriptor,
                                          const WeatherConditions* conditions) {
    SetState(false, descriptor.isImplemented, pImageCompleted);
    SetLayout(descriptor, true, conditions);
    const Pallix* profile = Pallix::instance();
    // Without a profile the score counts as 0. The stars are worked out again from the stored
    // score on each call, so calling this again picks up a better result.
    const int best = profile ? profile->ChallengeScore(descriptor.challengeID) : 0;
    ShowStars(CommonChallengeMode::StarsForChallengeScore(descriptor, best));
    // The card may have been the next one to play before, with its pulse still running from
    // ShowAsNotCompleted.
    if (QVAObjectPulse* pulse = Pulser()) pulse->StopPulse();
}

void ChallengeModeButton::ShowAsNotCompleted(const ChallengeDescriptor& descriptor,
                                             const WeatherConditions* conditions) {
    SetState(false, descriptor.isImplemented, pImageNotCompleted);
    SetLayout(descriptor, false, conditions);
    ShowStars(0);
    if (QVAObjectPulse* pulse = Pulser()) pulse->StartPulse();
}

void ChallengeModeButton::ShowAsLocked(const ChallengeDescriptor& descriptor) {
    // A locked challenge that is implemented keeps the ordinary unfinished background, darkened by
    // the locked tint; one that is not implemented has a background of its own.
    SetState(true, descriptor.isImplemented,
             descriptor.isImplemented ? pImageNotCompleted : pImageNotImplemented);
    SetActive(pDblitzCompZoneObj, false);
    SetActive(pTimeTrialPhotoPerfectRunObj, false);
    SetActive(pTick, false);
    SetActive(pConditionsObj, false);
    HideStars();
}

void ChallengeModeButton::SetState(bool locked, bool implemented, const eng::Sprite& background) {
    // Both flags are needed: an unimplemented challenge shown as completed or next to play carries
    // no label.
    SetActive(pTextToImplement, locked && !implemented);
    SetActive(pLock, locked);
    // The group stays fully opaque even when locked; the dimming comes only from the image colour
    // set below.
    if (eng::CanvasGroup* group = Group()) group->SetAlpha(1.0f);
    if (eng::Button* button = PressButton()) button->SetInteractable(!locked);
    if (eng::Image* image = Background()) {
        image->SetSprite(background);
        image->SetColor(locked ? cLockedTint : uibuild::cWhite);
    }
}

void ChallengeModeButton::SetLayout(const ChallengeDescriptor& descriptor, bool complete,
                                    const WeatherConditions* conditions) {
    SetActive(pTick, complete);
    SetActive(pConditionsObj, conditions != nullptr);
    const Pallix* profile = Pallix::instance();
    // Left empty unless the challenge is completed and a profile exists, so a completed card
    // without a profile shows a blank value, not the dashes.
    const std::string best =
        complete && profile ? profile->ChallengeScoreString(mChallengeID, descriptor.scoreIsPointsNotTime)
                            : std::string();
    // Each case switches one block on and the other off, so a card given a new type does not keep
    // the old block. An unlisted type is only logged and leaves both blocks as they were.
    switch (mChallengeType) {
        case ChallengeType::DownwindBlitz:
        case ChallengeType::CompZone:
        case ChallengeType::OnDemand:
            SetActive(pTimeTrialPhotoPerfectRunObj, false);
            SetActive(pDblitzCompZoneObj, true);
            SetText(pDblitzCompZoneBestScoreText, complete ? best : cNoBestScore);
            break;
        case ChallengeType::TimeTrial:
        case ChallengeType::PhotoShoot:
        case ChallengeType::PerfectRun:
            SetActive(pTimeTrialPhotoPerfectRunObj, true);
            SetActive(pDblitzCompZoneObj, false);
            SetText(pTimeTrialPhotoPerfectRunBestTimeText, complete ? best : cNoBestTime);
            break;
        default:
            eng::log::Error("ui", "Invalid challenge type when showing challenge button");
            break;
    }
    // With null conditions the old text stays in the label, but its block was hidden above.
    if (conditions) SetText(pConditionsText, ConditionsText(*conditions));
}

void ChallengeModeButton::ShowStars(int numStars) {
    if (!pMedals) return;
    pMedals->SetActive(true);
    // Stars fill from the first: with numStars 2, stars 0 and 1 get the medal sprite and star 2
    // the empty one; 0 leaves all three empty.
    for (int i = 0; i < 3; ++i)
        if (eng::Image* star = pStars[static_cast<size_t>(i)].Get())
            star->SetSprite(numStars > i ? pMedalStarSprite : pEmptyStarSprite);
}

void ChallengeModeButton::HideStars() {
    SetActive(pMedals, false);
}

eng::Vector3 ChallengeModeButton::MedalPosition(int medalIdx) const {
    // An index outside 0 to 2 also falls through to the button's own position, so the caller gets
    // a usable point either way.
    if (medalIdx >= 0 && medalIdx < 3)
        if (const eng::Image* star = pStars[static_cast<size_t>(medalIdx)].Get())
            return star->GetGameObject().GetTransform().Position();
    return GetGameObject().GetTransform().Position();
}

void ChallengeModeButton::ChallengeModeButtonPressed() {
    // Until SetTypeAndID has run, the id raised here is the default ChallengeAll.
    ChallengeRequested.Raise(mChallengeID);
}

eng::CanvasGroup* ChallengeModeButton::Group() {
    // Looked up on first use and then kept; while the reference is empty, each call searches
    // again. The result can be null, so callers test it. The three getters below work the same
    // way.
    if (!mCanvasGroup) mCanvasGroup = GetGameObject().GetComponent<eng::CanvasGroup>();
    return mCanvasGroup.Get();
}

eng::Button* ChallengeModeButton::PressButton() {
    if (!mButton) mButton = GetGameObject().GetComponent<eng::Button>();
    return mButton.Get();
}

eng::Image* ChallengeModeButton::Background() {
    if (!mImage) mImage = GetGameObject().GetComponent<eng::Image>();
    return mImage.Get();
}

QVAObjectPulse* ChallengeModeButton::Pulser() {
    if (!mPulser) mPulser = GetGameObject().GetComponent<QVAObjectPulse>();
    return mPulser.Get();
}
