#include "game/Controls/Panel_BoardEdgingSlider.h"

#include "engine/core/Log.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/RectTransform.h"
#include "game/Controls/BoardController_EdgingSlider.h"
#include "game/Shared/ControlParameters.h"
#include "game/Shared/Pallix.h"
#include "game/Types/LessonEvents.h"

namespace {
bool KiteControlSet() {
    Pallix* profile = Pallix::instance();
    const CustomUserSetting_Options kite =
        profile ? profile->ControlSettings().kiteControlSetting() : CustomUserSetting_Options::Invalid;
    return kite == CustomUserSetting_Options::KiteControl_ThumbBar ||
           kite == CustomUserSetting_Options::KiteControl_Accelerometer;
}
}  // namespace

eng::RectTransform* Panel_BoardEdgingSlider::rectTransform() {
    return eng::RectTransform::Of(GetGameObject());
}

void Panel_BoardEdgingSlider::Initialise(bool usesDemoTouches) {
    mIsDemo = false;
    LoadUserDefinedProperties();
    if (pBoardController) pBoardController->Initialise(usesDemoTouches);
    if (!mListening) {
        LessonEvents::RestartCurrentTutorial.Add(this, &Panel_BoardEdgingSlider::OnRestartCurrentTutorial);
        mListening = true;
    }
}

void Panel_BoardEdgingSlider::Cleanup(bool usesDemoTouches) {
    if (pBoardController) pBoardController->Cleanup(usesDemoTouches);
    LessonEvents::RestartCurrentTutorial.Remove(this, &Panel_BoardEdgingSlider::OnRestartCurrentTutorial);
    mListening = false;
}

void Panel_BoardEdgingSlider::OnDestroy() {
    LessonEvents::RestartCurrentTutorial.Remove(this, &Panel_BoardEdgingSlider::OnRestartCurrentTutorial);
}

void Panel_BoardEdgingSlider::OnRestartCurrentTutorial(TutorialType /*tutorial*/) {
    mIsDemo = false;
    if (pBoardController) pBoardController->HideDemoTouches();
}

float Panel_BoardEdgingSlider::UpdateFromTouches(bool controlEnabled) {
    return pBoardController ? pBoardController->UpdateFromTouches(controlEnabled) : 0.0f;
}

void Panel_BoardEdgingSlider::SetEdgeForce(float edge) {
    if (pBoardController) pBoardController->SetEdgeForce(edge, mIsDemo);
}

void Panel_BoardEdgingSlider::SwitchOn(bool forDemo) {
    if (pBoardController) {
        if (forDemo)
            pBoardController->ShowDemoTouches();
        else
            pBoardController->HideDemoTouches();
    }
    if (!GetGameObject().IsActiveSelf()) GetGameObject().SetActive(true);
}

void Panel_BoardEdgingSlider::ShowPanel(bool forDemo) {
    if (forDemo && pBoardController) pBoardController->ResetForDemo();
    mIsDemo = forDemo;
    SwitchOn(forDemo);
}

void Panel_BoardEdgingSlider::HidePanel() {
    GetGameObject().SetActive(false);
}

void Panel_BoardEdgingSlider::ShowForControlLayout() {
    mShowingBeforeControlLayout = GetGameObject().IsActiveSelf();
    if (!mShowingBeforeControlLayout) LoadUserDefinedProperties();
    SwitchOn(false);
}

void Panel_BoardEdgingSlider::HideForControlLayout() {
    SetUserDefinedProperties();
    if (mShowingBeforeControlLayout)
        SwitchOn(mIsDemo);
    else
        HidePanel();
}

void Panel_BoardEdgingSlider::SetDefaultPosition() {
    eng::RectTransform* rt = rectTransform();
    if (!rt) return;
    eng::RectTransform* canvas =
        pCanvasScaler ? eng::RectTransform::Of(pCanvasScaler->GetGameObject()) : nullptr;
    const float canvasWidth = canvas ? canvas->Width() : 0.0f;
    // The offset's x scales with the panel, its y does not.
    rt->SetAnchoredPosition(
        {canvasWidth * 0.5f - pScreenEdgeOffset_BR.x * rt->LocalScale().x, pScreenEdgeOffset_BR.y});
}

void Panel_BoardEdgingSlider::LoadUserDefinedProperties() {
    Pallix* profile = Pallix::instance();
    if (!KiteControlSet() || !profile) {
        eng::log::Error("controls",
                        "Loading user defined position for edging control and no kite control set");
        return;
    }
    ControlParameters& controls = profile->ControlSettings();
    const bool byBar = controls.kiteControlSetting() == CustomUserSetting_Options::KiteControl_ThumbBar;
    const bool defined =
        byBar ? controls.userDefinedPosition_ESB_KB() : controls.userDefinedPosition_ESB_KA();
    // A scheme laid out for the first time keeps the default it gets now.
    if (!defined) {
        SetDefaultPosition();
        SetUserDefinedProperties();
    }
    const eng::Vector3 stored = byBar ? controls.position_ESB_KB() : controls.position_ESB_KA();
    if (eng::RectTransform* rt = rectTransform()) rt->SetAnchoredPosition({stored.x, stored.y});
}

void Panel_BoardEdgingSlider::SetUserDefinedProperties() {
    Pallix* profile = Pallix::instance();
    eng::RectTransform* rt = rectTransform();
    if (!KiteControlSet() || !profile) {
        eng::log::Error("controls",
                        "Setting user defined position for edging control and no kite control set");
        return;
    }
    if (!rt) return;
    ControlParameters& controls = profile->ControlSettings();
    const eng::Vector3 position{rt->AnchoredPosition().x, rt->AnchoredPosition().y, 0.0f};
    if (controls.kiteControlSetting() == CustomUserSetting_Options::KiteControl_ThumbBar)
        controls.SetPosition_ESB_KB(position);
    else
        controls.SetPosition_ESB_KA(position);
}

void Panel_BoardEdgingSlider::FlipPosition() {
    if (eng::RectTransform* rt = rectTransform()) {
        const eng::Vector2 p = rt->AnchoredPosition();
        rt->SetAnchoredPosition({-p.x, p.y});
    }
}

void Panel_BoardEdgingSlider::SetScale(float scale) {
    if (eng::RectTransform* rt = rectTransform()) rt->SetLocalScale({scale, scale, scale});
}

ControlLayoutPosition Panel_BoardEdgingSlider::LayoutPosition() {
    eng::RectTransform* rt = rectTransform();
    return rt && rt->AnchoredPosition().x > 0.0f ? ControlLayoutPosition::Right : ControlLayoutPosition::Left;
}
