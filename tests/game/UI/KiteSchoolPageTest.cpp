// The kite-school page on its real chain, and the home page on its real buttons, in a headless
// harness with a fresh profile: the looks the progress gives the lessons and the main-menu buttons,
// the unlock window and XP awards after a first completion, and which presses ask for a lesson.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/Log.h"
#include "engine/loc/Localization.h"
#include "engine/particles/ParticleSystem.h"
#include "engine/scene/GameObject.h"
#include "engine/testing/Harness.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "engine/ui/RectTransform.h"
#include "game/QVA/QVACanvasGroup.h"
#include "game/QVA/QVAObjectPulse.h"
#include "game/QVA/UIBuild.h"
#include "game/Shared/Pallix.h"
#include "game/Types/GameParameters.h"
#include "game/UI/OutGame/FeatureUnlockPanel.h"
#include "game/UI/OutGame/HomeTemplate.h"
#include "game/UI/OutGame/KiteSchoolButton.h"
#include "game/UI/OutGame/KiteSchoolTemplate.h"
#include "game/UI/OutGame/MainMenuButton.h"
#include "game/UI/OutGame/OutgameBottomBar.h"
#include "game/UI/OutGame/Panel_Home.h"
#include "game/UI/OutGame/Panel_KiteSchool.h"
#include "game/UI/OutGame/UIManager_OutGame.h"
#include "game/UI/OutGame/XpRewardStars.h"
#include "support/StoredUnlocks.h"
#include "tests/game/UI/CanvasRig.h"

namespace {

// Opens the kite-school page and the home page on prepared profiles and compares what their
// buttons, links, stars and windows show. Progress goes straight into the profile, and the pages
// are expected to take it up in ShowPanel, so the profile is prepared first and the page opened
// last. Opening the school page also uses up the pending first completion, which decides on the
// unlock window and the XP awards; tests about other things clear it beforehand. Event listeners
// are keyed by the fixture and must be removed before the data they write to goes away.
constexpr int cLessons = 9;                 // the chain's lessons, KiteControl to Grabs
// Bit n stands for lesson n, so a build that ends at lesson n has the mask (1 << (n + 1)) - 1. For
// lesson 3 that is 15, bits 0 to 3.
constexpr int cAllLessons = (1 << 10) - 1;  // bits 0 to 9: every lesson of the chain exists

// Next is the first lesson not yet completed and Locked one further on. A lesson missing from the
// build is LockedNotImplemented even when its turn has come, as lesson 4 is after three
// completions in a build of three.
enum class Look { Completed, Next, Locked, LockedNotImplemented };

class KiteSchoolPage : public uitest::CanvasRig {
protected:
    void SetUp() override {
        eng::RectTransform* canvas = BeginCanvas();
        eng::Scene& scene = harness->GetScene();
        eng::RectTransform* page = uibuild::Rect(scene, "Page", canvas, uibuild::Fill());
        title = uibuild::Text(scene, "Title", page, uibuild::Fill(), "", 40, uibuild::cWhite);
        panel = BuildKiteSchoolPage(scene, page, title, nullptr, [this] { ++backPresses; });
        // The page is switched off before the build ends, so it stays out of sight until a test
        // calls ShowPanel.
        page->GetGameObject().SetActive(false);
        scene.EndBuild();
        // Every lesson is available by default; a test that wants a smaller build overrides this
        // after SetUp or Restart.
        Profile().SetTutorialsAvailable(cAllLessons);
        harness->Step();
    }
    // These events are static and outlive the fixture. Listeners that write to a test's local data
    // go first, before the rig takes the scene down.
    void TearDown() override {
        Panel_KiteSchool::KiteSchoolAwardXP.RemoveAll(this);
        KiteSchoolButton::TutorialRequested.RemoveAll(this);
        CanvasRig::TearDown();
    }
    // Gives a case in a loop a new scene and profile. The title and panel pointers are replaced,
    // so nothing taken from the old page may be used afterwards. SetUp comes last because the test
    // framework still calls TearDown once at the end.
    void Restart() {
        TearDown();
        SetUp();
    }

    static Pallix& Profile() { return *Pallix::instance(); }
    // Lessons 1..last completed in order; the first-completion flag left as the last one set it.
    static void Complete(int last) {
        for (int t = 1; t <= last; ++t) {
            // Clearing the flag before each completion leaves only the last lesson's first time
            // pending. Complete(3) clears, finishes 1, clears, finishes 2, clears and finishes 3;
            // Complete(0) does nothing.
            Profile().ConsumeFirstTimeGameModeSuccess();
            Profile().OnTutorialFinishedInSuccess(static_cast<TutorialType>(t));
        }
    }
    // Walks the chain from its first element and passes over the links, which are elements but not
    // buttons. A lesson the chain does not show, such as 10, gives null.
    KiteSchoolButton* Button(int lesson) const {
        for (KiteSchoolElement* e = panel->pFirstElement.Get(); e; e = e->pNext.Get())
            if (auto* b = dynamic_cast<KiteSchoolButton*>(e); b && static_cast<int>(b->Tutorial()) == lesson)
                return b;
        return nullptr;
    }
    // The links in chain order, link i joining lesson i + 1 to lesson i + 2.
    std::vector<KiteSchoolElement*> Links() const {
        std::vector<KiteSchoolElement*> links;
        // Whatever on the chain is not a button counts as a link, so a new kind of element would
        // land here and upset the count the look test asserts.
        for (KiteSchoolElement* e = panel->pFirstElement.Get(); e; e = e->pNext.Get())
            if (!dynamic_cast<KiteSchoolButton*>(e)) links.push_back(e);
        return links;
    }
    static void ExpectLook(KiteSchoolButton* b, Look look) {
        eng::GameObject& o = b->GetGameObject();
        // Both locked looks share the lock, the dimming and the dead button; only the picture
        // tells them apart.
        const bool locked = look == Look::Locked || look == Look::LockedNotImplemented;
        EXPECT_EQ(b->pTick->IsActiveSelf(), look == Look::Completed);
        EXPECT_EQ(b->pLock->IsActiveSelf(), locked);
        EXPECT_FLOAT_EQ(o.GetComponent<eng::CanvasGroup>()->Alpha(), locked ? 0.6f : 1.0f);
        EXPECT_EQ(o.GetComponent<eng::Button>()->Interactable(), !locked);
        EXPECT_EQ(o.GetComponent<QVAObjectPulse>()->IsPulsing(), look == Look::Next);
        // Next and Locked use the same picture and differ in the lock, the opacity and the pulse.
        const eng::Sprite& expected = look == Look::Completed              ? b->pImageCompleted
                                      : look == Look::LockedNotImplemented ? b->pImageNotImplemented
                                                                           : b->pImageNotCompleted;
        EXPECT_EQ(o.GetComponent<eng::Image>()->GetSprite(), expected);
        // The stars of the lesson's reward, earned only once it is completed.
        const XpRewardStars* stars = b->pRewardStars.Get();
        // One star stands for 25 XP, so a reward of 50 gives 2 and only the second group may be
        // active. The count indexes the groups below, so a reward has to lie between 25 and 124.
        const int count = Pallix::XpForTutorial(b->Tutorial()) / 25;
        eng::GameObject* groups[] = {stars->pStars1.Get(), stars->pStars2.Get(), stars->pStars3.Get(),
                                     stars->pStars4.Get()};
        for (int n = 1; n <= 4; ++n) EXPECT_EQ(groups[n - 1]->IsActiveSelf(), n == count) << n;
        const eng::Sprite& star =
            look == Look::Completed ? stars->pCompletedSprite : stars->pInCompleteSprite;
        for (eng::Image* image : groups[count - 1]->GetComponentsInChildren<eng::Image>(true))
            EXPECT_EQ(image->GetSprite(), star);
    }
    // A title as the page shows it.
    std::string Term(const char* key) const { return "<b>" + eng::Localization::Translate(key) + "</b>"; }
    bool BackShown() const { return panel->pBottomBar->pBackButton->GetGameObject().IsActiveSelf(); }
    bool WindowShown() const { return panel->pUnlockWindow->IsShowing(); }
    eng::ParticleSystem* Sparks() const {
        // The particle system is looked up by its object's name, so renaming that object in the
        // page builder breaks this helper.
        return harness->Find("UnlockRewardParticles")->GetComponent<eng::ParticleSystem>();
    }
    bool ContentShown() const { return panel->pMainContent->IsShowing(); }

    eng::Label* title = nullptr;
    Panel_KiteSchool* panel = nullptr;
    int backPresses = 0;
};

TEST_F(KiteSchoolPage, EachLessonTakesItsLookFromTheProgress) {
    const int someMissing = (1 << 4) - 1;  // a build with only lessons 1 to 3
    const struct {
        const char* name;
        int completed;
        int available;
        std::vector<Look> looks;  // lessons 1 to 9
    } cases[] = {
        {"fresh profile",
         0,
         cAllLessons,
         {Look::Next, Look::Locked, Look::Locked, Look::Locked, Look::Locked, Look::Locked, Look::Locked,
          Look::Locked, Look::Locked}},
        {"three done",
         3,
         cAllLessons,
         {Look::Completed, Look::Completed, Look::Completed, Look::Next, Look::Locked, Look::Locked,
          Look::Locked, Look::Locked, Look::Locked}},
        {"all nine done", 9, cAllLessons, std::vector<Look>(cLessons, Look::Completed)},
        {"the next one not in this build",
         3,
         someMissing,
         {Look::Completed, Look::Completed, Look::Completed, Look::LockedNotImplemented,
          Look::LockedNotImplemented, Look::LockedNotImplemented, Look::LockedNotImplemented,
          Look::LockedNotImplemented, Look::LockedNotImplemented}},
        // Board-offs and unhooked are lessons the chain does not show: every button is completed.
        {"stored last lesson beyond the chain", 11, cAllLessons | (3 << 10),
         std::vector<Look>(cLessons, Look::Completed)},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Completions can only be added to a profile, so each case starts from a new one.
        Restart();
        // This has to follow Restart, whose SetUp makes every lesson available again.
        Profile().SetTutorialsAvailable(c.available);
        Complete(c.completed);
        // Clears the first completion that Complete left pending; otherwise an unlock window could
        // come up in place of the lessons that are checked below.
        Profile().ConsumeFirstTimeGameModeSuccess();
        eng::LogCapture capture;
        panel->ShowPanel();
        // Eleven completions exceed the nine lessons on the chain. The message is expected once
        // for the opening, not once for each button.
        EXPECT_EQ(capture.Count("beyond the kite school's lessons"), c.completed > cLessons ? 1 : 0);
        for (int lesson = 1; lesson <= cLessons; ++lesson) {
            SCOPED_TRACE(lesson);
            ASSERT_NE(Button(lesson), nullptr);
            ExpectLook(Button(lesson), c.looks[static_cast<size_t>(lesson - 1)]);
        }
        // A link is ticked only behind a completed lesson.
        const std::vector<KiteSchoolElement*> links = Links();
        // Nine lessons have eight links between them. The size is asserted because the loop uses
        // the same index for links and looks.
        ASSERT_EQ(links.size(), static_cast<size_t>(cLessons - 1));
        // Link i follows lesson i + 1, whose look is at index i. With three lessons done, links 0
        // to 2 are ticked, and link 3, behind the lesson that is next, is not.
        for (size_t i = 0; i < links.size(); ++i)
            EXPECT_EQ(links[i]->pTick->IsActiveSelf(), c.looks[i] == Look::Completed) << i;
        EXPECT_EQ(title->Text(), Term("TrainingCamp/SelectTutorialTitle"));
        EXPECT_FALSE(WindowShown());
        EXPECT_TRUE(ContentShown());
        EXPECT_TRUE(BackShown());
    }
}

TEST_F(KiteSchoolPage, AFirstCompletionShowsItsUnlockThenAwardsFromTheLessonsStars) {
    const struct {
        const char* name;
        int completed;
        bool repeat;  // the last lesson completed once more, after its first time was seen
        bool window;  // the unlock window comes first
        int awards;   // 25 XP each, from the lesson's first stars
        // Rows that leave this out get the full set of lessons; only the last row narrows it to
        // lessons 1 to 3.
        int available = cAllLessons;
    } cases[] = {
        {"change direction, first time", 5, false, true, 2},
        {"kite control, first time", 1, false, false, 1},
        {"kite control again", 1, true, false, 0},
        // Nothing of its own, but the unbuilt lessons after it hand theirs on: free riding first.
        {"board starts, first time, the last lesson built", 3, false, true, 1, (1 << 4) - 1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Restart();
        Profile().SetTutorialsAvailable(c.available);
        Complete(c.completed);
        if (c.repeat) {
            // Without this the flag from Complete would still be pending, and the repeat would be
            // rewarded like a first time.
            Profile().ConsumeFirstTimeGameModeSuccess();
            Profile().OnTutorialFinishedInSuccess(static_cast<TutorialType>(c.completed));
        }
        std::vector<std::pair<int, eng::Vector3>> awards;
        // Added before the page opens, because without an unlock window the awards are raised
        // inside ShowPanel.
        Panel_KiteSchool::KiteSchoolAwardXP.Add(
            this, [&awards](int xp, eng::Vector3 at) { awards.emplace_back(xp, at); });
        int starts = 0;
        Panel_KiteSchool::KiteSchoolUnlockedFeatureStart.Add(this, [&starts] { ++starts; });
        panel->ShowPanel();
        // TearDown does not clear this event, and the counter belongs to this round of the loop,
        // so the listener is taken off as soon as the opening is over.
        Panel_KiteSchool::KiteSchoolUnlockedFeatureStart.RemoveAll(this);
        EXPECT_EQ(WindowShown(), c.window);
        EXPECT_EQ(starts, c.window ? 1 : 0);
        if (c.window) {
            // The window holds the page until its button: no awards, no way back.
            EXPECT_FALSE(ContentShown());
            EXPECT_FALSE(BackShown());
            EXPECT_EQ(title->Text(), Term("TrainingCamp/FeatureUnlockedTitle"));
            EXPECT_TRUE(panel->pUnlockWindow->pFreeride->IsActiveSelf());
            EXPECT_TRUE(panel->WaitingToApplaudUser());
            EXPECT_TRUE(Sparks()->IsPlaying());
            EXPECT_TRUE(awards.empty());
            harness->Step();  // no loading screen over the page: the applause is due at once
            EXPECT_FALSE(panel->WaitingToApplaudUser());
            // Closing the window lets the page continue: the lessons and the back button return,
            // and the awards held so far are raised within this call.
            panel->UnlockButtonPressed();
            // Only the emission has to have stopped; nothing is asked about sparks already in the
            // air.
            EXPECT_FALSE(Sparks()->IsEmitting());
            EXPECT_TRUE(ContentShown());
            EXPECT_TRUE(BackShown());
            EXPECT_EQ(title->Text(), Term("TrainingCamp/SelectTutorialTitle"));
        }
        // Both paths meet here with the awards already raised: in ShowPanel without a window, in
        // UnlockButtonPressed with one. Lesson 5 gives two of 25 XP, lessons 1 and 3 one each, and
        // the repeat none.
        ASSERT_EQ(awards.size(), static_cast<size_t>(c.awards));
        const KiteSchoolButton* played = Button(c.completed);
        // The active star group tells where the awards should start. Only the one- and two-star
        // groups are considered, which covers the lessons in this table.
        const std::vector<eng::Image*> stars =
            played->pRewardStars->pStars2->IsActiveSelf()
                ? played->pRewardStars->pStars2->GetComponentsInChildren<eng::Image>(true)
                : played->pRewardStars->pStars1->GetComponentsInChildren<eng::Image>(true);
        for (size_t i = 0; i < awards.size(); ++i) {
            EXPECT_EQ(awards[i].first, 25);
            // Award i must start at star i of the group, so the order counts too. More awards than
            // stars would make at() throw.
            EXPECT_EQ(awards[i].second, stars.at(i)->GetTransform().Position()) << i;
        }
        // If the layout had put both stars on one spot, the comparisons above would still hold, so
        // the two positions must also differ.
        if (awards.size() == 2) {
            EXPECT_NE(awards[0].second, awards[1].second);
        }
        // Consumed: the page opened again plays nothing.
        awards.clear();
        // The listener is still attached while the page is closed and reopened, so a second award
        // for the same completion would be caught.
        panel->HidePanel();
        panel->ShowPanel();
        EXPECT_TRUE(awards.empty());
        EXPECT_FALSE(WindowShown());
        Panel_KiteSchool::KiteSchoolAwardXP.RemoveAll(this);
    }
}

// The unlock window, 760 canvas units wide, on an upright phone (a canvas 405 wide): on the screen
// whole, at full size again once the phone is turned back.
TEST_F(KiteSchoolPage, TheUnlockWindowFitsAnUprightScreen) {
    // At 720 pixels for 405 canvas units a unit is about 1.78 pixels, so the window at full size
    // would be some 1351 pixels wide, nearly twice the screen.
    harness->Input().SetScreenSize(720, 1280);
    harness->Step();
    // The first completion of lesson 5 is left pending on purpose, as it is what makes ShowPanel
    // bring up the window.
    Complete(5);
    panel->ShowPanel();
    harness->Step();
    ASSERT_TRUE(WindowShown());
    const eng::RectTransform* window = eng::RectTransform::Of(panel->pUnlockWindow->GetGameObject());
    eng::Rect r = window->ScreenRect();
    // Both edges are checked, since a window of the right width could still hang over one side.
    EXPECT_GE(r.x, 0.0f);
    EXPECT_LE(r.x + r.width, 720.0f);
    harness->Input().SetScreenSize(1280, 720);
    harness->Step(2);
    r = window->ScreenRect();
    // At 1280 by 720 a canvas unit is one pixel, so full size reads as 760. A scale kept from the
    // upright screen would come out narrower.
    EXPECT_NEAR(r.width, 760.0f, 0.5f);
}

TEST_F(KiteSchoolPage, OnlyPlayableLessonsOfThisBuildAreRequested) {
    Profile().SetTutorialsAvailable((1 << 4) - 1);  // lessons 1 to 3
    // Two completions make lesson 3 the next one, which is also the last in this build.
    Complete(2);
    // With the first completion cleared, no unlock window can stand between the taps and the
    // lessons.
    Profile().ConsumeFirstTimeGameModeSuccess();
    panel->ShowPanel();
    std::vector<TutorialType> requested;
    KiteSchoolButton::TutorialRequested.Add(this, [&requested](TutorialType t) { requested.push_back(t); });
    // The tap goes to the middle of the button on the screen, so it passes through input handling
    // and a button that is not interactable stays silent.
    auto tap = [&](int lesson) {
        harness->TapScreenPoint(
            eng::RectTransform::Of(Button(lesson)->GetGameObject())->ScreenRect().Center());
    };
    tap(1);                                // completed: played again
    tap(3);                                // next
    tap(5);                                // locked: not pressable
    // Calling the handler directly goes round the disabled button, so the handler itself has to
    // refuse a lesson missing from the build.
    Button(4)->KiteSchoolButtonPressed();  // not in this build, even if pressed
    // The whole list is compared: lessons 1 and 3 in the order tapped, with nothing added by 5 or
    // 4.
    EXPECT_EQ(requested, (std::vector<TutorialType>{TutorialType::KiteControl, TutorialType::BoardStarts}));
}

TEST_F(KiteSchoolPage, TheUnlockWindowShowsTheMessageOfTheFirstUnlockOnly) {
    FeatureUnlockPanel* window = panel->pUnlockWindow.Get();
    const struct {
        const char* name;
        // The first entry decides the message. Toeside followed by jumps shows the toeside message
        // and must also take down the jumps one that was up before.
        std::vector<UnlockType> unlocks;
        eng::GameObject* shown;  // none: the messages keep what they had
        const char* logged;      // none: nothing to say
    } cases[] = {
        {"free riding", {UnlockType::Freeride}, window->pFreeride.Get(), nullptr},
        {"jumps", {UnlockType::Jumps}, window->pJumps.Get(), nullptr},
        {"grabs then challenges",
         {UnlockType::Grabs, UnlockType::Challenge},
         window->pGrabs_ChallengeMode.Get(),
         nullptr},
        {"toeside before jumps", {UnlockType::Toeside, UnlockType::Jumps}, window->pToeside.Get(), nullptr},
        {"board-offs", {UnlockType::BoardOffs}, nullptr, "Unlock not handled - need congrats panel"},
        {"nothing unlocked", {}, nullptr, "No unlock to congratulate on"},
    };
    eng::GameObject* messages[] = {window->pFreeride.Get(), window->pJumps.Get(),
                                   window->pGrabs_ChallengeMode.Get(), window->pToeside.Get()};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Every case starts with only the jumps message up, which gives the cases without a
        // message of their own a known state to preserve.
        for (eng::GameObject* m : messages) m->SetActive(m == window->pJumps.Get());
        // The board-offs case leaves the window open, so it is shut here. For the empty list, a
        // closed window then shows that the call did not open it.
        window->HideImmediate();
        eng::LogCapture capture;
        // An unlock without a message, such as board-offs, still opens the window and is only
        // reported in the log.
        window->ShowImmediate(c.unlocks);
        // An empty list has nothing to congratulate on: the window stays shut.
        EXPECT_EQ(window->IsShowing(), !c.unlocks.empty());
        for (eng::GameObject* m : messages)
            EXPECT_EQ(m->IsActiveSelf(), c.shown ? m == c.shown : m == window->pJumps.Get());
        // The number of lines is checked as well as the text, so the handled unlocks must log
        // nothing at all.
        EXPECT_EQ(capture.Lines().size(), c.logged ? 1u : 0u);
        if (c.logged) {
            EXPECT_TRUE(capture.Contains(c.logged));
        }
    }
}

class HomePage : public uitest::CanvasRig {
protected:
    void SetUp() override {
        eng::RectTransform* canvas = BeginCanvas();
        eng::Scene& scene = harness->GetScene();
        eng::RectTransform* page = uibuild::Rect(scene, "Home", canvas, uibuild::Fill());
        // The manager is added to the canvas before the page is built, because BuildHomePage is
        // handed a pointer to it.
        menus = canvas->GetGameObject().AddComponent<UIManager_OutGame>();
        home = BuildHomePage(scene, page, menus);
        page->GetGameObject().SetActive(false);
        scene.EndBuild();
        harness->Step();
    }
    enum class Shown { Available, Locked, Pulsing };
    // Reads a button's look from its components and checks on the way that opacity and
    // pressability agree: full when pressable, half when not. Locked is decided first, so the
    // pulse matters only for a button that can be pressed.
    static Shown LookOf(MainMenuButton* b) {
        eng::GameObject& o = b->GetGameObject();
        const bool pressable = o.GetComponent<eng::Button>()->Interactable();
        const float alpha = o.GetComponent<eng::CanvasGroup>()->Alpha();
        EXPECT_FLOAT_EQ(alpha, pressable ? 1.0f : 0.5f);
        if (!pressable) return Shown::Locked;
        return o.GetComponent<QVAObjectPulse>()->IsPulsing() ? Shown::Pulsing : Shown::Available;
    }

    UIManager_OutGame* menus = nullptr;
    Panel_Home* home = nullptr;
};

TEST_F(HomePage, ButtonLooksFollowTheFeaturesUnlocked) {
    using S = Shown;
    const struct {
        const char* name;
        std::vector<UnlockType> unlocked;
        S freeride, challenges, school;
    } cases[] = {
        {"fresh profile", {}, S::Locked, S::Locked, S::Pulsing},
        {"free riding open", {UnlockType::Freeride}, S::Available, S::Locked, S::Available},
        {"both open",
         {UnlockType::Freeride, UnlockType::Challenge},
         S::Available,
         S::Available,
         S::Available},
    };
    // One page opened again and again: each opening takes the looks afresh.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The rows share one profile and nothing takes an unlock back, so each row has to include
        // what the rows before it opened. Storing free riding a second time in the last row must
        // do no harm.
        for (UnlockType u : c.unlocked) testprofile::StoreUnlocked({u});
        home->ShowPanel();
        EXPECT_TRUE(home->GetGameObject().IsActiveSelf());
        EXPECT_EQ(LookOf(home->pFreerideButton.Get()), c.freeride);
        EXPECT_EQ(LookOf(home->pChallengeButton.Get()), c.challenges);
        // The school button pulses on a fresh profile and stops once free riding is open, though
        // it stays pressable throughout.
        EXPECT_EQ(LookOf(home->pSchoolButton.Get()), c.school);
        EXPECT_EQ(LookOf(home->pReplaysButton.Get()), S::Available);
        EXPECT_EQ(LookOf(home->pProfileButton.Get()), S::Available);
        // Closing the page makes the next ShowPanel a real opening, at which the looks are taken
        // again.
        home->HidePanel();
    }
}

TEST_F(HomePage, LabelsSpeakTheLanguageChosenWhenThePageOpens) {
    // The first opening fills the labels in the starting language, so the second has old text to
    // replace. The language changes while the page is closed.
    home->ShowPanel();
    home->HidePanel();
    // Without French the checks below would mean nothing, so the test stops here if the switch
    // fails.
    ASSERT_TRUE(eng::Localization::SetCurrentLanguage("French"));
    home->ShowPanel();
    const eng::Label* label = home->pSchoolButton->GetGameObject().GetComponentInChildren<eng::Label>(true);
    EXPECT_EQ(label->Text(), "<b>" + eng::Localization::Translate("MainMenu/KiteSchool") + "</b>");
    // The line above would also hold if both sides came out in the same wrong language; the
    // literal text proves that it is French.
    EXPECT_EQ(label->Text(), "<b>ÉCOLE DE KITE</b>");
    // The language is a global setting that outlives this page, so it is put back for the tests
    // that follow.
    eng::Localization::SetCurrentLanguage("English");
}

}  // namespace
