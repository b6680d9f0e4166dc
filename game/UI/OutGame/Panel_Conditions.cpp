/*
 * Lets the player step through or randomise the weather, wind direction and wind speed of a free
 * ride. The chosen values live in the profile's GameParameters, fetched again through Settings at
 * each use; the panel keeps only the location's allowed directions and the index of the current
 * one. ShowPanel has to run first to fill that list. Each press then plays a sound, changes the
 * settings and rewrites the labels.
 */
#include "game/UI/OutGame/Panel_Conditions.h"

#include <algorithm>

#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Label.h"
#include "game/Audio/VZLAudioManager.h"
#include "game/Shared/Pallix.h"
#include "game/Terrain/LocationSettings.h"
#include "game/Types/GameParameters.h"

namespace {
// `Last` serves as the count and is not itself a choice: the values in use run from 0 to Last - 1.
constexpr int cWeatherCount = static_cast<int>(WeatherTime::Last);
constexpr int cSpeedCount = static_cast<int>(WindSpeed::Last);

void PlaySound(UIFxType type) {
    if (VZLAudioManager* audio = VZLAudioManager::instance()) audio->PlayUIFX(type);
}

// Null when there is no profile or the profile holds no settings; the callers then skip their
// change.
GameParameters* Settings() {
    Pallix* profile = Pallix::instance();
    return profile ? profile->GameSettings().get() : nullptr;
}

int Wrap(int value, int count) {
    // In C++ the remainder keeps the sign of the dividend, hence the added count. Stepping back
    // from 0 with a count of 5 gives -1 % 5 = -1, then -1 + 5 = 4, the last choice. A count of 0
    // returns 0 and avoids a division by zero.
    return count <= 0 ? 0 : ((value % count) + count) % count;
}

// A value 0 to count - 1 from [0, count x 1000 - 1), drawn again while it repeats `current`, up
// to the redraw limit; the last draw stands. The top value is one draw short of the others.
int DrawOther(int current, int count) {
    // With a count of 3 the draw runs from 0 to 2998, and the integer division turns it into 0, 1
    // or 2.
    auto draw = [count] { return eng::Random::Range(0, count * 1000 - 1) / 1000; };
    int value = draw();
    // The limit is also what ends the loop when count is 1, since every draw then equals
    // `current`.
    for (int redraw = 0; redraw < Panel_Conditions::cMaxRedraws && value == current; ++redraw) value = draw();
    return value;
}
}  // namespace

void Panel_Conditions::ShowPanel(const LocationSettings& location) {
    mValidWindDirections = location.FreerideWindDirections();
    mCurrentWindDirectionIdx = 0;
    if (GameParameters* s = Settings()) {
        // With an empty list the session keeps its direction, and the step and randomise calls
        // leave it alone too.
        if (mValidWindDirections.empty()) {
            eng::log::Error("ui", "Location offers no free-ride wind directions - keeping the session's");
        } else {
            // Starts from the session's direction if the location offers it. Otherwise index 0
            // stands and the session is moved to the location's first direction, so the index and
            // the setting agree from here on.
            const auto it =
                std::find(mValidWindDirections.begin(), mValidWindDirections.end(), s->WindDirection());
            if (it != mValidWindDirections.end())
                mCurrentWindDirectionIdx = static_cast<int>(it - mValidWindDirections.begin());
            s->SetWindDirection(mValidWindDirections[static_cast<size_t>(mCurrentWindDirectionIdx)]);
        }
    }
    UpdateConditionsText();
    GetGameObject().SetActive(true);
}

void Panel_Conditions::HidePanel() {
    GetGameObject().SetActive(false);
}

void Panel_Conditions::StepWeather(int step) {
    PlaySound(UIFxType::OptionButton);
    if (GameParameters* s = Settings())
        s->SetWeatherTime(
            static_cast<WeatherTime>(Wrap(static_cast<int>(s->WeatherTime()) + step, cWeatherCount)));
    UpdateConditionsText();
}

void Panel_Conditions::StepDirection(int step) {
    PlaySound(UIFxType::OptionButton);
    GameParameters* s = Settings();
    if (s && !mValidWindDirections.empty()) {
        const int count = static_cast<int>(mValidWindDirections.size());
        // Steps by place in the location's list and not by enum value, so a direction the location
        // does not offer cannot be reached.
        mCurrentWindDirectionIdx = Wrap(mCurrentWindDirectionIdx + step, count);
        s->SetWindDirection(mValidWindDirections[static_cast<size_t>(mCurrentWindDirectionIdx)]);
    }
    UpdateConditionsText();
}

void Panel_Conditions::StepSpeed(int step) {
    PlaySound(UIFxType::OptionButton);
    if (GameParameters* s = Settings())
        s->SetWindSpeed(static_cast<WindSpeed>(Wrap(static_cast<int>(s->WindSpeed()) + step, cSpeedCount)));
    UpdateConditionsText();
}

void Panel_Conditions::WeatherTimeNextPressed() {
    StepWeather(1);
}
void Panel_Conditions::WeatherTimePrevPressed() {
    StepWeather(-1);
}
void Panel_Conditions::WindDirectionNextPressed() {
    StepDirection(1);
}
void Panel_Conditions::WindDirectionPrevPressed() {
    StepDirection(-1);
}
void Panel_Conditions::WindSpeedNextPressed() {
    StepSpeed(1);
}
void Panel_Conditions::WindSpeedPrevPressed() {
    StepSpeed(-1);
}

// Draws the three settings independently, each avoiding its present value within the redraw limit,
// so one of them can still come out unchanged.
void Panel_Conditions::RandomiseButtonPressed() {
    PlaySound(UIFxType::ProceedButton);
    if (GameParameters* s = Settings()) {
        s->SetWeatherTime(
            static_cast<WeatherTime>(DrawOther(static_cast<int>(s->WeatherTime()), cWeatherCount)));
        if (!mValidWindDirections.empty()) {
            // The index is drawn and not the direction itself: the result stays among the allowed
            // ones, and later steps go on from it.
            mCurrentWindDirectionIdx =
                DrawOther(mCurrentWindDirectionIdx, static_cast<int>(mValidWindDirections.size()));
            s->SetWindDirection(mValidWindDirections[static_cast<size_t>(mCurrentWindDirectionIdx)]);
        }
        s->SetWindSpeed(static_cast<WindSpeed>(DrawOther(static_cast<int>(s->WindSpeed()), cSpeedCount)));
    }
    UpdateConditionsText();
}

// Reads the values back from the settings, so the labels show what is stored. Each label may be
// absent, and without settings the old texts stay.
void Panel_Conditions::UpdateConditionsText() {
    const GameParameters* s = Settings();
    if (!s) return;
    if (pWeatherTimeText) pWeatherTimeText->SetText(GameParameters::WeatherTimeDisplayText(s->WeatherTime()));
    if (pWindDirectionText)
        pWindDirectionText->SetText(GameParameters::WindDirectionDisplayText(s->WindDirection()));
    if (pWindSpeedText) pWindSpeedText->SetText(GameParameters::WindSpeedDisplayText(s->WindSpeed()));
}
