#include "tools/ridebot/ScenePlayer.h"

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "engine/input/ScriptedInput.h"
#include "engine/scene/Scene.h"
#include "engine/testing/Harness.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UISystem.h"
#include "game/Controls/BoardController_EdgingSlider.h"
#include "game/Controls/ControlsTemplates.h"
#include "game/Controls/GameControlsManager.h"
#include "game/Controls/Panel_TrickSelection.h"
#include "game/KiteSurf/Character/CharacterManager.h"
#include "game/KiteSurf/Character/CharacterPhysics.h"
#include "game/KiteSurf/Character/CommonPhysics.h"
#include "game/KiteSurf/Kite/KiteManager.h"
#include "game/KiteSurf/KiteSurfManager.h"
#include "game/Types/ActionState.h"
#include "game/Types/KiteData.h"

namespace ridebot {
namespace {

// What FindObjectOfType gives for a type the scene holds once (null while it is inactive), kept
// between calls: the player asks for the same few every frame, and a scan of the whole scene costs
// more than the rest of its frame. A type held more than once is looked up every time.
template <class T>
T* Live(const eng::Harness& harness) {
    static eng::Ref<T> sKept;
    static const eng::Scene* sKeptIn = nullptr;
    static bool sSingle = false;
    if (sKeptIn != &harness.GetScene() || !sKept) {
        const std::vector<T*> all = harness.FindObjectsOfType<T>(true);
        sSingle = all.size() == 1;
        sKept = sSingle ? all.front() : nullptr;
        sKeptIn = &harness.GetScene();
    }
    if (!sSingle) return harness.FindObjectOfType<T>();
    T* t = sKept.Get();
    return t && !t->IsDestroyRequested() && t->GetGameObject().IsActiveInHierarchy() ? t : nullptr;
}

}  // namespace

KiteSurfManager* ScenePlayer::Coordinator(const eng::Harness& harness) {
    return Live<KiteSurfManager>(harness);
}
KiteManager* ScenePlayer::Kite(const eng::Harness& harness) {
    return Live<KiteManager>(harness);
}
GameControlsManager* ScenePlayer::Controls(const eng::Harness& harness) {
    return Live<GameControlsManager>(harness);
}
CharacterPhysics& ScenePlayer::Rider(const eng::Harness& harness) {
    return *Coordinator(harness)->pCharacterManager->Physics();
}
bool ScenePlayer::Up(const eng::Harness& harness) {
    return Coordinator(harness)->pCharacterManager->RiderIsUpOnBoard();
}
ActionState ScenePlayer::Action(const eng::Harness& harness) {
    return Coordinator(harness)->CurrentActionState();
}
bool ScenePlayer::Airborne(const eng::Harness& harness) {
    const ActionState a = Action(harness);
    return a == ActionState::Pop || a == ActionState::Jump;
}

void ScenePlayer::TiltFor(eng::Harness& harness, float bar) {
    const float r = -bar / 55.0f;
    const float x = std::fabs(r) < 1e-3f ? 0.0f : std::copysign(0.1f + 0.2f * std::fabs(r), r);
    harness.Input().SetAcceleration({x, -0.7f, -0.7f});
}

void ScenePlayer::SteerByTilt(eng::Harness& harness, bool riderUp) {
    KiteSurfManager* k = Coordinator(harness);
    KiteManager* kite = Kite(harness);
    // Off a ride (the menus, a loading screen) there is no kite to fly: hold the device level.
    if (!k || !kite || !kite->pLinesRoot) {
        TiltFor(harness, 0.0f);
        return;
    }
    const eng::Vector3 offset = k->GetKiteData().Position() - k->RiderTransform().Position();
    const eng::Vector3 nose = kite->pLinesRoot->GetTransform().Rotation() * eng::Vector3::Back();
    TiltFor(harness, pilot.SteerKite(offset, nose, riderUp, Airborne(harness), harness.FrameTime()));
}

eng::RectTransform* ScenePlayer::ShownEdgingKnob(const eng::Harness& harness) {
    auto* slider = Live<BoardController_EdgingSlider>(harness);
    if (!slider || !slider->GetGameObject().IsActiveInHierarchy()) return nullptr;
    return eng::RectTransform::Of(slider->GetGameObject());
}

bool ScenePlayer::EdgeBy(eng::Harness& harness, float edge) {
    eng::RectTransform* knob = ShownEdgingKnob(harness);
    if (!knob) {
        LiftEdgeThumb(harness);
        return true;
    }
    if (!edgeThumbDown) {
        if (!harness.GetEngine().GetUI().ElementScreenCentre(BoardController_EdgingSlider::cKnobName,
                                                             edgeThumb))
            return false;
        edgeThumbDown = true;
    } else {
        const auto* slider = Live<BoardController_EdgingSlider>(harness);
        // Nine tenths of the way to the knob's mark each frame, not all of it: the thumb goes on while a
        // fresh press waits out the interface's drag threshold, and the whole way then overshoots.
        constexpr float cThumbShare = 0.9f;
        const float pixelsPerUnit = knob->ScreenRect().height / knob->Height();
        edgeThumb.y +=
            (-edge * slider->MaxTravel() - knob->AnchoredPosition().y) * pixelsPerUnit * cThumbShare;
    }
    harness.Input().SetTouch(edgeFinger, edgeThumb);
    return true;
}

void ScenePlayer::LiftEdgeThumb(eng::Harness& harness) {
    if (edgeThumbDown) harness.Input().ReleaseTouch(edgeFinger);
    edgeThumbDown = false;
}

bool ScenePlayer::PutThumbOnKnob(eng::Harness& harness) {
    eng::UISystem* ui = eng::UISystem::ForScene(harness.GetScene());
    if (!ui->ElementScreenCentre(BoardController_EdgingSlider::cKnobName, knobRest)) return false;
    edgeThumb = knobRest;
    holdUpwind = true;
    return true;
}

void ScenePlayer::HoldUpwind(eng::Harness& harness) {
    const CharacterPhysics* rider = Live<CharacterPhysics>(harness);
    const eng::Vector3 v =
        rider->Velocity().SqrMagnitude() > 1e-4f ? rider->Velocity() : rider->RightFootDirection();
    const float heading = std::atan2(-v.z, std::fabs(v.x)) * 57.29578f;
    float want = std::clamp((5.0f - heading) * 0.05f, -1.0f, 1.0f);
    if (CommonPhysics::RidingToeside(rider->RightFootDirection())) want = -want;
    GameControlsManager* controls = Live<GameControlsManager>(harness);
    const float edge = controls->GameControllerData().BoardEdgeForce();
    edgeThumb.y = std::clamp(edgeThumb.y - (want - edge) * 12.0f, knobRest.y - 80.0f, knobRest.y + 80.0f);
    harness.Input().SetTouch(edgeFinger, edgeThumb);
}

void ScenePlayer::Edge(eng::Harness& harness) {
    const ActionState a = Action(harness);
    const bool riding =
        Up(harness) && a != ActionState::Load && a != ActionState::Pop && a != ActionState::Jump;
    // While the controls are off (a lesson's panel) the slider lets go of the thumb and does not take
    // it back: the thumb is lifted, to press the knob afresh once they are on again.
    const GameControlsManager* controls = harness.FindObjectOfType<GameControlsManager>();
    const bool enabled = controls && controls->GameControlsEnabled();
    if (!ShownEdgingKnob(harness) || !riding || !enabled) {
        LiftEdgeThumb(harness);
        return;
    }
    EdgeBy(harness, pilot.EdgeBoard(Rider(harness), rideTime));
}

void ScenePlayer::Jump(eng::Harness& harness) {
    rideTime += harness.FrameTime();
    upFor = Up(harness) && Action(harness) == ActionState::Default ? upFor + harness.FrameTime() : 0.0f;
    GameControlsManager* controls = Live<GameControlsManager>(harness);
    Panel_TrickSelection* fan = controls->TrickSelection();
    if (trickHeld) {
        heldFor += harness.FrameTime();
        if (heldFor >= 0.8f || Action(harness) != ActionState::Load) {
            harness.Input().ReleaseTouch(trickFinger, trickAt);
            trickHeld = false;
            lastJump = rideTime;
        }
        return;
    }
    // Only from a steady ride at speed: some seconds up since the last landing.
    if (jumpEvery <= 0.0f || rideTime - lastJump < jumpEvery || upFor < 2.0f ||
        std::fabs(Rider(harness).Speed()) < 4.0f)
        return;
    if (!fan ||
        (fan->CurrentTrickAvailability() != TrickSelectionType::Heel &&
         fan->CurrentTrickAvailability() != TrickSelectionType::Toe) ||
        !fan->SelectorAvailable())
        return;
    eng::UISystem* ui = eng::UISystem::ForScene(harness.GetScene());
    if (!ui->ElementScreenCentre(std::string(cTrickButtonName) + std::to_string(trickButton), trickAt))
        return;
    harness.Input().SetTouch(trickFinger, trickAt);
    trickHeld = true;
    heldFor = 0.0f;
}

void ScenePlayer::EndRide(eng::Harness& harness) {
    if (edgeThumbDown) harness.Input().ReleaseTouch(edgeFinger);
    if (trickHeld) harness.Input().ReleaseTouch(trickFinger, trickAt);
    pilot = RideBot{};
    jumpEvery = 6.0f;
    trickButton = 1;
    rideTime = lastJump = heldFor = upFor = 0.0f;
    trickHeld = edgeThumbDown = false;
}

}  // namespace ridebot
