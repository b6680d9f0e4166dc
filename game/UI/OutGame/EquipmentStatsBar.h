#pragma once
// One stat bar of a selection page: a title and a fill that moves from its value to a new one at a
// constant speed, so it arrives exactly when the page swipe ends.
#include <string>

#include "engine/scene/Component.h"
#include "engine/scene/Object.h"

namespace eng {
class Image;
class Label;
}  // namespace eng

class EquipmentStatsBar : public eng::Component {
public:
    // A time this close to 0 (s) sets the value at once: dividing by it would overshoot.
    static constexpr float cInstantTime = 1e-4f;

    // --- Authored ---
    eng::Ref<eng::Label> pStatName;
    eng::Ref<eng::Image> pFillImage;  // filled image, amount 0..1

    void SetTitle(const std::string& title);
    // Moves to `statValue` over `time` seconds; at once for a time of (about) 0 or below.
    void SetStatValue(float statValue, float time);
    void StepChange(float deltaTime);

    float CurrentValue() const { return mCurrentStatValue; }
    float TargetValue() const { return mTargetStatValue; }
    bool Changing() const { return mStatChanging; }

protected:
    void OnFrame() override;

private:
    void ShowFill();

    float mCurrentStatValue = 0.0f;
    float mTargetStatValue = 0.0f;
    float mSpeed = 0.0f;  // value per second of the current change
    // s of the change still to run: the bar lands on its target when it runs out, so summed frame
    // times that fall a hair short of the swipe time do not cost an extra frame.
    float mTimeLeft = 0.0f;
    bool mStatChanging = false;
};
