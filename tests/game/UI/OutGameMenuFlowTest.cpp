// The out-game menus' state machine on its own, with no pages: what each handler writes into the
// session settings, the state it leaves the menus in, the one sound it plays and whether it starts a
// session; the first state after start-up and after each kind of session.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <optional>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Log.h"
#include "engine/io/ScopedDataFolder.h"
#include "engine/prefs/Prefs.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "game/Audio/VZLAudioManager.h"
#include "game/Controls/Panel_ControlLayouts.h"
#include "game/Shared/Pallix.h"
#include "game/Types/GameParameters.h"
#include "game/UI/OutGame/ChallengeModeButton.h"
#include "game/UI/OutGame/KiteSchoolButton.h"
#include "game/UI/OutGame/OutGameControlPages.h"
#include "game/UI/OutGame/ReplayButton.h"
#include "game/UI/OutGame/UIManager_OutGame.h"

namespace {

using State = OutGameMenuState;
using Menus = UIManager_OutGame;

// One past Powerup, used as the length of the clip list that Make fills by enum value. A sound
// whose value lies above Powerup would get no entry there, so this constant has to follow the end
// of the enum.
constexpr int cClipCount = static_cast<int>(UIFxType::Powerup) + 1;

// The events are static members that outlive each test, while the scene, the menus and the
// counters belong to the fixture. A test calls Make first, then drives the menus through their
// handlers or by raising a button's event, and reads the result from the menu state, the counters,
// the settings and the one-shot count.
class OutGameMenuFlow : public ::testing::Test {
protected:
    // The three listeners are added once per test and stay in place across calls of Make, which
    // merely zeroes their counters. They are keyed by the fixture's address, the key TearDown uses
    // to take them off again.
    void SetUp() override {
        Pallix::ResetSingletonForNewRun();
        Menus::PlayGameRequested.Add(this, [this] { ++plays; });
        Menus::PlayReplayRequested.Add(this, [this](const ReplayDataHeader&) { ++replays; });
        Menus::DeleteReplayRequested.Add(this, [this](const ReplayDataHeader&) { ++deletes; });
    }
    // The listeners capture the fixture, and the static events live on after it, so they must come
    // off here or a later Raise would call into a destroyed object. Prefs are closed before the
    // data folder goes, because members are destroyed after TearDown has returned.
    void TearDown() override {
        Menus::PlayGameRequested.RemoveAll(this);
        Menus::PlayReplayRequested.RemoveAll(this);
        Menus::DeleteReplayRequested.RemoveAll(this);
        scene.reset();
        Pallix::ResetSingletonForNewRun();
        eng::Prefs::Close();
    }

    // A fresh scene: the audio manager with a clip for `only` (every sound when empty) and the menus,
    // handed a LeMorne record whose challenge 2 blows 32 knots.
    void Make(std::optional<UIFxType> only = std::nullopt) {
        // Destroying the old scene explicitly matters: assigning the new one alone would construct
        // it while the old menus were still alive. The old scene also goes before the singleton is
        // reset, the same order as in TearDown.
        scene.reset();
        Pallix::ResetSingletonForNewRun();
        // Zeroing the counters lets a test that has called Make compare them with absolute values,
        // such as one session started after one lesson chosen.
        plays = replays = deletes = 0;
        scene = std::make_unique<eng::Scene>();
        eng::GameObject* obj = scene->CreateObject("Menus");
        ui = obj->AddComponent<eng::AudioSource>();
        scene->BeginBuild();
        auto* audio = obj->AddComponent<VZLAudioManager>();
        // Both fields are given the same source, so a sound played through either one shows up in
        // the single OneShotCount the tests read.
        audio->pUIFxSource = ui;
        audio->pGameModeFX = ui;
        // Each enum value gets an entry, null when unwanted, so that a clip's index stays equal to
        // its UIFxType value. With `only` set to BackButton the list still has cClipCount entries
        // and one of them is a clip; skipping the others would shift it to index 0.
        for (int i = 0; i < cClipCount; ++i) {
            const bool wanted = !only || static_cast<int>(*only) == i;
            audio->pUIClips.push_back(
                wanted ? eng::AudioClip::FromSamples("fx", std::vector<float>(64, 0.1f), 1, 8000) : nullptr);
        }
        menus = obj->AddComponent<Menus>();
        menus->pAudioManager = audio;  // as the main scene's build gives it
        scene->EndBuild();
        LocationSettings leMorne;
        leMorne.pLocation = Location::LeMorne;
        // Four entries give indices 0 to 3, and index 2 alone gets a wind speed. The table of
        // handlers relies on both facts: Challenge2 must end with kt32, and Challenge12 must be
        // reported as having no conditions.
        leMorne.pChallengeConditions.resize(4);
        leMorne.pChallengeConditions[2].windSpeed = WindSpeed::kt32;
        // A default record stands in front of the LeMorne one, so the 32 knots are found when the
        // LeMorne record is read and not simply the first in the list.
        menus->Initialise({}, {LocationSettings{}, leMorne});
    }
    // Goes through the singleton at every call, because Make resets it. Don't keep the returned
    // reference across a Make.
    static GameParameters& Settings() { return *Pallix::instance()->GameSettings(); }

    eng::ScopedDataFolder data;  // first member: removed last
    std::unique_ptr<eng::Scene> scene;
    // Both raw pointers are owned by the scene and are replaced by each Make; a copy taken before
    // a Make dangles after it.
    eng::AudioSource* ui = nullptr;
    Menus* menus = nullptr;
    int plays = 0, replays = 0, deletes = 0;
};

// Every handler of the menus: settings written, the state reached, the one sound played and whether
// it starts a session. Each row runs twice: with only its own sound loaded (it plays) and with every
// sound loaded (nothing else plays).
TEST_F(OutGameMenuFlow, EveryHandlerWritesItsSettingsReachesItsStateAndPlaysItsSound) {
    using Act = std::function<void(Menus&)>;
    using Check = std::function<void(const GameParameters&)>;
    const auto none = [](Menus&) {};
    const auto unchecked = [](const GameParameters&) {};
    // `arrange` and `act` take the menus by reference, so a row can name a member function such as
    // &Menus::FreerideRequested directly, std::function invoking it on that object, or give a
    // lambda when it has to raise an event or set a value first.
    struct Row {
        const char* name;
        Act arrange;  // before the sound is listened for
        Act act;
        State state;
        std::optional<UIFxType> sound;
        bool play;
        Check check;
    };
    const auto proceed = UIFxType::ProceedButton;
    const auto back = UIFxType::BackButton;
    const std::vector<Row> rows = {
        {"free ride over the trainer kite",
         [](Menus&) {
             // Both values are ones the handler has to replace: kite 0 becomes 1 and Location::UI
             // becomes LeMorne. The next row starts from kite 2 and shows that a kite above the
             // trainer is left as it is.
             Settings().SetKiteID(0);
             Settings().SetLocation(Location::UI);
         },
         &Menus::FreerideRequested, State::MenuConditions, proceed, false,
         [](const GameParameters& s) {
             EXPECT_EQ(s.KiteID(), 1);
             EXPECT_EQ(s.GameMode(), GameMode::Freeride);
             EXPECT_EQ(s.Location(), Location::LeMorne);
         }},
        {"free ride keeps kite 2", [](Menus&) { Settings().SetKiteID(2); }, &Menus::FreerideRequested,
         State::MenuConditions, proceed, false, [](const GameParameters& s) { EXPECT_EQ(s.KiteID(), 2); }},
        {"challenges below kite 0",
         [](Menus&) {
             // A negative number shows that the rule is a lower bound and not a test for 0 alone:
             // -3 also ends as kite 1.
             Settings().SetKiteID(-3);
             Settings().SetGameMode(GameMode::Tutorial);
         },
         &Menus::ChallengeModeRequested, State::MenuChallengeMode, proceed, false,
         [](const GameParameters& s) {
             EXPECT_EQ(s.KiteID(), 1);
             EXPECT_EQ(s.GameMode(), GameMode::Tutorial);  // set only when a challenge is chosen
             EXPECT_EQ(s.Location(), Location::LeMorne);   // by the list's enter
         }},
        {"kite school", none, &Menus::KiteSchoolRequested, State::MenuKiteSchool, proceed, false,
         [](const GameParameters& s) {
             EXPECT_EQ(s.GameMode(), GameMode::Tutorial);
             EXPECT_EQ(s.Location(), Location::LeMorne);
         }},
        {"profile", none, &Menus::PlayerProfileRequested, State::MenuProfile, proceed, false, unchecked},
        {"saved recordings", [](Menus&) { Settings().SetGameMode(GameMode::ChallengeMode); },
         &Menus::WatchReplaysRequested, State::MenuWatchReplays, proceed, false,
         [](const GameParameters& s) {
             // The row starts from ChallengeMode, so finding Freeride here proves that opening the
             // list wrote it.
             EXPECT_EQ(s.GameMode(), GameMode::Freeride);
             EXPECT_EQ(s.Location(), Location::LeMorne);
         }},
        {"a lesson chosen", &Menus::KiteSchoolRequested,
         [](Menus&) { KiteSchoolButton::TutorialRequested.Raise(TutorialType::BoardStarts); },
         State::MenuKiteSchool, proceed, true,
         [](const GameParameters& s) { EXPECT_EQ(s.Tutorial(), TutorialType::BoardStarts); }},
        {"kite school back", &Menus::KiteSchoolRequested, &Menus::KiteSchoolBackRequested, State::MenuHome,
         back, false, unchecked},
        {"a challenge chosen", &Menus::ChallengeModeRequested,
         [](Menus&) { ChallengeModeButton::ChallengeRequested.Raise(ChallengeID::Challenge2); },
         State::MenuKiteSelect, proceed, false,
         [](const GameParameters& s) {
             // The mode, the challenge and its wind are all written by the one choice. The row
             // opens the list first, since the choice arrives through the button's static event.
             EXPECT_EQ(s.GameMode(), GameMode::ChallengeMode);
             EXPECT_EQ(s.ChallengeID(), ChallengeID::Challenge2);
             EXPECT_EQ(s.WindSpeed(), WindSpeed::kt32);
         }},
        {"a challenge without conditions", &Menus::ChallengeModeRequested,
         [](Menus& m) {
             // The capture lives just for this call, so it counts the messages of this choice
             // alone. The menus still move on to the kite page with their usual sound, and the
             // wind is expected to be kt24.
             eng::LogCapture log;
             m.HandleChallengeSelected(ChallengeID::Challenge12);
             EXPECT_EQ(log.Count("Challenge has no conditions set"), 1);
         },
         State::MenuKiteSelect, proceed, false,
         [](const GameParameters& s) { EXPECT_EQ(s.WindSpeed(), WindSpeed::kt24); }},
        {"challenge list back", &Menus::ChallengeModeRequested, &Menus::ChallengeModeBackRequested,
         State::MenuHome, back, false, unchecked},
        {"conditions back", none, &Menus::ConditionsBackRequested, State::MenuHome, back, false, unchecked},
        {"conditions next", none, &Menus::ConditionsNextRequested, State::MenuKiteSelect, proceed, false,
         unchecked},
        {"kite continue", none, &Menus::KiteSelectContinueRequested, State::MenuBoardSelect, proceed, false,
         unchecked},
        {"a board shown", none, [](Menus& m) { m.HandleBoardSelected(3); }, State::MenuNone, std::nullopt,
         false, [](const GameParameters& s) { EXPECT_EQ(s.BoardID(), 3); }},
        {"board back", none, &Menus::BoardSelectBackRequested, State::MenuKiteSelect, back, false, unchecked},
        {"board continue", &Menus::KiteSelectContinueRequested, &Menus::BoardSelectContinueRequested,
         State::MenuBoardSelect, proceed, true, unchecked},
        {"settings", none, &Menus::PreferencesRequested, State::MenuSettings_ControlSettings, proceed, false,
         unchecked},
        {"achievements", none, &Menus::AchievementsRequested, State::MenuAchievements, proceed, false,
         unchecked},
        {"statistics", none, &Menus::LifetimeStatsRequested, State::MenuStats, proceed, false, unchecked},
        {"profile back", none, &Menus::ProfileBackRequested, State::MenuHome, back, false, unchecked},
        {"statistics back", none, &Menus::LifetimeStatsBackRequested, State::MenuProfile, back, false,
         unchecked},
        {"achievements back", none, &Menus::AchievementsBackRequested, State::MenuProfile, back, false,
         unchecked},
        {"settings back", none, &Menus::Settings_ControlSettings_BackRequested, State::MenuProfile, back,
         false, unchecked},
        {"controls sound like back", none, &Menus::Settings_ControlSettings_ControlSettingsPressed,
         State::MenuControlSettings, back, false, unchecked},
        {"control settings back", &Menus::Settings_ControlSettings_ControlSettingsPressed,
         [](Menus&) { OutGameControlPages::ControlSettingsClosed.Raise(); },
         State::MenuSettings_ControlSettings, back, false, unchecked},
        {"layouts", &Menus::Settings_ControlSettings_ControlSettingsPressed,
         [](Menus&) { OutGameControlPages::ControlLayoutsRequested.Raise(); }, State::MenuControlLayouts,
         proceed, false, unchecked},
        {"the editor ended, its own sound played", &Menus::ControlSettingsLayoutsRequested,
         [](Menus&) { Panel_ControlLayouts::ControlLayoutEnded.Raise(); }, State::MenuControlSettings,
         std::nullopt, false, unchecked},
        {"saved recordings back", none, &Menus::WatchReplaysBackRequested, State::MenuHome, back, false,
         unchecked},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        for (const bool onlyItsSound : {true, false}) {
            // With one clip loaded, the count rises if the handler asks for exactly that sound;
            // with all loaded, a second sound would make the difference 2. A row with no sound
            // passes nullopt both times, so both of its runs have every clip loaded and must stay
            // silent.
            Make(onlyItsSound ? row.sound : std::nullopt);
            row.arrange(*menus);
            // Read after `arrange`, which may play sounds and start sessions itself. For "kite
            // school back" with every clip loaded, opening the school has already counted 1, the
            // back handler makes it 2, and the difference is the expected 1.
            const int before = ui->OneShotCount();
            const int playsBefore = plays;
            row.act(*menus);
            EXPECT_EQ(ui->OneShotCount() - before, row.sound ? 1 : 0)
                << (onlyItsSound ? "its" : "any") << " sound";
            EXPECT_EQ(menus->MenuState(), row.state);
            EXPECT_EQ(plays - playsBefore, row.play ? 1 : 0);
            row.check(Settings());
        }
    }
}

// A saved recording's watch and delete buttons are heard only while the list is open; the request
// goes out first and its sound follows.
TEST_F(OutGameMenuFlow, ASavedRecordingIsHandedOnBeforeItsSoundOnlyWhileItsListIsOpen) {
    using HeaderEvent = eng::Event<const ReplayDataHeader&>;
    const struct {
        const char* name;
        // References, because the test has to raise and listen to the very events the menus use; a
        // copy would not be connected to them.
        HeaderEvent& button;
        HeaderEvent& request;
        UIFxType sound;
    } rows[] = {
        {"watch", ReplayButton::WatchReplayRequested, Menus::PlayReplayRequested, UIFxType::ProceedButton},
        {"delete", ReplayButton::DeleteReplayRequested, Menus::DeleteReplayRequested, UIFxType::DeleteButton},
    };
    const ReplayDataHeader header;
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        Make(row.sound);
        int heard = 0;
        // Starts at -1, which no sound count can equal, so the later comparison cannot pass by
        // chance if the listener was not called.
        int soundsWhenHeard = -1;
        row.request.Add(&heard, [&](const ReplayDataHeader&) {
            ++heard;
            soundsWhenHeard = ui->OneShotCount();
        });
        // Raised while no list is open, so the request must not go out.
        row.button.Raise(header);
        EXPECT_EQ(heard, 0);
        menus->WatchReplaysRequested();
        // Opening the list plays the proceed sound, which is the loaded clip in the watch row but
        // not in the delete row. The count is therefore 1 or 0 here, and the checks below are
        // relative to it.
        const int before = ui->OneShotCount();
        row.button.Raise(header);
        EXPECT_EQ(heard, 1);
        // The count seen inside the listener still equals the one from before the press, which
        // proves the request was raised first; the line below then finds the sound added.
        EXPECT_EQ(soundsWhenHeard, before);
        EXPECT_EQ(ui->OneShotCount(), before + 1);
        EXPECT_EQ(menus->MenuState(), State::MenuWatchReplays);
        menus->WatchReplaysBackRequested();
        row.button.Raise(header);
        EXPECT_EQ(heard, 1);
        // The listener captures this row's local variables by reference, and the event outlives
        // them, so it must be removed before the iteration ends.
        row.request.Remove(&heard);
    }
}

// Start-up opens on the splash whatever mode the stored settings hold, and the first frame turns it
// into the home page; every later opening follows the mode of the session just left.
TEST_F(OutGameMenuFlow, TheFirstStateIsTheSplashThenThePageOfTheModeLeft) {
    const struct {
        GameMode mode;
        State state;
    } rows[] = {
        {GameMode::ChallengeMode, State::MenuChallengeMode},
        {GameMode::WatchSavedReplay, State::MenuWatchReplays},
        {GameMode::Tutorial, State::MenuKiteSchool},
        {GameMode::Freeride, State::MenuHome},
        {GameMode::None, State::MenuHome},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(static_cast<int>(row.mode));
        Make();
        EXPECT_EQ(menus->MenuState(), State::MenuNone);
        menus->EndOutGameMenus();  // nothing was made yet
        EXPECT_EQ(menus->MenuState(), State::MenuNone);
        // Set before the first start, so that the splash is seen to win over the mode. It is not
        // set again below, so the second start also depends on the splash and the home page
        // leaving it unchanged.
        Settings().SetGameMode(row.mode);
        menus->StartOutGameMenus();
        EXPECT_EQ(menus->MenuState(), State::MenuSplash);
        EXPECT_FALSE(menus->OnHomePage());
        menus->RunOutGameMenus();
        EXPECT_EQ(menus->MenuState(), State::MenuHome);
        EXPECT_TRUE(menus->OnHomePage());
        menus->RunOutGameMenus();  // nothing in any other state
        EXPECT_EQ(menus->MenuState(), State::MenuHome);
        // Every clip is loaded in this test, so a count of 0 means that the start and the change
        // from splash to home are silent.
        EXPECT_EQ(ui->OneShotCount(), 0);
        menus->EndOutGameMenus();
        EXPECT_EQ(menus->MenuState(), State::MenuNone);
        // The second start of the same menus skips the splash and picks the page by mode: Tutorial
        // opens the kite school, while Freeride and None both open the home page.
        menus->StartOutGameMenus();
        EXPECT_EQ(menus->MenuState(), row.state);
    }
}

// The kite-control lesson flies the trainer kite and leaves the board alone; every other lesson
// takes kite 1 and board 0; both take colour 0.
TEST_F(OutGameMenuFlow, TheLessonChosenSetsItsKiteAndBoard) {
    const struct {
        TutorialType tutorial;
        int kite, board;
    } rows[] = {
        {TutorialType::KiteControl, 0, 4},
        {TutorialType::BodyDragging, 1, 0},
        {TutorialType::BoardStarts, 1, 0},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(static_cast<int>(row.tutorial));
        Make();
        // The starting values 2, 3 and 4 are chosen so that a write can be seen: lessons end with
        // kite 0 or 1 and colour 0. Board 4 in the KiteControl row is this starting value left
        // alone, whereas the other two lessons turn it into 0.
        Settings().SetKiteID(2);
        Settings().SetKiteColorID(3);
        Settings().SetBoardID(4);
        menus->KiteSchoolRequested();
        KiteSchoolButton::TutorialRequested.Raise(row.tutorial);
        EXPECT_EQ(Settings().Tutorial(), row.tutorial);
        EXPECT_EQ(Settings().KiteID(), row.kite);
        EXPECT_EQ(Settings().KiteColorID(), 0);
        EXPECT_EQ(Settings().BoardID(), row.board);
        EXPECT_EQ(plays, 1);
    }
}

// Back on the kite page returns to where the kite was chosen from: the challenge list in a
// challenge, the conditions otherwise.
TEST_F(OutGameMenuFlow, BackOnTheKitePageFollowsTheMode) {
    const struct {
        GameMode mode;
        State state;
    } rows[] = {
        {GameMode::ChallengeMode, State::MenuChallengeMode},
        {GameMode::Freeride, State::MenuConditions},
        {GameMode::Tutorial, State::MenuConditions},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(static_cast<int>(row.mode));
        Make(UIFxType::BackButton);
        // Each row reaches the kite page the same way, from the conditions, and the mode is set
        // afterwards. The challenge row still goes back to the challenge list, so the mode decides
        // and not the page actually visited before.
        menus->ConditionsNextRequested();
        Settings().SetGameMode(row.mode);
        const int before = ui->OneShotCount();
        menus->KiteSelectBackRequested();
        EXPECT_EQ(menus->MenuState(), row.state);
        EXPECT_EQ(ui->OneShotCount(), before + 1);
    }
}

// A change to the state already current leaves and enters it again: the page's listener is added
// once, not twice, and a state's listeners go with it.
TEST_F(OutGameMenuFlow, ReenteringAStateListensOnceAndLeavingItListensNoMore) {
    Make();
    menus->KiteSchoolRequested();
    // The second request enters the state already current. Had it added another listener without
    // removing the first, the single Raise below would start two sessions and `plays` would be 2.
    menus->KiteSchoolRequested();
    KiteSchoolButton::TutorialRequested.Raise(TutorialType::BodyDragging);
    EXPECT_EQ(plays, 1);
    menus->KiteSchoolBackRequested();
    // The lesson button is raised again with the school closed, and the count has to stay at 1.
    KiteSchoolButton::TutorialRequested.Raise(TutorialType::BodyDragging);
    EXPECT_EQ(plays, 1);

    menus->Settings_ControlSettings_ControlSettingsPressed();
    menus->ControlSettingsLayoutsRequested();
    // If this were still heard, the menus would go to MenuSettings_ControlSettings, as the control
    // settings' own back does, and the state check below would fail.
    OutGameControlPages::ControlSettingsClosed.Raise();  // the screen is closed: not heard
    EXPECT_EQ(menus->MenuState(), State::MenuControlLayouts);
    Panel_ControlLayouts::ControlLayoutEnded.Raise();
    Panel_ControlLayouts::ControlLayoutEnded.Raise();  // the editor is closed: not heard
    EXPECT_EQ(menus->MenuState(), State::MenuControlSettings);
    menus->ControlSettingsBackRequested();
    // The control settings have just been left, so this must do nothing; a listener left behind
    // would move the menus to MenuControlLayouts.
    OutGameControlPages::ControlLayoutsRequested.Raise();
    EXPECT_EQ(menus->MenuState(), State::MenuSettings_ControlSettings);
}

}  // namespace
