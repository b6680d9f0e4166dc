/*
 * Fills a small box with a jump's height and hang time and slides it in, after Initialise has
 * moved it sideways for the challenges where the action camera's picture is on.
 */
#include "game/UI/InGame/Panel_JumpStats.h"

#include "engine/scene/GameObject.h"
#include "engine/ui/Label.h"
#include "engine/ui/RectTransform.h"
#include "game/Shared/CommonStrings.h"
#include "game/Shared/Pallix.h"
#include "game/Types/GameParameters.h"

void Panel_JumpStats::Initialise() {
    Pallix* profile = Pallix::instance();
    if (!profile || !profile->ActionCameraOn()) return;
    const GameParameters& settings = *profile->GameSettings();
    const ChallengeType kind = settings.Challenge();
    if (settings.GameMode() != GameMode::ChallengeMode ||
        (kind != ChallengeType::CompZone && kind != ChallengeType::DownwindBlitz))
        return;
    // Both ends of the slide get the same x, so the box doesn't drift sideways as it moves.
    pOffScreenPosition.x = pXPosCompZoneDBlitzActionCameraOn;
    pOnScreenPosition.x = pXPosCompZoneDBlitzActionCameraOn;
    // The box's present place is moved as well, or it would stand at the old x until a slide moved
    // it.
    if (eng::RectTransform* rt = eng::RectTransform::Of(GetGameObject())) {
        eng::Vector3 at = rt->AnchoredPosition3D();
        at.x = pXPosCompZoneDBlitzActionCameraOn;
        rt->SetAnchoredPosition3D(at);
    }
}

void Panel_JumpStats::Show(float jumpHeight, float hangTime) {
    if (heightValue) heightValue->SetText(CommonStrings::ToStringF1(jumpHeight));
    if (hangTimeValue) hangTimeValue->SetText(CommonStrings::ToStringF1(hangTime));
    QVASlidePanel::Show(true);
}
