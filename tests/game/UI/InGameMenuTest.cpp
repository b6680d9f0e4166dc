// The pause menu's page machine, the board read-out setting and the full-screen fade, on the real
// in-game interface.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "game/Controls/Panel_ControlLayouts.h"
#include "game/Controls/Panel_ControlSettings.h"
#include "game/QVA/QVAAutoSwipeView_ItemList.h"
#include "game/Shared/ControlParameters.h"
#include "game/Shared/SessionStats.h"
#include "game/UI/InGame/InGameMenuPages.h"
#include "game/UI/InGame/Panel_BoardOSD.h"
#include "game/UI/InGame/Panel_InGameMenu.h"
#include "game/UI/InGame/Panel_InGameMenuContent.h"
#include "game/UI/InGame/Panel_InGameSettingsWithControlSettings.h"
#include "game/UI/Panel_FadeOutIn.h"
#include "game/UI/SettingsOption.h"
#include "tests/game/UI/InGameTestRig.h"

namespace uitest {
namespace {

using S = InGameMenuState;

// Drives the pause interface by calling the manager's button handlers and RunInGameMenus, then
// reads MenuState and the active flags of the game objects. The fixture takes its interface from
// InGameRig and adds helpers for that reading. The menu tests go through Open; the board read-out
// is driven by raising the settings event, and the fade by stepping frames. FadeLog and
// StandInPage record calls, so that order and number can be checked as well as the final state.
// The fade test and the last test replace the rig's scene, because they need another frame length
// or parts wired in before EndBuild.
class InGameMenu : public InGameRig {
protected:
    bool Shown(const eng::Component* c) const { return c->GetGameObject().IsActiveSelf(); }
    bool FrameShown() const { return Shown(ui->pInGameMenu.Get()); }
    bool TitleShown() const { return ui->pInGameMenu->pTitleText->GetGameObject().IsActiveSelf(); }
    // StartInGameMenus is not told the mode, so the mode has to be in the game settings before the
    // call. The final true leaves restart and replay usable; the last test passes false to grey
    // them.
    void Open(GameMode mode) {
        SetMode(mode);
        ui->StartInGameMenus(nullptr, ChallengeDescriptor{}, true);
    }
};

TEST_F(InGameMenu, EachModeOpensItsOwnPage) {
    const struct {
        GameMode mode;
        S state;
    } cases[] = {
        {GameMode::Freeride, S::MenuPause_Freeride},
        {GameMode::Tutorial, S::MenuPause_Tutorial},
        {GameMode::ChallengeMode, S::MenuPause_Challenge},
    };
    for (const auto& c : cases) {
        Open(c.mode);
        EXPECT_EQ(ui->MenuState(), c.state);
        EXPECT_TRUE(FrameShown());
        EXPECT_FALSE(ui->pInGameMenu->Title().empty());
        const std::vector<Panel_InGameMenuContent*> pages = {ui->pInGameMenuContent_Freeride.Get(),
                                                             ui->pInGameMenuContent_KiteSchool.Get(),
                                                             ui->pInGameMenuContent_Challenge.Get()};
        // The pages are counted as well as the state checked, so a page left active beside the
        // right one fails the case. EndInGameMenus then closes everything, which lets the next
        // mode start from MenuNone.
        int shown = 0;
        for (Panel_InGameMenuContent* p : pages) shown += Shown(p) ? 1 : 0;
        EXPECT_EQ(shown, 1);
        ui->EndInGameMenus();
        EXPECT_EQ(ui->MenuState(), S::MenuNone);
        EXPECT_FALSE(FrameShown());
        for (Panel_InGameMenuContent* p : pages) EXPECT_FALSE(Shown(p));
    }
}

TEST_F(InGameMenu, SettingsOpenAtOnceAndEveryMoveOutWaitsForTheNextFrame) {
    Open(GameMode::Tutorial);
    // Title and page are kept from the first opening, to be compared after the whole round through
    // the settings.
    const std::string title = ui->pInGameMenu->Title();
    Panel_InGameMenuContent* page = ui->pInGameMenuContent_KiteSchool.Get();

    // This press is the exception to the waiting rule: the state changes inside the call, with no
    // RunInGameMenus between.
    ui->SettingsButtonPressed();
    EXPECT_EQ(ui->MenuState(), S::MenuSettings);
    EXPECT_FALSE(Shown(page));
    EXPECT_TRUE(Shown(ui->pSettingsPanel_ControlSettings.Get()));

    // Each step: the button, still the old page, then the new one after one RunInGameMenus.
    const struct {
        // The lambdas capture nothing, so they convert to plain function pointers; the manager
        // therefore comes in as a parameter.
        void (*press)(UIManager_InGame&);
        S to;
    } steps[] = {
        {[](UIManager_InGame& u) { u.SettingsControlOptionsButtonPressed(); }, S::MenuControlSettings},
        {[](UIManager_InGame& u) { u.ControlSettingsBackPressed(); }, S::MenuSettings},
        {[](UIManager_InGame& u) { u.SettingsControlOptionsButtonPressed(); }, S::MenuControlSettings},
        {[](UIManager_InGame& u) { u.ControlSettingsLayoutPressed(); }, S::MenuControlLayout},
    };
    for (const auto& step : steps) {
        // Rows depend on their order, as each starts on the page the row before it reached: the
        // second press is a back button that is only meaningful in MenuControlSettings. The press
        // must leave this state alone until RunInGameMenus carries the request out.
        const S before = ui->MenuState();
        step.press(*ui);
        EXPECT_EQ(ui->MenuState(), before);
        ui->RunInGameMenus();
        EXPECT_EQ(ui->MenuState(), step.to);
        ui->RunInGameMenus();  // nothing pending: stays
        EXPECT_EQ(ui->MenuState(), step.to);
        const bool controls = step.to == S::MenuControlSettings;
        EXPECT_EQ(Shown(ui->pControlSettings.Get()), controls);
        // This reads the title's own active flag, not whether it can be seen. In the layout step
        // the flag is expected to be on although the frame is away.
        EXPECT_EQ(TitleShown(), !controls);
        EXPECT_EQ(Shown(ui->pSettingsPanel_ControlSettings.Get()), step.to == S::MenuSettings);
    }
    // In the layout editor the frame is away; the editor's own back brings the control settings back.
    EXPECT_FALSE(FrameShown());
    EXPECT_TRUE(Shown(ui->pControlLayouts.Get()));
    // The press goes to the editor's own panel, not to the manager, yet the move still waits for
    // RunInGameMenus like the others.
    ui->pControlLayouts->BackButtonPressed();
    EXPECT_EQ(ui->MenuState(), S::MenuControlLayout);
    ui->RunInGameMenus();
    EXPECT_EQ(ui->MenuState(), S::MenuControlSettings);
    EXPECT_TRUE(FrameShown());
    EXPECT_FALSE(Shown(ui->pControlLayouts.Get()));
    // Once left, the editor's back event no longer moves the menu.
    Panel_ControlLayouts::ControlLayoutEnded.Raise();
    // The raise above and this press share one RunInGameMenus, so the late event may neither
    // replace nor hold up the request to go back to the settings.
    ui->ControlSettingsBackPressed();
    ui->RunInGameMenus();
    EXPECT_EQ(ui->MenuState(), S::MenuSettings);

    // Done returns to the pause page it was opened from, as it was filled.
    ui->SettingsDonePressed();
    EXPECT_EQ(ui->MenuState(), S::MenuSettings);
    ui->RunInGameMenus();
    EXPECT_EQ(ui->MenuState(), S::MenuPause_Tutorial);
    EXPECT_TRUE(Shown(page));
    EXPECT_FALSE(Shown(ui->pSettingsPanel_ControlSettings.Get()));
    EXPECT_EQ(ui->pInGameMenu->Title(), title);
    // A pause page does not act on a stray request.
    ui->ControlSettingsLayoutPressed();
    // A request takes effect in RunInGameMenus, so only the state after this call shows that the
    // pause page dropped it.
    ui->RunInGameMenus();
    EXPECT_EQ(ui->MenuState(), S::MenuPause_Tutorial);
}

TEST_F(InGameMenu, AModeWithoutAPageShowsTheBareFrameAndKeepsItsState) {
    // The capture has to exist before Open, because the error is logged while the menu opens.
    eng::LogCapture log;
    Open(GameMode::None);
    EXPECT_TRUE(log.Contains("Game mode has NO ingame menu to show", eng::LogLevel::Error));
    EXPECT_EQ(ui->pInGameMenu->Title(), "GAME PAUSED");
    EXPECT_TRUE(FrameShown());
    // The frame is up while the state is still MenuNone, so MenuState alone does not tell whether
    // the menu is on screen. EndInGameMenus must hide the frame from this state too.
    EXPECT_EQ(ui->MenuState(), S::MenuNone);
    ui->EndInGameMenus();
    EXPECT_FALSE(FrameShown());
}

TEST_F(InGameMenu, TiltCalibrationIsLiveOnlyWhileTheBoardIsEdgedByTilt) {
    ControlParameters& controls = Pallix::instance()->ControlSettings();
    // The cases below set the board option through the thumb-bar setter, so the kite control is
    // put on the thumb bar first.
    controls.SetKiteControlSetting(CustomUserSetting_Options::KiteControl_ThumbBar);
    const struct {
        CustomUserSetting_Options board;
        float alpha;
        bool live;
    } cases[] = {
        {CustomUserSetting_Options::BoardControl_Accelerometer, 1.0f, true},
        {CustomUserSetting_Options::BoardControl_EdgingSlider, 0.25f, false},
    };
    Open(GameMode::Freeride);
    for (const auto& c : cases) {
        // The option is set before the settings open, since the calibration group is checked
        // directly after the press with no frame in between.
        controls.SetBoardControlSetting_ThumbBar(c.board);
        ui->SettingsButtonPressed();
        const eng::CanvasGroup& group = *ui->pSettingsPanel_ControlSettings->pAccelerometerParentPanel;
        EXPECT_FLOAT_EQ(group.Alpha(), c.alpha);
        EXPECT_EQ(group.Interactable(), c.live);
        EXPECT_EQ(group.BlocksRaycasts(), c.live);
        // Going all the way back to the pause page makes the next case open the settings anew,
        // with its own board option already in place.
        ui->SettingsDonePressed();
        ui->RunInGameMenus();
    }
}

TEST_F(InGameMenu, BoardReadOutSettingInThePauseMenuHidesAndShowsItAtOnce) {
    Panel_BoardOSD& board = *ui->pBoardOSD;
    ui->ShowBoardOSDPanel();
    // Half a second is four of the rig's 0.125 s frames, which gives the panel time to appear
    // before the setting is touched.
    harness->StepSeconds(0.5f);
    ASSERT_TRUE(board.IsShowing());
    SettingsOption::UserSettingChanged.Raise(UserSetting::BoardOSD, false, false);
    EXPECT_FALSE(board.IsShowing());
    SettingsOption::UserSettingChanged.Raise(UserSetting::BoardOSD, true, false);
    EXPECT_TRUE(board.IsShowing());
    // Not fading means the panel came back in one go and was not started on a fade-in.
    EXPECT_FALSE(board.IsFading());
    // Not from the out-game screens, not for another setting, and never in a lesson.
    SettingsOption::UserSettingChanged.Raise(UserSetting::BoardOSD, false, true);
    SettingsOption::UserSettingChanged.Raise(UserSetting::Music, false, false);
    // The mode changes only after the two raises above, so those are ignored for their own
    // arguments and not because of the lesson. All three raises carry false to a visible panel, so
    // the single check below catches any that was acted on.
    SetMode(GameMode::Tutorial);
    SettingsOption::UserSettingChanged.Raise(UserSetting::BoardOSD, false, false);
    EXPECT_TRUE(board.IsShowing());
    // Once the read-out is meant to be away, turning the setting on leaves it away.
    SetMode(GameMode::Freeride);
    // Here the interface itself puts the read-out away, unlike the start of the test, where the
    // setting hid it and could bring it back.
    ui->HideBoardOSDPanelImmediate();
    SettingsOption::UserSettingChanged.Raise(UserSetting::BoardOSD, true, false);
    EXPECT_FALSE(board.IsShowing());
}

// What the fade's listeners hear, in order, with ScreenFading as each heard it.
struct FadeLog {
    // The events are static, so this object's address serves as the key for removing the listeners
    // again. ScreenFading is read inside each callback because by the end of the fade it is false
    // and the earlier value is lost. The manager is held by reference and must outlive the log.
    explicit FadeLog(const UIManager_InGame& ui) {
        UIManager_InGame::FadeOutComplete.Add(this, [this, &ui] {
            heard.push_back({"out", ui.ScreenFading()});
        });
        UIManager_InGame::FadeInComplete.Add(this, [this, &ui] {
            heard.push_back({"in", ui.ScreenFading()});
        });
    }
    // Each case makes a new log while the events live on, so a listener left behind would write
    // into a destroyed object during the next fade.
    ~FadeLog() {
        UIManager_InGame::FadeOutComplete.Remove(this);
        UIManager_InGame::FadeInComplete.Remove(this);
    }
    struct Heard {
        std::string what;
        bool fading;
    };
    std::vector<Heard> heard;
};

TEST_F(InGameMenu, AFadeReportsCoveredThenClearWithOrWithoutAWorkingFader) {
    const struct {
        const char* name;
        int brokenBy;  // 0 a working fader, 1 its image removed, 2 no fader at all
        int coveredFrame, clearFrame;
        bool logged;
    } cases[] = {
        // 0.1 s frames: opacity 0.33, 0.67, 1, covered in the fourth; 0.3 s held; 0.3 s to clear.
        {"working", 0, 4, 10, false},
        {"without its image", 1, 1, 2, true},
        {"missing", 2, 1, 2, true},
    };
    for (const auto& c : cases) {
        // Every case gets its own interface, as removing the image or the fader cannot be undone.
        // It also changes the frame from the rig's 0.125 s to 0.1 s, on which the frame numbers in
        // the table rest.
        Build(0.1f);
        if (c.brokenBy == 1)
            harness->GetScene().DestroyImmediate(
                ui->pScreenFader->GetGameObject().GetComponent<eng::Image>());
        // Only the manager's reference is cleared; the checks on the fader's object at the end are
        // guarded for this case.
        if (c.brokenBy == 2) ui->pScreenFader = nullptr;
        eng::LogCapture log;
        FadeLog fade(*ui);
        ui->FadeScreenOutIn();
        // Checked before the first step: the fade counts as running from the call itself, even
        // with no fader to show it.
        EXPECT_TRUE(ui->ScreenFading()) << c.name;
        int covered = -1, clear = -1;
        std::vector<float> opacities;  // of a working fader's image over the first three frames
        // The limit of 20 frames ends the loop if an event never comes, leaving -1 to fail the
        // comparison. The longest expected fade ends in frame 10.
        for (int frame = 1; frame <= 20 && clear < 0; ++frame) {
            harness->Step();
            if (c.brokenBy == 0 && frame <= 3)
                opacities.push_back(ui->pScreenFader->GetGameObject().GetComponent<eng::Image>()->Alpha());
            // The first event sets covered and the second sets clear. If both came in one frame
            // the two numbers would be equal, so even a broken fader has to report them in
            // separate frames, 1 and 2.
            if (covered < 0 && !fade.heard.empty()) covered = frame;
            if (fade.heard.size() == 2) clear = frame;
        }
        EXPECT_EQ(covered, c.coveredFrame) << c.name;
        EXPECT_EQ(clear, c.clearFrame) << c.name;
        if (c.brokenBy == 0) {
            // The loop stops as soon as both events are in, so a fade that ended too early would
            // leave fewer than three values to index.
            ASSERT_EQ(opacities.size(), 3u);
            EXPECT_NEAR(opacities[0], 1.0f / 3.0f, 1e-4f);
            EXPECT_NEAR(opacities[1], 2.0f / 3.0f, 1e-4f);
            EXPECT_NEAR(opacities[2], 1.0f, 1e-4f);
        }
        ASSERT_EQ(fade.heard.size(), 2u) << c.name;
        EXPECT_EQ(fade.heard[0].what, "out");
        EXPECT_TRUE(fade.heard[0].fading);
        EXPECT_EQ(fade.heard[1].what, "in");
        EXPECT_FALSE(fade.heard[1].fading);  // cleared before FadeInComplete is raised
        EXPECT_FALSE(ui->ScreenFading());
        EXPECT_EQ(log.Contains("Screen fader missing or without its image", eng::LogLevel::Error), c.logged)
            << c.name;
        if (ui->pScreenFader) {
            EXPECT_FALSE(ui->pScreenFader->GetGameObject().IsActiveSelf());
        }
    }
}

// A statistics, rules and score page in one, counting what it is given.
class StandInPage : public eng::Component,
                    public SessionStatsPage,
                    public ChallengeRulesPage,
                    public ChallengeScoreRequirementsPage {
public:
    void SetStats(const SessionStats& /*sessionStats*/) override { ++stats; }
    // The kind is stored for each call, so the size gives the number of calls and the last entry
    // the latest challenge.
    void SetRules(const ChallengeDescriptor& d) override { rules.push_back(d.challengeType); }
    void SetRequirements(const ChallengeDescriptor& d) override { scores.push_back(d.challengeType); }
    int stats = 0;
    std::vector<ChallengeType> rules, scores;
};

TEST_F(InGameMenu, APageFillsItsPagesRunsOnlyTheKindsCarouselAndGreysWhatCannotBeUsed) {
    int restarts = 0, replays = 0;
    // The rig's scene is already built, so it is discarded in the same order as in TearDown. The
    // ui pointer is stale from here until the new interface is built.
    harness.reset();
    Pallix::ResetSingletonForNewRun();
    harness = std::make_unique<eng::Harness>(eng::HarnessOptions{{}, 0, cFrame});
    harness->GetScene().BeginBuild();
    InGameBindings bindings;
    bindings.restart = [&] { ++restarts; };
    bindings.replay = [&] { ++replays; };
    ui = BuildInGameInterface(harness->GetScene(), nullptr, bindings);
    Panel_InGameMenuContent& page = *ui->pInGameMenuContent_Challenge;
    eng::GameObject& holder = page.GetGameObject();
    StandInPage* pages[3] = {};
    for (StandInPage*& p : pages) p = holder.AddComponent<StandInPage>();
    page.pSessionStatsPanel = pages[0];
    page.pChallengeRulesPanel = pages[1];
    page.pChallengeScoringPanel_OnDemand = pages[2];
    // The slot holds a component that cannot take rules, and every SetPanelContent below, the
    // time-trial one included, has to get past it.
    page.pChallengeRulesPanel_TimeTrial = holder.GetComponent<Panel_InGameMenuContent>();  // not a page
    QVAAutoSwipeView_ItemList* carousels[3] = {};
    for (QVAAutoSwipeView_ItemList*& c : carousels)
        c = harness->GetScene()
                .CreateObject("Carousel", &holder.GetTransform())
                ->AddComponent<QVAAutoSwipeView_ItemList>();
    // These indices match the table's columns further down: 0 blitz, 1 time trial, 2 on demand.
    page.pMultiPanelContentView = carousels[0];
    page.pMultiPanelContentView_TimeTrial = carousels[1];
    page.pMultiPanelContentView_OnDemand = carousels[2];
    harness->GetScene().EndBuild();
    // The rig did this for the scene that was thrown away, so the new one needs it again.
    // Challenge mode makes StartInGameMenus open the page wired here.
    ui->Initialise();
    SetMode(GameMode::ChallengeMode);

    const auto on = [&](int i) { return carousels[i]->GetGameObject().IsActiveSelf(); };
    const auto opacity = [&](const char* name) {
        return harness->Find(name)->GetComponent<eng::CanvasGroup>()->Alpha();
    };
    const struct {
        ChallengeType kind;
        bool blitz, timeTrial, onDemand;
    } kinds[] = {
        {ChallengeType::DownwindBlitz, true, false, false}, {ChallengeType::CompZone, true, false, false},
        {ChallengeType::TimeTrial, false, true, false},     {ChallengeType::OnDemand, false, false, true},
        {ChallengeType::None, false, false, false},
    };
    SessionStats stats;
    // None comes last, right after a kind that turned a carousel on, so it proves that carousels
    // are also switched off.
    for (const auto& k : kinds) {
        ChallengeDescriptor d;
        d.challengeType = k.kind;
        page.SetPanelContent("PAUSED", &stats, d, k.kind != ChallengeType::None);
        EXPECT_EQ(on(0), k.blitz);
        EXPECT_EQ(on(1), k.timeTrial);
        EXPECT_EQ(on(2), k.onDemand);
        EXPECT_EQ(pages[1]->rules.back(), k.kind);
        EXPECT_EQ(pages[2]->scores.back(), k.kind);
    }
    EXPECT_EQ(pages[0]->stats, 5);
    // Each page is given only what its slot asks for.
    EXPECT_TRUE(pages[0]->rules.empty());
    EXPECT_TRUE(pages[1]->scores.empty());
    EXPECT_EQ(pages[2]->stats, 0);

    // No statistics: the statistics page is left as it was, the rest still filled.
    ChallengeDescriptor onDemand;
    onDemand.challengeType = ChallengeType::OnDemand;
    page.SetPanelContent("PAUSED", nullptr, onDemand, false);
    EXPECT_EQ(pages[0]->stats, 5);
    // Five kinds and then the on-demand call make six fills of the rules page, while the
    // statistics count stays at five.
    EXPECT_EQ(pages[1]->rules.size(), 6u);

    // Greyed at half opacity and inert; offered again at full opacity and pressable.
    ui->StartInGameMenus(nullptr, onDemand, false);
    harness->Step();
    EXPECT_EQ(opacity("RestartButton"), 0.5f);
    EXPECT_EQ(opacity("ReplayButton"), 0.5f);
    harness->PressElement("RestartButton");
    harness->PressElement("ReplayButton");
    // The same three frames are enough for the offered restart below to arrive, so a count of zero
    // here means the press was refused, not late.
    harness->Step(3);
    EXPECT_EQ(restarts + replays, 0);
    ui->StartInGameMenus(nullptr, onDemand, true);
    harness->Step();
    EXPECT_EQ(opacity("RestartButton"), 1.0f);
    EXPECT_EQ(opacity("ReplayButton"), 1.0f);
    EXPECT_TRUE(harness->PressElement("RestartButton"));
    harness->Step(3);
    EXPECT_EQ(restarts, 1);
}

}  // namespace
}  // namespace uitest
