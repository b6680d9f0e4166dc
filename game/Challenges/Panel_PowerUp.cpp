/*
 * Collects the scores of successful tricks in a bar and starts a timed power-up once they go over
 * the threshold. While it lasts, the same bar shows the time left and the title and border blink,
 * and further scores are ignored; when it ends, collecting starts again from zero. Scores arrive
 * through a ScoreKeeper event that is heard only while the panel is enabled, and the timer
 * advances in OnFrame after ResetPowerUp has set the panel running.
 */
#include "game/Challenges/Panel_PowerUp.h"

#include <cmath>
#include <optional>
#include <vector>

#include "engine/core/Log.h"
#include "engine/loop/Time.h"
#include "engine/resources/Json.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "engine/ui/RectTransform.h"
#include "game/KiteSurf/ScoreKeeper.h"
#include "game/Shared/Pallix.h"

namespace ej = eng::json;

namespace {
// [r, g, b, a] in 0..1; anything else keeps `out`.
bool ReadColour(const nlohmann::json& j, std::string_view field, eng::Color& out) {
    // Read into a local list first, so a missing field or a wrong count, such as three numbers,
    // leaves the caller's colour untouched.
    std::vector<float> c;
    if (!ej::Get(j, field, c)) return false;
    if (c.size() != 4) return false;
    out = {c[0], c[1], c[2], c[3]};
    return true;
}
}  // namespace

void Panel_PowerUp::ReadValues(std::string_view jsonText) {
    const std::optional<nlohmann::json> doc = ej::Parse(jsonText);
    if (!doc || !doc->is_object()) {
        eng::log::Error("challenges", "Power-up values unreadable - authored values kept");
        return;
    }
    // Starting from the present values lets an absent field pass the checks below and change
    // nothing.
    float threshold = pPowerUpScoreThreshold;
    float duration = pPowerUpDuration;
    ej::Get(*doc, "scoreThreshold", threshold);
    ej::Get(*doc, "duration", duration);
    // A bar that fills at 0 or lasts 0 s would start or end a power-up on every jump.
    if (threshold > 0.0f && std::isfinite(threshold))
        pPowerUpScoreThreshold = threshold;
    else
        eng::log::Error("challenges", "Power-up threshold must be above 0 - authored value kept");
    if (duration > 0.0f && std::isfinite(duration))
        pPowerUpDuration = duration;
    else
        eng::log::Error("challenges", "Power-up duration must be above 0 - authored value kept");
    if (doc->contains("onColor") && !ReadColour(*doc, "onColor", pPowerUpOn))
        eng::log::Error("challenges", "Power-up colour must be four numbers - authored colour kept");
    if (doc->contains("offColor") && !ReadColour(*doc, "offColor", pPowerUpOff))
        eng::log::Error("challenges", "Power-up colour must be four numbers - authored colour kept");
}

void Panel_PowerUp::OnEnable() {
    SetUiPosition();
    ScoreKeeper::TrickScoreEndedSuccess.Add(this, &Panel_PowerUp::UpdatePowerUpScore);
}

void Panel_PowerUp::OnDisable() {
    ScoreKeeper::TrickScoreEndedSuccess.RemoveAll(this);
}

// The event is static and outlives the panel, so no handler may stay registered for a destroyed
// one.
void Panel_PowerUp::OnDestroy() {
    ScoreKeeper::TrickScoreEndedSuccess.RemoveAll(this);
}

void Panel_PowerUp::SetUiPosition() {
    eng::RectTransform* rect = rectTransform();
    if (!rect) return;
    const bool besideActionCamera = Pallix::instance()->ActionCameraOn() && !pIsTimeTrial;
    rect->SetOffsetMax(
        {besideActionCamera ? cRightOffsetBesideActionCamera : cRightOffset, rect->OffsetMax().y});
    rect->SetOffsetMin({cLeftOffset, rect->OffsetMin().y});
    // The x is read after the offsets are written, and both resting positions share it, so the
    // panel slides only vertically.
    const float x = rect->AnchoredPosition3D().x;
    pOnScreenPosition = {x, cOnScreenY, 0.0f};
    pOffScreenPosition = {x, cOffScreenY, 0.0f};
    rect->SetAnchoredPosition3D(onShow() ? pOnScreenPosition : pOffScreenPosition);
}

void Panel_PowerUp::ResetPowerUp() {
    mPowerUpScore = 0.0f;
    mPowerUpInProgress = false;
    mPowerUpTimer = 0.0f;
    mRunning = true;
    SetFill(0.0f);
    SetColours(false);
}

// With a threshold of 1000, a bar at 900 and a trick worth 200 make 1100; the score is cut back to
// 1000, the bar is full and the timer starts. Scores during a power-up are dropped, not saved for
// the next bar.
void Panel_PowerUp::UpdatePowerUpScore(int total) {
    if (mPowerUpInProgress) return;
    mPowerUpScore += static_cast<float>(total);
    if (mPowerUpScore > pPowerUpScoreThreshold) {
        mPowerUpScore = pPowerUpScoreThreshold;
        mPowerUpInProgress = true;
        mPowerUpTimer = pPowerUpDuration;
    }
    SetFill(mPowerUpScore / pPowerUpScoreThreshold);
}

void Panel_PowerUp::OnFrame() {
    // The base class's frame step must run even when no power-up is in progress, hence before the
    // early return.
    QVASlidePanel::OnFrame();
    if (!mRunning || !mPowerUpInProgress) return;
    mPowerUpTimer -= eng::Time::DeltaTime();
    if (mPowerUpTimer < 0.0f) {
        mPowerUpInProgress = false;
        mPowerUpScore = 0.0f;
        mPowerUpTimer = 0.0f;
        SetColours(false);
    } else {
        // Lit while the remainder lies in the upper half of the period. Were the period 0.4 s, 1.9
        // s left would give 0.3 and be lit, 1.7 s left would give 0.1 and be unlit.
        SetColours(std::fmod(mPowerUpTimer, cBlinkPeriod) >= cBlinkPeriod * 0.5f);
    }
    // Also runs in the frame the power-up ends, when the timer has just been set to 0, so the bar
    // is emptied.
    SetFill(mPowerUpTimer / pPowerUpDuration);
}

void Panel_PowerUp::SetColours(bool on) {
    const eng::Color c = on ? pPowerUpOn : pPowerUpOff;
    if (eng::Label* title = pPowerUpTitle.Get()) title->SetColor(c);
    if (eng::Image* border = pPowerUpBarBorder.Get()) border->SetColor(c);
}

void Panel_PowerUp::SetFill(float fill) {
    if (eng::Image* bar = pPowerUpBar.Get()) bar->SetFillAmount(fill);
}
