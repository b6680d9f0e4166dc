// The XP reward's stars: which group an amount shows and in which look, and where each star is for the
// award to fly from, with the widget's own place when there is no such star.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "engine/core/Log.h"
#include "engine/render/Texture.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UISystem.h"
#include "game/QVA/UIBuild.h"
#include "game/UI/OutGame/XpRewardStars.h"

namespace {

// Each test gets a fresh widget with four groups below it, the nth holding n star images, and the
// two looks as two sprites. A test calls ShowStars with an amount, then reads back which group is
// on, the textures on its images or what StarPosition gives. Log lines are counted as well, since
// an amount or index without a star is reported there.
class XpRewardStarsTest : public ::testing::Test {
protected:
    void SetUp() override {
        ui = std::make_unique<eng::UISystem>(scene);
        eng::RectTransform* canvas = uibuild::Canvas(scene, "Canvas", nullptr, 10);
        eng::RectTransform* widget =
            uibuild::Rect(scene, "XpRewardStars", canvas,
                          {{0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {40.0f, 30.0f}, {200.0f, 50.0f}});
        stars = widget->GetGameObject().AddComponent<XpRewardStars>();
        // Two separate textures, so that the looks are told apart by address alone; what they hold
        // is not looked at.
        stars->pCompletedSprite = eng::Sprite(&earned);
        stars->pInCompleteSprite = eng::Sprite(&notYet);
        // Pointers to the widget's own fields, so that the loop below can fill the one for n stars
        // at index n - 1.
        eng::Ref<eng::GameObject>* groups[] = {&stars->pStars1, &stars->pStars2, &stars->pStars3,
                                               &stars->pStars4};
        for (int n = 1; n <= 4; ++n) {
            eng::RectTransform* group =
                uibuild::Rect(scene, "Stars" + std::to_string(n), widget, uibuild::Fill());
            // Star i of every group 30 canvas units right of the one before.
            for (int i = 0; i < n; ++i)
                uibuild::Image(scene, "Star", group,
                               {{0.0f, 0.5f},
                                {0.0f, 0.5f},
                                {0.5f, 0.5f},
                                {30.0f * static_cast<float>(i), 0.0f},
                                {24.0f, 24.0f}},
                               uibuild::cWhite);
            *groups[n - 1] = &group->GetGameObject();
        }
        // The tests compare positions, so the rects are laid out before the first one is read.
        ui->UpdateLayout();
    }
    // The number of stars showing; -1 when more than one group is on.
    int Shown() const {
        // With groups 1 and 3 on, shown ends as 3 and on as 2, which gives -1. With none on, both
        // stay 0 and so does the result.
        int shown = 0, on = 0;
        const eng::Ref<eng::GameObject>* groups[] = {&stars->pStars1, &stars->pStars2, &stars->pStars3,
                                                     &stars->pStars4};
        for (int n = 1; n <= 4; ++n)
            if ((*groups[n - 1])->IsActiveSelf()) {
                shown = n;
                ++on;
            }
        return on > 1 ? -1 : shown;
    }
    // Star idx counts from 1, as in StarPosition, so star 1 is element 0. Nothing checks the
    // range: idx must lie between 1 and the number of images in the group.
    eng::Vector3 ImagePosition(const eng::Ref<eng::GameObject>& group, int idx) const {
        return group->GetComponentsInChildren<eng::Image>(true)[static_cast<size_t>(idx - 1)]
            ->GetTransform()
            .Position();
    }

    // Declared before the UI system, which is built on it: members are destroyed in reverse order,
    // so the UI system goes first.
    eng::Scene scene;
    std::unique_ptr<eng::UISystem> ui;
    eng::Texture earned{4, 4};
    eng::Texture notYet{4, 4};
    XpRewardStars* stars = nullptr;
};

TEST_F(XpRewardStarsTest, EachTwentyFiveXpIsAStarUpToFourAndOtherAmountsShowNone) {
    // The amounts sit at the edges of the bands: 25 and 49 give one star, 100 and 124 give four,
    // while 24 and 125 lie just outside.
    const struct Case {
        int xp;
        bool completed;
        int stars;  // 0: none, with the log line
    } cases[] = {{25, true, 1},  {49, false, 1}, {50, true, 2},  {74, true, 2},  {75, false, 3},
                 {100, true, 4}, {124, true, 4}, {125, true, 0}, {24, false, 0}, {-25, true, 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.xp);
        stars->ShowStars(100, true);  // a group already on must go
        // Opened after the first ShowStars, so that only the call under test is counted.
        eng::LogCapture log;
        stars->ShowStars(c.xp, c.completed);
        EXPECT_EQ(Shown(), c.stars);
        EXPECT_EQ(log.Count("Unable to locate reward object"), c.stars == 0 ? 1 : 0);
        // No group is left to look at, and the choice below would take 0 for four stars.
        if (c.stars == 0) continue;
        const eng::Ref<eng::GameObject>& group = c.stars == 1   ? stars->pStars1
                                                 : c.stars == 2 ? stars->pStars2
                                                 : c.stars == 3 ? stars->pStars3
                                                                : stars->pStars4;
        // 25 and then 49 use the same group with opposite looks, so sprites left over from an
        // earlier call would fail here.
        for (eng::Image* image : group->GetComponentsInChildren<eng::Image>(true))
            EXPECT_EQ(image->GetSprite().GetTexture(), c.completed ? &earned : &notYet);
    }
}

TEST_F(XpRewardStarsTest, AStarsPositionIsItsImagesAndTheWidgetsWhenThereIsNoSuchStar) {
    const eng::Vector3 own = stars->GetTransform().Position();
    stars->ShowStars(75, false);
    for (int idx = 1; idx <= 3; ++idx)
        EXPECT_EQ(stars->StarPosition(idx), ImagePosition(stars->pStars3, idx));
    // Stars 1 and 3 are 60 canvas units apart. Without this check the loop above would also pass
    // if all the positions were the same.
    EXPECT_NE(stars->StarPosition(1), stars->StarPosition(3));

    // Index 4 is past the three stars of 75 XP, 0 is before the first, and 2 is past the single
    // star of 25 XP. 200 XP shows no group at all, so index 1 fails too and adds a second log
    // line.
    const struct Case {
        int xp, idx;
        int noGroupLines;  // "Invalid game object activated ..."
    } cases[] = {{75, 4, 0}, {75, 0, 0}, {25, 2, 0}, {200, 1, 1}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.xp << " XP, star " << c.idx);
        stars->ShowStars(c.xp, true);
        eng::LogCapture log;
        EXPECT_EQ(stars->StarPosition(c.idx), own);
        EXPECT_EQ(log.Count("Invalid index for determining star position!"), 1);
        EXPECT_EQ(log.Count("Invalid game object activated for reward stars in KiteSchool!"), c.noGroupLines);
    }
}

}  // namespace
