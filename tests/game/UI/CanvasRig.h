#pragma once
// A fresh profile and an empty headless harness on which a test builds one piece of the menus'
// interface on a bare canvas, as its template builds it.
#include <gtest/gtest.h>

#include <memory>

#include "engine/testing/Harness.h"
#include "engine/ui/RectTransform.h"
#include "game/QVA/UIBuild.h"
#include "game/Shared/Pallix.h"
#include "game/UI/OutGame/Panel_Loading.h"

namespace uitest {

class CanvasRig : public ::testing::Test {
protected:
    void TearDown() override {
        harness.reset();
        Pallix::ResetSingletonForNewRun();
    }
    // A fresh profile and harness, its scene open for building with a canvas on it.
    eng::RectTransform* BeginCanvas() {
        Pallix::ResetSingletonForNewRun();
        harness = std::make_unique<eng::Harness>(eng::HarnessOptions{});
        harness->GetScene().BeginBuild();
        return uibuild::Canvas(harness->GetScene(), "Canvas", nullptr, 0);
    }
    // A loading screen over `canvas`, hidden: it has no halves, so it shows while active.
    Panel_Loading* HiddenLoadingScreen(eng::RectTransform* canvas) {
        eng::RectTransform* cover = uibuild::Rect(harness->GetScene(), "Loading", canvas, uibuild::Fill());
        auto* loading = cover->GetGameObject().AddComponent<Panel_Loading>();
        cover->GetGameObject().SetActive(false);
        return loading;
    }

    std::unique_ptr<eng::Harness> harness;
};

}  // namespace uitest
