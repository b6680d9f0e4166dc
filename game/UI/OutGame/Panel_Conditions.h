#pragma once
// The conditions page before a free ride: weather and time of day, wind direction and wind speed,
// each behind a pair of wrap-around arrows, and Randomise. Every choice goes straight into the
// session settings. The directions offered are the location's free-ride ones, in its order.
#include <vector>

#include "engine/scene/Component.h"
#include "engine/scene/Object.h"
#include "game/Types/GameEnums.h"

namespace eng {
class Label;
}

class LocationSettings;

class Panel_Conditions : public eng::Component {
public:
    static constexpr int cMaxRedraws = 10;  // further draws while a Randomise repeats the current value

    // --- Authored ---
    eng::Ref<eng::Label> pWeatherTimeText;
    eng::Ref<eng::Label> pWindDirectionText;
    eng::Ref<eng::Label> pWindSpeedText;

    void ShowPanel(const LocationSettings& location);
    void HidePanel();

    void WeatherTimeNextPressed();
    void WeatherTimePrevPressed();
    void WindDirectionNextPressed();
    void WindDirectionPrevPressed();
    void WindSpeedNextPressed();
    void WindSpeedPrevPressed();
    void RandomiseButtonPressed();

    int CurrentWindDirectionIdx() const { return mCurrentWindDirectionIdx; }
    const std::vector<WindDirection>& ValidWindDirections() const { return mValidWindDirections; }

private:
    void StepWeather(int step);
    void StepDirection(int step);
    void StepSpeed(int step);
    void UpdateConditionsText();

    int mCurrentWindDirectionIdx = 0;
    std::vector<WindDirection> mValidWindDirections;
};
