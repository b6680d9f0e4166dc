#pragma once
// The power-up bar: landed jumps' points charge it; once the charge passes the threshold a power-up
// runs for a set time while the bar drains and its title and border blink. The challenge reads
// PowerUpInProgress each frame. Threshold, duration and colours are content ("Challenges/PowerUp").
#include <memory>
#include <string_view>
#include <vector>

#include "engine/math/Color.h"
#include "engine/scene/Object.h"
#include "game/QVA/QVASlidePanel.h"

namespace eng {
class Image;
class Label;
class Texture;
}  // namespace eng

inline constexpr std::string_view cPowerUpValuesPath = "Challenges/PowerUp";

class Panel_PowerUp : public QVASlidePanel {
public:
    static constexpr float cBlinkPeriod = 0.82f;    // s, colours on for the second half of each
    static constexpr float cRightOffset = -240.0f;  // canvas units from the right edge: the pause button
    // Clear of the action camera's picture in the top-right corner when it shows: 330 wide beside the
    // pause button (20 in, 96 wide and a gap of 12), and a gap of 20.
    static constexpr float cRightOffsetBesideActionCamera = -478.0f;
    static constexpr float cLeftOffset = 300.0f;  // canvas units from the left edge: the score board
    // Canvas units from the top: under the countdown or stopwatch (20 down, 80 high) and a gap.
    static constexpr float cOnScreenY = -108.0f;
    static constexpr float cOffScreenY = 44.0f;

    eng::Ref<eng::Label> pPowerUpTitle;
    eng::Ref<eng::Image> pPowerUpBar;  // filled image
    eng::Ref<eng::Image> pPowerUpBarBorder;
    float pPowerUpScoreThreshold = 5000.0f;  // points of landed jumps that fill the bar
    float pPowerUpDuration = 10.0f;          // s
    eng::Color pPowerUpOn = eng::Color::White();
    eng::Color pPowerUpOff = eng::Color::White();
    bool pIsTimeTrial = false;
    std::vector<std::shared_ptr<eng::Texture>> pArt;  // its drawn pictures, kept alive here

    // Reads the threshold, duration and colours from content; a value missing keeps the authored one,
    // a threshold or duration that is not above 0 is refused with a log line.
    void ReadValues(std::string_view jsonText);

    void ResetPowerUp();
    void PausePowerUp(bool pause) { mRunning = !pause; }
    bool PowerUpInProgress() const { return mPowerUpInProgress; }
    float PowerUpScore() const { return mPowerUpScore; }
    float PowerUpTimer() const { return mPowerUpTimer; }

protected:
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;
    // The slide step, then the running power-up's drain and blink.
    void OnFrame() override;

private:
    void SetUiPosition();
    void UpdatePowerUpScore(int total);
    void SetColours(bool on);
    void SetFill(float fill);

    float mPowerUpScore = 0.0f;
    bool mPowerUpInProgress = false;
    float mPowerUpTimer = 0.0f;
    bool mRunning = true;
};
