#pragma once
// The booted game for the challenge tests: the way from the menus into a challenge's ride, and the
// widgets the challenge base needs to run an attempt in a test's own template.
#include <gtest/gtest.h>

#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/RectTransform.h"
#include "game/Challenges/VZLChallenge.h"
#include "game/Challenges/VZLChallenge_UI.h"
#include "game/Core/GameManager.h"
#include "game/QVA/QVA321Go.h"
#include "game/QVA/QVACountdownTimer.h"
#include "game/Types/GameParameters.h"
#include "tests/support/GameFlowFixture.h"

namespace challengetest {

// The 3-2-1-go and the countdown under `root`, given to `kind` as its interface.
inline VZLChallenge_UI* AddStartWidgets(eng::Scene& scene, eng::GameObject* root, VZLChallenge* kind) {
    auto* ui = root->AddComponent<VZLChallenge_UI>();
    kind->pUIManager = ui;
    eng::RectTransform* go = eng::CreateUIElement(scene, "321Go", &root->GetTransform());
    go->GetGameObject().AddComponent<eng::CanvasGroup>();
    ui->p321Go = go->GetGameObject().AddComponent<QVA321Go>();
    eng::RectTransform* clock = eng::CreateUIElement(scene, "Countdown", &root->GetTransform());
    ui->pCountdownTimer = clock->GetGameObject().AddComponent<QVACountdownTimer>();
    return ui;
}

class ChallengeFlowFixture : public flowtest::GameFlowFixture {
protected:
    // Challenge `id` at LeMorne from the menus into its ride, the fly-ins skipped by a touch.
    void RideChallenge(ChallengeID id) {
        ToMenus();
        Settings().SetGameMode(GameMode::ChallengeMode);
        Settings().SetLocation(::Location::LeMorne);
        Settings().SetChallengeID(id);
        BuildSession();
        Game()->HandleLoadingScreenPlayRequest();
        harness->Step(2);
        Touch();
        ASSERT_TRUE(StepUntilState(GameState::InGame, 400));
    }
};

}  // namespace challengetest
