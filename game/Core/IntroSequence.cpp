#include "game/Core/IntroSequence.h"

#include <algorithm>

#include "engine/app/Application.h"
#include "engine/core/Log.h"
#include "engine/loop/Time.h"
#include "engine/math/Color.h"
#include "engine/scene/SceneManager.h"
#include "engine/ui/Image.h"
#include "game/QVA/QVACanvasGroup.h"
#include "game/Shared/Constants.h"
#include "game/Shared/LanguageManager.h"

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
    // Said once per entry here, as a missing entry after the last screen is never reached.
    for (const auto& screen : pIntroScreens)
        if (!screen) eng::log::Error("intro", "splash screen entry missing; skipped");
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
        if (!IsLastScreen()) {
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

bool IntroSequence::IsLastScreen() const {
    for (size_t i = static_cast<size_t>(mScreenIdx) + 1; i < pIntroScreens.size(); ++i)
        if (pIntroScreens[i]) return false;
    return true;
}

void IntroSequence::ShowNextScreen() {
    // A missing entry would be shown again and again and the loading never reached: skip it.
    const int count = static_cast<int>(pIntroScreens.size());
    while (mScreenIdx < count && !pIntroScreens[static_cast<size_t>(mScreenIdx)]) ++mScreenIdx;
    if (mScreenIdx >= count) {
        mCurrentGroup.Reset();
        mRunningSequence = false;
        StartLoading();
        return;
    }
    mCurrentGroup = pIntroScreens[static_cast<size_t>(mScreenIdx)];
    mScreenOnTime = IsLastScreen() ? mCurrentGroup->pFadeTime : pDisplayScreenTime;
    mCurrentGroup->Show();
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
        const float candidate = std::clamp(progress / eng::SceneManager::cHeldProgress, 0.0f, 1.0f) *
                                Constants::MAX_LOADING_BAR_FILL_ON_STARTUP;
        if (candidate > mFillAmount) {
            mFillAmount = candidate;
            if (pLoadingBar) pLoadingBar->SetFillAmount(mFillAmount);
        }
        // A held load waits at 0.9; compared with >= because a float may never equal it exactly.
        if (progress >= eng::SceneManager::cHeldProgress) load->SetAllowSceneActivation(true);
        co_await eng::WaitOneFrame();
    }
}
