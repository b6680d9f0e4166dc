#include "game/Core/IntroSequence.h"

#include <algorithm>

#include "engine/app/Application.h"
#include "engine/loop/Time.h"
#include "engine/math/Color.h"
#include "engine/scene/SceneManager.h"
#include "engine/ui/Image.h"
#include "game/Core/Constants.h"
#include "game/Core/LanguageManager.h"
#include "game/QVA/QVACanvasGroup.h"

void IntroSequence::OnCreate() {
    eng::Application::SetTargetFrameRate(cTargetFrameRate);
    // Reading the language chooses it (stored, else the device's), applies it and stores it.
    LanguageManager::CurrentLanguage();
}

void IntroSequence::OnStart() {
    mRunningSequence = true;
    mScreenOnTime = pWaitBeforeStart;
    mCurrentGroup.Reset();
    if (pLoadingBar) pLoadingBar->SetFillAmount(0.0f);
}

void IntroSequence::OnFrame() {
    if (!mRunningSequence) return;
    // Nothing to show: straight to loading.
    if (pIntroScreens.empty()) {
        mRunningSequence = false;
        StartLoading();
        return;
    }
    mScreenOnTime -= eng::Time::DeltaTime();
    if (mScreenOnTime >= 0.0f) return;
    if (!mCurrentGroup) {
        ShowNextScreen();
        return;
    }
    if (mCurrentGroup->IsShowing()) {
        if (pBackground) pBackground->SetColor(eng::Color::White());
        if (mScreenIdx + 1 < static_cast<int>(pIntroScreens.size())) {
            mCurrentGroup->Hide();  // the time keeps running below 0 toward the next screen
        } else {
            mRunningSequence = false;  // the last screen stays up
            StartLoading();
        }
    } else if (mScreenOnTime < -pIntervalBetweenScreens) {
        ++mScreenIdx;
        ShowNextScreen();
    }
}

void IntroSequence::ShowNextScreen() {
    mCurrentGroup = pIntroScreens[static_cast<size_t>(mScreenIdx)];
    const bool last = mScreenIdx + 1 >= static_cast<int>(pIntroScreens.size());
    mScreenOnTime = last && mCurrentGroup ? mCurrentGroup->pFadeTime : pDisplayScreenTime;
    if (mCurrentGroup) mCurrentGroup->Show();
}

void IntroSequence::StartLoading() {
    if (mLoadingStarted) return;
    mLoadingStarted = true;
    eng::TaskRunner::Start(this, LoadMainScene());
}

eng::Task IntroSequence::LoadMainScene() {
    if (pLoadingInfo) pLoadingInfo->Show();
    mFillAmount = 0.0f;
    co_await eng::WaitSeconds(pLoadingInfo ? pLoadingInfo->pFadeTime : 0.0f);
    auto load = eng::SceneManager::LoadSceneAsync(cMainSceneIndex);
    load->SetAllowSceneActivation(false);
    while (!load->IsDone()) {
        const float progress = load->Progress();
        const float candidate = std::clamp(progress / eng::SceneManager::kHeldProgress, 0.0f, 1.0f) *
                                Constants::MAX_LOADING_BAR_FILL_ON_STARTUP;
        if (candidate > mFillAmount) {
            mFillAmount = candidate;
            if (pLoadingBar) pLoadingBar->SetFillAmount(mFillAmount);
        }
        // A held load waits at 0.9; compared with >= because a float may never equal it exactly.
        if (progress >= eng::SceneManager::kHeldProgress) load->SetAllowSceneActivation(true);
        co_await eng::WaitOneFrame();
    }
}
