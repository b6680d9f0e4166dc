#pragma once
// The splash scene's start-up: sets the frame rate, applies the player's language, shows the splash
// screens one after another, then shows a loading panel and loads the main scene in the background
// while its bar fills to three quarters. The main scene's game flow takes the bar on to full.
#include <vector>

#include "engine/loop/Tasks.h"
#include "engine/scene/Component.h"
#include "engine/scene/Object.h"

namespace eng {
class Image;
}

class QVACanvasGroup;

class IntroSequence : public eng::Component {
public:
    static constexpr int cTargetFrameRate = 60;  // frames per second for the whole run
    static constexpr int cMainSceneIndex = 1;    // build index of the main scene

    std::vector<eng::Ref<QVACanvasGroup>> pIntroScreens;  // the splash screens in order
    float pWaitBeforeStart = 1.0f;                        // s before the first screen
    float pDisplayScreenTime = 2.0f;        // s each screen but the last is up, from its show call
    float pIntervalBetweenScreens = 0.5f;   // s from a screen's time-out to the next one's show
    eng::Ref<eng::Image> pBackground;       // full screen, behind the screens
    eng::Ref<QVACanvasGroup> pLoadingInfo;  // the loading panel
    eng::Ref<eng::Image> pLoadingBar;       // shown through its fill amount

    int ScreenIndex() const { return mScreenIdx; }
    bool RunningSequence() const { return mRunningSequence; }
    bool LoadingStarted() const { return mLoadingStarted; }
    float FillAmount() const { return mFillAmount; }

protected:
    void OnCreate() override;
    void OnStart() override;
    void OnFrame() override;

private:
    // True when no screen follows the one at mScreenIdx (missing entries do not count).
    bool IsLastScreen() const;
    // Shows the screen at mScreenIdx, skipping missing entries; past the end, starts the loading.
    void ShowNextScreen();
    void StartLoading();
    eng::Task LoadMainScene();

    float mScreenOnTime = 0.0f;  // s left for the current screen; runs below 0 after a time-out
    int mScreenIdx = 0;
    bool mRunningSequence = true;
    eng::Ref<QVACanvasGroup> mCurrentGroup;
    float mFillAmount = 0.0f;  // the bar's fill so far; it never moves back
    bool mLoadingStarted = false;
};
