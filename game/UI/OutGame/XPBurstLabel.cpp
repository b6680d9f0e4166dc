/*
 * Runs one floating XP amount on a timer that drives both its opacity and its upward drift. Reset
 * leaves it transparent and switched off, Initialise gives it an amount and a place, and OnFrame
 * advances it while it is in use. At the end of its life it raises XPBurstLabelDied but does not
 * reset itself, so mInUse stays set until Reset is called.
 */
#include "game/UI/OutGame/XPBurstLabel.h"

#include <charconv>
#include <string>

#include "engine/loop/Time.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Label.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UISystem.h"
#include "game/Shared/Constants.h"

eng::CanvasGroup* XPBurstLabel::Group() {
    if (!mCanvasGroup) mCanvasGroup = GetGameObject().GetComponent<eng::CanvasGroup>();
    return mCanvasGroup.Get();
}

void XPBurstLabel::SetAlpha(float alpha) {
    if (eng::CanvasGroup* group = Group()) group->SetAlpha(alpha);
}

float XPBurstLabel::Alpha() const {
    // Reads only the cached group, so the result is 0 until SetAlpha has found one through Group.
    const eng::CanvasGroup* group = mCanvasGroup.Get();
    return group ? group->Alpha() : 0.0f;
}

void XPBurstLabel::Reset() {
    GetTransform().SetLocalPosition(eng::Vector3::Zero());
    SetAlpha(0.0f);
    mTimeAlive = 0.0f;
    mInUse = false;
    GetGameObject().SetActive(false);  // idle labels cost nothing a frame
}

void XPBurstLabel::Initialise(int particles, eng::Vector3 canvasStartPos) {
    GetGameObject().SetActive(true);
    if (eng::Label* label = pXPAwarded.Get()) {
        char text[16] = "+";
        // Written after the plus sign; to_chars adds no terminator, so the string is built up to
        // its end pointer.
        const auto end =
            std::to_chars(text + 1, text + sizeof text, particles * Constants::XP_PER_DISPLAY_XP_PARTICLE);
        label->SetText(std::string(text, end.ptr));
    }
    GetTransform().SetPosition(canvasStartPos);
    mTimeAlive = 0.0f;
    mInUse = true;
}

void XPBurstLabel::OnFrame() {
    if (mInUse) Advance(eng::Time::DeltaTime());
}

void XPBurstLabel::Advance(float dt) {
    mTimeAlive += dt;
    const float t = mTimeAlive;
    float alpha = 1.0f;
    // By default 0.15 s gives 0.15 / 0.3 = 0.5, and 2.75 s gives (3 - 2.75) / 0.5 = 0.5. A fade
    // time of zero skips its branch and so is never divided by.
    if (pFadeInTime > 0.0f && t <= pFadeInTime)
        alpha = t / pFadeInTime;
    else if (pFadeOutTime > 0.0f && t >= pLifespan - pFadeOutTime)
        alpha = (pLifespan - t) / pFadeOutTime;
    SetAlpha(alpha);
    if (t > pLifespan) {
        XPBurstLabelDied.Raise(this);
        return;
    }
    // Up until its text would leave the top of the screen: a burst at the top of the menus stays read.
    const eng::Label* label = pXPAwarded.Get();
    const eng::UISystem* ui = eng::UISystem::ForScene(GetGameObject().GetScene());
    if (label && ui) {
        const eng::Rect r = eng::RectTransform::Of(label->GetGameObject())->ScreenRect();
        // Only the drift stops here; the timer and the fade have already run for this step.
        if (r.y + r.height >= ui->ScreenSize().y) return;
    }
    eng::Transform& tr = GetTransform();
    tr.SetLocalPosition(tr.LocalPosition() + eng::Vector3::Up() * (pDriftSpeed * dt));
}
