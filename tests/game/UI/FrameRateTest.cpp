#include <gtest/gtest.h>

#include "engine/core/Log.h"
#include "engine/testing/Harness.h"
#include "engine/ui/Label.h"
#include "engine/ui/RectTransform.h"
#include "game/UI/General/FrameRate.h"

namespace {

// At a steady 50 frames a second the read-out is the mean over each half second: "50.00 FPS".
TEST(FrameRate, ShowsTheMeanEachIntervalAndFirstUpdatesInItsFirstFrame) {
    eng::Harness harness(eng::HarnessOptions{{}, 0, 0.02f});
    eng::GameObject* obj = &eng::CreateUIElement(harness.GetScene(), "FPS")->GetGameObject();
    auto* label = obj->AddComponent<eng::Label>();
    obj->AddComponent<FrameRate>();
    harness.Step();
    EXPECT_EQ(label->Text(), "50.00 FPS");  // timeleft starts at 0 without Initialise
    label->SetText("");
    harness.Step(24);
    EXPECT_EQ(label->Text(), "");  // 0.48 s into the interval
    harness.Step();
    EXPECT_EQ(label->Text(), "50.00 FPS");
}

TEST(FrameRate, WithoutALabelItSwitchesItselfOff) {
    eng::Harness harness(eng::HarnessOptions{});
    auto* counter = harness.GetScene().CreateObject("FPS")->AddComponent<FrameRate>();
    eng::LogCapture log;
    counter->Initialise();
    EXPECT_FALSE(counter->IsEnabled());
    EXPECT_TRUE(log.Contains("FPS counter needs a UILabel component!", eng::LogLevel::Error));
}

}  // namespace
