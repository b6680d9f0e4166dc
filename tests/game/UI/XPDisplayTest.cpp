// The rank bar and the XP awards' flight into it, on the real bar template in a headless harness:
// ranks and fill, the fan of a burst and its label, the homing, each arrival's 5 XP, bursts held
// behind the loading screen, the pools' limits, and an award allocating nothing.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>

#include "engine/core/Log.h"
#include "engine/loc/Localization.h"
#include "engine/scene/GameObject.h"
#include "engine/testing/Harness.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "engine/ui/RectTransform.h"
#include "game/QVA/UIBuild.h"
#include "game/Shared/Pallix.h"
#include "game/UI/OutGame/AchievementsNotification.h"
#include "game/UI/OutGame/Panel_Loading.h"
#include "game/UI/OutGame/XPBar.h"
#include "game/UI/OutGame/XPBarTemplate.h"
#include "game/UI/OutGame/XPBurstLabel.h"
#include "game/UI/OutGame/XPParticle.h"
#include "game/UI/OutGame/XPParticleManager.h"
#include "tests/game/UI/CanvasRig.h"
#include "tests/support/AllocationCounter.h"

namespace {

constexpr float cPi = 3.14159265f;

class XPDisplay : public uitest::CanvasRig {
protected:
    void SetUp() override {
        eng::RectTransform* canvas = BeginCanvas();
        eng::Scene& scene = harness->GetScene();
        loading = HiddenLoadingScreen(canvas);
        bar = BuildXPBar(scene, canvas, loading);
        scene.EndBuild();
        bar->ReleaseAfterSession();  // the displayed XP moves
        bar->ShowPanel();
        harness->Step();
    }
    void TearDown() override {
        eng::Localization::SetCurrentLanguage("English");
        CanvasRig::TearDown();
    }
    static Pallix& Profile() { return *Pallix::instance(); }
    XPParticleManager& Particles() const { return *bar->pXpParticleManager; }
    void Display(int xp) {
        while (bar->ShownXP() < xp) bar->AddArrivedDot();
        bar->UpdateXP();
    }

    Panel_Loading* loading = nullptr;
    XPBar* bar = nullptr;
};

TEST_F(XPDisplay, RanksChangeAboveEachBoundAndTheFillStopsAtTheCap) {
    const struct Case {
        int xp;
        const char* term;
    } ranks[] = {{0, "XP/RankBeginner"},
                 {200, "XP/RankBeginner"},
                 {201, "XP/RankEarlyIntermediate"},
                 {1000, "XP/RankEarlyIntermediate"},
                 {1001, "XP/RankIntermediate"},
                 {1750, "XP/RankIntermediate"},
                 {1751, "XP/RankExpert"},
                 {2500, "XP/RankExpert"},
                 {2501, "XP/RankHero"}};
    for (const Case& c : ranks) {
        SCOPED_TRACE(c.xp);
        EXPECT_EQ(XPBar::RankString(c.xp), eng::Localization::Translate(c.term));
    }
    EXPECT_NE(XPBar::RankString(0), XPBar::RankString(2501));

    Display(1550);
    EXPECT_FLOAT_EQ(bar->pFillBar->FillAmount(), 0.5f);
    EXPECT_EQ(bar->pRankScore->Text(), "1550 / 3100");
    Display(3300);  // beyond the last rank
    EXPECT_FLOAT_EQ(bar->pFillBar->FillAmount(), 1.0f);
    EXPECT_EQ(bar->pRankScore->Text(), "3300 / 3100");
    EXPECT_EQ(bar->pRankName->Text(), eng::Localization::Translate("XP/RankHero"));
}

// Every rank name and figure on one line inside its box, in every language, the name's text ending
// before the figure's begins; up to a figure far past the 4095 a profile stores, and still readable.
TEST_F(XPDisplay, EveryRankNameAndFigureFitsOnOneLineInEveryLanguage) {
    constexpr float cReadable = 12.0f;  // canvas units: the smallest text the menus use
    const int shown[] = {0, 201, 1001, 1751, 2501, 4100, 99995};  // each rank, then the widest figures
    auto box = [](const eng::Label& l) { return eng::RectTransform::Of(l.GetGameObject())->GetRect(); };
    // The text's width on screen, from the box's screen width per canvas unit.
    auto onScreen = [&](const eng::Label& l) {
        return l.TextSize().x * eng::RectTransform::Of(l.GetGameObject())->ScreenRect().width / box(l).width;
    };
    for (const std::string& language : eng::Localization::Languages()) {
        ASSERT_TRUE(eng::Localization::SetCurrentLanguage(language));
        bar->ShowStoredXP();
        for (int xp : shown) {
            Display(xp);
            for (const eng::Label* label : {bar->pRankName.Get(), bar->pRankScore.Get()}) {
                SCOPED_TRACE(language + " \"" + label->Text() + "\"");
                EXPECT_EQ(label->LineCount(), 1);
                EXPECT_LE(label->TextSize().x, box(*label).width);
                EXPECT_LE(label->TextSize().y, box(*label).height);
                EXPECT_GE(label->FontSize(), cReadable);
            }
            const eng::Rect name = eng::RectTransform::Of(bar->pRankName->GetGameObject())->ScreenRect();
            const eng::Rect score = eng::RectTransform::Of(bar->pRankScore->GetGameObject())->ScreenRect();
            EXPECT_LT(name.x + onScreen(*bar->pRankName), score.x + score.width - onScreen(*bar->pRankScore))
                << language << " " << xp << ": the name runs into the figure";
        }
    }
}

TEST_F(XPDisplay, ABurstFansOneDotPerFiveXpEvenlyFromStraightUp) {
    const struct Case {
        int xp;
        int dots;
        const char* label;
    } cases[] = {{25, 5, "+25"}, {27, 5, "+25"}, {4, 0, "+0"}, {50, 10, "+50"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.xp);
        Particles().Initialise();
        Particles().RequestXPBurst(c.xp, {100.0f, 200.0f, 0.0f});
        ASSERT_EQ(static_cast<int>(Particles().ParticlesInUse().size()), c.dots);
        ASSERT_EQ(Particles().BurstLabelsInUse().size(), 1u);
        EXPECT_EQ(Particles().BurstLabelsInUse()[0]->pXPAwarded->Text(), c.label);
        for (int i = 0; i < c.dots; ++i) {
            const XPParticle* p = Particles().ParticlesInUse()[static_cast<size_t>(i)];
            EXPECT_EQ(p->Index(), i);
            const eng::Vector3 d = p->Direction();
            const float expected = 90.0f + 360.0f * static_cast<float>(i) / static_cast<float>(c.dots);
            EXPECT_NEAR(d.x, std::cos(expected * cPi / 180.0f), 1e-4f);
            EXPECT_NEAR(d.y, std::sin(expected * cPi / 180.0f), 1e-4f);
            EXPECT_GE(p->Speed(), 75.0f);
            EXPECT_LE(p->Speed(), 90.0f);
            EXPECT_FLOAT_EQ(p->MaxSpeed(), 50.0f * p->Speed());
        }
    }
}

TEST_F(XPDisplay, EachDotHomesAfterItsFanOutAndEachArrivalAddsFive) {
    Particles().RequestXPBurst(25, {0.0f, 0.0f, 0.0f});
    const int before = bar->ShownXP();
    for (int i = 0; i < 5; ++i) {
        XPParticle* p = Particles().ParticlesInUse()[static_cast<size_t>(i)];
        EXPECT_FLOAT_EQ(XPParticle::FanOutTime(i), 0.25f + 0.075f * static_cast<float>(i));
        EXPECT_FALSE(p->Homing());
    }
    // Frame by frame, each dot turns home only once its own fan-out is over.
    for (int f = 0; f < 60 && !Particles().ParticlesInUse().empty(); ++f) {
        for (XPParticle* p : Particles().ParticlesInUse())
            EXPECT_EQ(p->Homing(), p->TimeAlive() > XPParticle::FanOutTime(p->Index()));
        harness->Step();
    }
    harness->StepSeconds(3.0f);
    EXPECT_TRUE(Particles().ParticlesInUse().empty());
    EXPECT_EQ(bar->ShownXP(), before + 25);
    EXPECT_EQ(bar->pRankScore->Text(), std::to_string(before + 25) + " / 3100");

    // While the displayed XP is locked (a ride being prepared), arrivals add nothing.
    bar->HoldForSession();
    const int locked = bar->ShownXP();
    Particles().RequestXPBurst(25, {0.0f, 0.0f, 0.0f});
    harness->StepSeconds(3.0f);
    EXPECT_EQ(bar->ShownXP(), locked);
}

TEST_F(XPDisplay, ShownXPFrozenDuringASession) {
    Pallix& p = Profile();
    p.OnTutorialFinishedInSuccess(TutorialType::KiteControl);  // 25 XP stored
    bar->HoldForSession();
    EXPECT_EQ(bar->ShownXP(), 25);
    p.OnTutorialFinishedInSuccess(TutorialType::BodyDragging);  // 50 XP stored, shown stays
    bar->AddArrivedDot();
    EXPECT_EQ(bar->ShownXP(), 25);
    bar->ReleaseAfterSession();
    bar->AddArrivedDot();
    bar->AddArrivedDot();
    EXPECT_EQ(bar->ShownXP(), 35);  // 5 per particle
    bar->ShowStoredXP();
    EXPECT_EQ(bar->ShownXP(), 50);
}

TEST_F(XPDisplay, AZeroFrameTimeOrZeroDirectionLeavesNoNaN) {
    Particles().RequestXPBurst(5, {10.0f, 10.0f, 0.0f});
    XPParticle* p = Particles().ParticlesInUse()[0];
    p->Initialise({10.0f, 10.0f, 0.0f}, eng::Vector3::Zero(), {10.0f, 10.0f, 0.0f}, 0);
    EXPECT_EQ(p->Direction(), eng::Vector3::Up());
    p->Advance(1.0f);  // homing, on its target already
    p->Initialise({10.0f, 10.0f, 0.0f}, eng::Vector3::Up(), {10.0f, 10.0f, 0.0f}, 0);
    p->Advance(0.3f);
    p->Advance(0.0f);
    const eng::Vector3 at = p->Position();
    EXPECT_FALSE(std::isnan(at.x) || std::isnan(at.y) || std::isnan(p->Speed()));
}

TEST_F(XPDisplay, AnAwardBehindTheLoadingScreenBurstsInItsFirstFrameGone) {
    loading->GetGameObject().SetActive(true);
    AchievementsNotification::AchievementAwardXP.Raise(25, {40.0f, 50.0f, 0.0f});
    AchievementsNotification::AchievementAwardXP.Raise(50, {60.0f, 70.0f, 0.0f});
    harness->Step(30);
    EXPECT_TRUE(Particles().ParticlesInUse().empty());
    EXPECT_EQ(Particles().QueuedBursts(), 2u);
    loading->GetGameObject().SetActive(false);
    harness->Step();
    ASSERT_EQ(Particles().ParticlesInUse().size(), 15u);
    EXPECT_EQ(Particles().QueuedBursts(), 0u);
    ASSERT_EQ(Particles().BurstLabelsInUse().size(), 2u);
    EXPECT_EQ(Particles().BurstLabelsInUse()[0]->pXPAwarded->Text(), "+25");
    EXPECT_EQ(Particles().BurstLabelsInUse()[1]->pXPAwarded->Text(), "+50");
}

TEST_F(XPDisplay, ExhaustedPoolsSkipWithALogLine) {
    eng::LogCapture log;
    for (int i = 0; i < 6; ++i) Particles().RequestXPBurst(100, {});  // 120 dots, 6 labels
    EXPECT_EQ(Particles().ParticlesInUse().size(), 100u);
    EXPECT_EQ(log.Count("Not enough particles for XP Burst"), 20);
    EXPECT_EQ(log.Count("Not enough labels for XP Burst"), 1);
    bar->HidePanel();  // drops them all
    EXPECT_TRUE(Particles().ParticlesInUse().empty());
    EXPECT_EQ(Particles().PooledParticles(), 0u);
    Particles().CleanUp();  // twice is harmless
}

// Dots drawn over the bar's info button, all still at their award point, leave its tap to it.
TEST_F(XPDisplay, DotsFlyingOverAButtonLeaveItsTapToIt) {
    const eng::Rect button = eng::RectTransform::Of(*harness->Find("XPInfoButton"))->ScreenRect();
    const eng::Vector2 centre{button.x + button.width / 2.0f, button.y + button.height / 2.0f};
    Particles().RequestXPBurst(100, {centre.x, centre.y, 0.0f});
    ASSERT_EQ(Particles().ParticlesInUse().size(), 20u);
    harness->TapScreenPoint(centre);
    EXPECT_TRUE(bar->pXPInfo->IsActiveSelf()) << "a dot took the tap";
}

TEST_F(XPDisplay, AnAwardAllocatesNothing) {
    Particles().RequestXPBurst(25, {});  // first use of the lists' reserved room
    harness->StepSeconds(4.0f);
    test::AllocationCounter counter;
    Particles().RequestXPBurst(100, {30.0f, 40.0f, 0.0f});
    EXPECT_EQ(counter.Count(), 0);
}

}  // namespace
