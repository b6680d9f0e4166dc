#include <gtest/gtest.h>

#include <vector>

#include "UITestScene.h"
#include "engine/loop/Loop.h"

using namespace eng;

namespace {

class SightBoxesTest : public uitest::UIScene {
protected:
    Loop loop{scene};
    void Frames(int n) {
        for (int i = 0; i < n; ++i) loop.RunFrame(1.0f / 60.0f);
    }
    std::vector<Rect> Read() const {
        const std::span<const Rect> boxes = ui.SightBoxes();
        return {boxes.begin(), boxes.end()};
    }
};

// Given in one frame, they read back in it and in the next (a reader's late call may run before the
// giver's), and as none from the frame after: whatever gave way to them comes back.
TEST_F(SightBoxesTest, ReadForTheFrameGivenAndTheNextOnly) {
    const std::vector<Rect> kiteAndRider = {{100, 400, 80, 40}, {300, 120, 20, 30}};
    EXPECT_TRUE(Read().empty()) << "none given yet";
    Frames(1);
    ui.SetSightBoxes(kiteAndRider);
    EXPECT_EQ(Read(), kiteAndRider);
    Frames(1);
    EXPECT_EQ(Read(), kiteAndRider);
    Frames(1);
    EXPECT_TRUE(Read().empty());
    // Given again, each frame's set replaces the last, a shorter one too.
    ui.SetSightBoxes(kiteAndRider);
    Frames(1);
    ui.SetSightBoxes(std::vector<Rect>{{10, 10, 5, 5}});
    EXPECT_EQ(Read(), (std::vector<Rect>{{10, 10, 5, 5}}));
}

// Given for one screen, they stand for no other: a turned window's boxes come with its next frame.
TEST_F(SightBoxesTest, NoneOnceTheScreenChangesSize) {
    ui.SetSightBoxes(std::vector<Rect>{{100, 400, 80, 40}});
    ui.SetScreenSize({800.0f, 600.0f});  // the same size: still the boxes given
    EXPECT_EQ(Read().size(), 1u);
    ui.SetScreenSize({600.0f, 800.0f});
    EXPECT_TRUE(Read().empty());
}

TEST_F(SightBoxesTest, KeepsTheFirstFewOfALongerList) {
    std::vector<Rect> many;
    for (int i = 0; i < 6; ++i) many.push_back({static_cast<float>(i), 0, 1, 1});
    ui.SetSightBoxes(many);
    const std::vector<Rect> kept(many.begin(), many.begin() + UISystem::cMaxSightBoxes);
    EXPECT_EQ(Read(), kept);
}

}  // namespace
