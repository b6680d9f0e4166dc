/*
 * Moves a bar's fill in a straight line from its current value to a target. SetStatValue fixes the
 * speed and the time left, and OnFrame then advances both through StepChange until the target is
 * reached.
 */
#include "game/UI/OutGame/EquipmentStatsBar.h"

#include "engine/loop/Time.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"

void EquipmentStatsBar::SetTitle(const std::string& title) {
    if (eng::Label* label = pStatName.Get()) label->SetText(title);
}

void EquipmentStatsBar::SetStatValue(float statValue, float time) {
    if (time <= cInstantTime) {
        mCurrentStatValue = statValue;
        mTargetStatValue = statValue;
        mSpeed = 0.0f;
        mStatChanging = false;
        ShowFill();
        return;
    }
    mTargetStatValue = statValue;
    // Starts from the value on show, so a change made midway carries on without a jump. From 0.2
    // to 0.8 over 0.5 s gives 1.2 per second.
    mSpeed = (statValue - mCurrentStatValue) / time;
    mTimeLeft = time;
    mStatChanging = true;
}

void EquipmentStatsBar::OnFrame() {
    StepChange(eng::Time::DeltaTime());
}

void EquipmentStatsBar::StepChange(float deltaTime) {
    if (!mStatChanging) return;
    mCurrentStatValue += mSpeed * deltaTime;
    mTimeLeft -= deltaTime;
    // The sign of the speed picks the test; a speed of 0 finishes on the first step.
    const bool fallingDone = mSpeed <= 0.0f && mCurrentStatValue <= mTargetStatValue;
    const bool risingDone = mSpeed >= 0.0f && mCurrentStatValue >= mTargetStatValue;
    if (fallingDone || risingDone || mTimeLeft <= cInstantTime) {
        mCurrentStatValue = mTargetStatValue;
        mStatChanging = false;
    }
    ShowFill();
}

void EquipmentStatsBar::ShowFill() {
    if (eng::Image* fill = pFillImage.Get()) fill->SetFillAmount(mCurrentStatValue);
}
