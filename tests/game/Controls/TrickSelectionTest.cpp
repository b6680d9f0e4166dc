// The trick selector: its availability machine, the sets it pages through, the events of a press and
// a release, the one tracked finger, the first-jumps limits, and the lists it reads from content.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/loc/Localization.h"
#include "engine/scene/GameObject.h"
#include "game/Controls/ChangeSelector.h"
#include "game/Controls/Panel_TrickSelection_ControlOptions.h"
#include "game/Controls/TrickSelector.h"
#include "game/Controls/TrickSelectorLists.h"
#include "game/Core/CoreTestSupport.h"
#include "game/KiteSurf/Character/CharacterPhysics.h"
#include "game/KiteSurf/Character/RiderTuning.h"

namespace {

using A = AirTrickType;
using T = TrickSelectionType;

// Everything the panel raises, in order, as short texts.
struct EventLog {
    // The numbers in the texts are enumeration values of the trick or grab, not button or list
    // indices.
    std::vector<std::string> events;
    // Every subscription is keyed by this object's address, so several logs can listen at once and
    // each removes only its own.
    EventLog() {
        Panel_TrickSelection::RequestLoadForTrick.Add(this, [this] { events.push_back("load"); });
        Panel_TrickSelection::RequestPopForTrick.Add(
            this, [this](AirTrickType t) { events.push_back("pop " + std::to_string(static_cast<int>(t))); });
        Panel_TrickSelection::JumpTrickCancelled.Add(this, [this] { events.push_back("cancel"); });
        Panel_TrickSelection::GrabRequestedForJump.Add(this, [this](BoardGrabType g) {
            events.push_back("grab " + std::to_string(static_cast<int>(g)));
        });
        Panel_TrickSelection::ReleaseGrabRequestedForJump.Add(this, [this] { events.push_back("ungrab"); });
    }
    // The panel's events are static and outlive the log, and the handlers write into it, so each
    // one must be removed here.
    ~EventLog() {
        Panel_TrickSelection::RequestLoadForTrick.Remove(this);
        Panel_TrickSelection::RequestPopForTrick.Remove(this);
        Panel_TrickSelection::JumpTrickCancelled.Remove(this);
        Panel_TrickSelection::GrabRequestedForJump.Remove(this);
        Panel_TrickSelection::ReleaseGrabRequestedForJump.Remove(this);
    }
};

// The fixture assembles a bare panel with five buttons and the default lists, without the built
// fan's canvas. Offer brings it to a given availability through the same transitions the game must
// follow; tests then press and release buttons and compare the raised events.
class TrickSelectionTest : public coretest::CoreFixture {
protected:
    void SetUp() override {
        CoreFixture::SetUp();
        Profile();
        eng::GameObject* obj = mScene->CreateObject("Panel_TrickSelection");
        panel = obj->AddComponent<Panel_TrickSelection_ControlOptions>();
        for (int i = 0; i < 5; ++i) {
            eng::GameObject* b = mScene->CreateObject("TrickSelector " + std::to_string(i));
            // Button 0 has to be a ChangeSelector, since the panel's pChangeSelector is set below
            // by an unchecked downcast of it.
            TrickSelector* button =
                i == 0 ? b->AddComponent<ChangeSelector>() : b->AddComponent<TrickSelector>();
            panel->pTrickSelectors.emplace_back(button);
            buttons.push_back(button);
        }
        panel->pChangeSelector = static_cast<ChangeSelector*>(buttons[0]);
        const TrickSelectorLists lists = TrickSelectorLists::Defaults();
        // The panel gets its own copies, so a test can resize a list without touching the
        // defaults.
        panel->pHeelTrickSelectorData = lists.heel;
        panel->pToeTrickSelectorData = lists.toe;
        panel->pGrabSelectorData = lists.grabs;
    }
    // Initialised with the buttons up and pressable, showing `type`.
    void Offer(T type) {
        // Initialise returns the panel to None, which lets a loop call Offer for one case after
        // another.
        panel->Initialise();
        // Leaves before the buttons are shown: with nothing offered, they stay down.
        if (type == T::None) return;
        panel->OnTrickAvailabilityChange(T::Heel);
        if (type == T::Toe) {
            // Heel to Toe is refused, so Toe is reached by way of None.
            panel->OnTrickAvailabilityChange(T::None);
            panel->OnTrickAvailabilityChange(T::Toe);
        }
        // Grab can only follow Heel or Toe, and it also needs grabs allowed: callers use
        // SetGrabsAllowed(true) first.
        if (type == T::Grab) panel->OnTrickAvailabilityChange(T::Grab);
        panel->ShowSelectorsImmediate();
    }
    void SetGrabsAllowed(bool allowed) { Pallix::instance()->GameSettings()->SetCanGrab(allowed); }
    std::vector<int> Entries() {
        std::vector<int> e;
        // Starts at 1 because the centre button changes the set and stands for no entry.
        for (int i = 1; i < 5; ++i) e.push_back(panel->EntryForButton(i));
        return e;
    }

    Panel_TrickSelection_ControlOptions* panel = nullptr;
    std::vector<TrickSelector*> buttons;
};

// The table runs through all sixteen pairs of the four values. A refused change logs an error and
// keeps the old value; repeating the current value is accepted silently.
TEST_F(TrickSelectionTest, AvailabilityMachine) {
    struct Case {
        T from, to, after;
        const char* logged;  // nullptr: no error
    } cases[] = {
        {T::None, T::None, T::None, nullptr},
        {T::None, T::Heel, T::Heel, nullptr},
        {T::None, T::Toe, T::Toe, nullptr},
        {T::None, T::Grab, T::None, "Cannot go to Grab from anywhere other than Heel or Toe: None"},
        {T::Heel, T::None, T::None, nullptr},
        {T::Heel, T::Heel, T::Heel, nullptr},
        {T::Heel, T::Toe, T::Heel, "Cannot go to Toe from anywhere other than None or Grab: Heel"},
        {T::Heel, T::Grab, T::Grab, nullptr},
        {T::Toe, T::None, T::None, nullptr},
        {T::Toe, T::Heel, T::Toe, "Cannot go to Heel from anywhere other than None or Grab: Toe"},
        {T::Toe, T::Toe, T::Toe, nullptr},
        {T::Toe, T::Grab, T::Grab, nullptr},
        {T::Grab, T::None, T::None, nullptr},
        {T::Grab, T::Heel, T::Heel, nullptr},
        {T::Grab, T::Toe, T::Toe, nullptr},
        {T::Grab, T::Grab, T::Grab, nullptr},
    };
    SetGrabsAllowed(true);
    for (const Case& c : cases) {
        Offer(c.from);
        ASSERT_EQ(panel->CurrentTrickAvailability(), c.from);
        // Capture starts after Offer, so only the change under test can add lines.
        eng::LogCapture log;
        panel->OnTrickAvailabilityChange(c.to);
        const std::string where = std::to_string(int(c.from)) + " -> " + std::to_string(int(c.to));
        EXPECT_EQ(panel->CurrentTrickAvailability(), c.after) << where;
        if (c.logged) {
            EXPECT_TRUE(log.Contains(c.logged, eng::LogLevel::Error)) << where;
        } else {
            // An accepted change must log nothing at all, not merely no error.
            EXPECT_TRUE(log.Lines().empty()) << where;
        }
        // None takes the buttons away at once; every other change leaves them up.
        if (c.to == T::None) {
            EXPECT_FALSE(panel->SelectorAvailable()) << where;
        } else if (c.from != T::None) {
            EXPECT_TRUE(panel->SelectorAvailable()) << where;
        }
    }
    // Values outside the enumeration are ignored.
    Offer(T::Heel);
    panel->OnTrickAvailabilityChange(static_cast<T>(7));
    EXPECT_EQ(panel->CurrentTrickAvailability(), T::Heel);
}

// Button 1 shows entry 0 in both sets, and the other three page through the rest: in set s, button
// b shows entry 3 * s + b - 1. Button 4 in set 1 gives 3 + 3 = 6, the last of the seven.
TEST_F(TrickSelectionTest, HeelsideSetsKeepTheStraightJumpOnButtonOne) {
    EventLog events;
    Offer(T::Heel);
    EXPECT_EQ(panel->NumSets(), 2);  // 7 entries: the jump and two sets of three
    EXPECT_EQ(Entries(), (std::vector<int>{0, 1, 2, 3}));
    EXPECT_FALSE(buttons[0]->isDisabled());
    // A press and a release of the centre pages on, then wraps, and raises nothing.
    for (int expectedSet : {1, 0, 1}) {
        panel->TrickButtonPressed(0);
        panel->TrickButtonReleased();
        EXPECT_EQ(panel->SetIndex(), expectedSet);
    }
    EXPECT_EQ(Entries(), (std::vector<int>{0, 4, 5, 6}));
    panel->TrickButtonPressed(1);
    panel->TrickButtonReleased();
    panel->TrickButtonPressed(4);
    panel->TrickButtonReleased();
    // Entry 6 pops as 7 because the text carries the trick's enumeration value; the two differ
    // from there.
    EXPECT_EQ(events.events, (std::vector<std::string>{"load", "pop 0", "load", "pop 7"}));
}

TEST_F(TrickSelectionTest, ChangeButtonOnlyWithMoreThanOneSet) {
    SetGrabsAllowed(true);
    panel->pToeTrickSelectorData.insert(panel->pToeTrickSelectorData.end(),
                                        panel->pToeTrickSelectorData.begin(),
                                        panel->pToeTrickSelectorData.end());
    // Four grabs fill exactly one set, so there is nothing to change to and the centre button is
    // disabled.
    panel->pGrabSelectorData.resize(4);
    Offer(T::Toe);
    EXPECT_EQ(panel->NumSets(), 2);
    EXPECT_FALSE(buttons[0]->isDisabled());
    panel->OnTrickAvailabilityChange(T::Grab);
    EXPECT_EQ(panel->NumSets(), 1);
    EXPECT_TRUE(buttons[0]->isDisabled());
}

// The first argument picks the grab list or the current trick list, the last one the set. Both
// lists have two sets here, so 0 and 1 are valid while -1 and 2 are refused.
TEST_F(TrickSelectionTest, ResetSelectorsRefusesSetsOutsideTheList) {
    struct Case {
        bool grab;
        int set;
        const char* logged;
    } cases[] = {
        {false, -1, "Invalid trick set requested"},
        {false, 2, "Invalid trick set requested"},
        {true, -1, "Invalid grab set requested"},
        {true, 2, "Invalid grab set requested"},
        {false, 1, nullptr},
        {true, 1, nullptr},
    };
    Offer(T::Heel);
    for (const Case& c : cases) {
        eng::LogCapture log;
        panel->ResetSelectors(c.grab, true, c.set);
        if (c.logged) {
            EXPECT_TRUE(log.Contains(c.logged, eng::LogLevel::Error)) << c.set;
        } else {
            EXPECT_TRUE(log.Lines().empty()) << c.set;
        }
    }
    // Three grabs cannot fill the four buttons, and the panel treats such a list as having none
    // assigned.
    panel->pGrabSelectorData.resize(3);
    eng::LogCapture log;
    panel->ResetSelectors(true, false, 0);
    EXPECT_TRUE(log.Contains("No grab selectors assigned", eng::LogLevel::Error));
}

// Set 2 of the grabs would begin at entry 2 * 4 = 8, while the eight grabs end at entry 7. Each
// press must therefore be caught before the list is read.
TEST_F(TrickSelectionTest, PressPastTheEndOfAListIsRefused) {
    EventLog events;
    SetGrabsAllowed(true);
    Offer(T::Grab);
    eng::LogCapture log;
    panel->ResetSelectors(true, false, 2);  // two grab sets: set 2 does not exist
    // The centre is left out, since releasing it would page to another set.
    for (int i = 1; i < 5; ++i) {
        panel->TrickButtonPressed(i);
        panel->TrickButtonReleased();
    }
    EXPECT_TRUE(events.events.empty());
    EXPECT_TRUE(log.Contains("Trick button pressed past the end of its list", eng::LogLevel::Error));
}

// The press raises only the load; which trick it is goes out with the release.
TEST_F(TrickSelectionTest, PressHoldAndRelease) {
    EventLog events;
    Offer(T::Heel);
    panel->TrickButtonPressed(3);
    EXPECT_EQ(events.events, (std::vector<std::string>{"load"}));
    panel->TrickButtonReleased();
    EXPECT_EQ(events.events, (std::vector<std::string>{"load", "pop 2"}));  // set 0, button 3: BACK_360
    // The release leaves the button recorded: a forced pop-off releases it again.
    CharacterPhysics::ForcePopOffKicker.Raise();
    EXPECT_EQ(events.events.back(), "pop 2");
    // Exactly one more event than before: the forced pop-off repeats the pop without a second
    // load.
    EXPECT_EQ(events.events.size(), 3u);
}

// Losing the offer while a button is held raises cancel in place of the pop. Unlike a release, it
// also clears the recorded button to -1.
TEST_F(TrickSelectionTest, NoneWhileHeldCancelsOnce) {
    EventLog events;
    Offer(T::Heel);
    panel->TrickButtonPressed(2);
    panel->OnTrickAvailabilityChange(T::None);
    EXPECT_EQ(events.events, (std::vector<std::string>{"load", "cancel"}));
    EXPECT_EQ(panel->CurrentButtonIdx(), -1);
    EXPECT_FALSE(panel->SelectorAvailable());
    // The finger still lifts after the cancel. With no button recorded, neither way of reporting
    // the release may raise anything more.
    panel->TrickSelectorReleased(2);
    panel->TrickButtonReleased();
    EXPECT_EQ(events.events.size(), 2u);
}

TEST_F(TrickSelectionTest, PointerExitAfterAReleaseDoesNothing) {
    EventLog events;
    Offer(T::Heel);
    panel->TrickButtonPressed(2);
    panel->TrickButtonReleased();
    // The recorded button and the tracked finger are separate: 2 is still recorded while -1 says
    // no finger is down. An exit that went by the button alone would pop the trick a second time.
    ASSERT_EQ(panel->CurrentButtonIdx(), 2);  // still recorded
    ASSERT_EQ(panel->TrickFingerID(), -1);
    panel->TrickSelectorExited(2);
    EXPECT_EQ(events.events, (std::vector<std::string>{"load", "pop 1"}));
}

// Grabs take effect at the press and end at the release, with no load or pop. All four buttons
// page: in set 1, button 4 shows entry 4 + 3 = 7, whose type is 10.
TEST_F(TrickSelectionTest, GrabsPressAndRelease) {
    EventLog events;
    SetGrabsAllowed(true);
    Offer(T::Grab);
    panel->TrickButtonPressed(2);
    panel->TrickButtonReleased();
    panel->CycleTrickSelectors();
    panel->TrickButtonPressed(4);
    // Cancelling a held grab lets go of it just as a release does, so the event is ungrab and not
    // cancel.
    panel->CancelCurrentButtonPress();
    EXPECT_EQ(events.events, (std::vector<std::string>{"grab 2", "ungrab", "grab 10", "ungrab"}));
}

TEST_F(TrickSelectionTest, RefusedPresses) {
    struct Case {
        const char* name;
        // Lambdas that capture nothing convert to this plain function pointer, so each case can
        // carry its own setup.
        void (*arrange)(Panel_TrickSelection_ControlOptions&);
    } cases[] = {
        {"hidden", [](Panel_TrickSelection_ControlOptions& p) { p.HideSelectorsImmediate(); }},
        {"tricks disabled", [](Panel_TrickSelection_ControlOptions& p) { p.DisableTricks(); }},
    };
    for (const Case& c : cases) {
        Offer(T::Heel);
        // A fresh log for each case, gone at the end of the pass, so no events carry over.
        EventLog events;
        c.arrange(*panel);
        panel->TrickButtonPressed(2);
        panel->TrickButtonReleased();
        EXPECT_TRUE(events.events.empty()) << c.name;
    }
    // Demonstrations refuse the player's fingers, and simulated presses never raise.
    EventLog events;
    Offer(T::Heel);
    panel->SetDemoMode(true);
    EXPECT_FALSE(panel->TrickButtonInputAllowed());
    panel->SimulateButtonDown(TrickSelectionButton::MiddleLeft, true);
    // These bare buttons may have no touch marker, so a shown one is demanded only where pTouch is
    // set.
    EXPECT_TRUE(buttons[2]->TouchShowing() || !buttons[2]->pTouch);
    panel->SimulateButtonUp(TrickSelectionButton::MiddleLeft, true);
    // The simulated release of the centre pages from set 0 to set 1 by itself, with no simulated
    // press before it.
    panel->SimulateButtonUp(TrickSelectionButton::Centre, true);
    EXPECT_EQ(panel->SetIndex(), 1);
    EXPECT_TRUE(events.events.empty());
}

TEST_F(TrickSelectionTest, FirstJumpsOffersTheStraightJumpOnly) {
    EventLog events;
    std::shared_ptr<GameParameters> session = Pallix::instance()->GameSettings();
    session->SetGameMode(GameMode::Tutorial);
    session->SetTutorial(TutorialType::FirstJumps);
    // Grabs are allowed on purpose, so the refusal below comes from the tutorial and not from the
    // grab setting.
    session->SetCanGrab(true);
    Offer(T::Heel);
    EXPECT_FALSE(buttons[1]->isDisabled());
    // The centre is disabled too, although the heelside list still has a second set to page to.
    for (int i : {0, 2, 3, 4}) EXPECT_TRUE(buttons[static_cast<size_t>(i)]->isDisabled()) << i;
    panel->TrickButtonPressed(3);
    panel->TrickButtonReleased();
    EXPECT_TRUE(events.events.empty());
    panel->OnTrickAvailabilityChange(T::Grab);  // arrives as None
    EXPECT_EQ(panel->CurrentTrickAvailability(), T::None);
    // None to Toe is normally accepted; in this tutorial the toeside offer is turned down as well.
    panel->OnTrickAvailabilityChange(T::Toe);
    EXPECT_EQ(panel->CurrentTrickAvailability(), T::None);
}

// ---- the lists in content ----

TEST(TrickSelectorLists, ShippedListsFillTheirSetsAndAreLabelled) {
    eng::Resources::SetContentRoot("");
    // Localization is shared by the whole process, so it is cleared before loading and again at
    // the end, to keep the terms out of other tests.
    eng::Localization::Reset();
    ASSERT_TRUE(eng::Localization::Load());
    const RiderTuning tuning = RiderTuning::Load();
    // Capture starts after the terms and the tuning are loaded, so only lines from loading the
    // lists count as failures.
    eng::LogCapture log;
    const TrickSelectorLists l = TrickSelectorLists::Load(tuning.jump.pAirTrickDescriptions);
    for (const eng::LogLine& line : log.Lines()) ADD_FAILURE() << line.text;
    // Seven is the jump plus two sets of three; the toeside four fill one set and the eight grabs
    // two.
    EXPECT_EQ(l.heel.size(), 7u);
    EXPECT_EQ(l.toe.size(), 4u);
    EXPECT_EQ(l.grabs.size(), 8u);
    bool hasBack360 = false;
    for (const TrickSelectorData& t : l.toe) hasBack360 = hasBack360 || t.airTrickType == A::BACK_360;
    EXPECT_TRUE(hasBack360);
    for (const TrickSelectorData& t : l.heel)
        EXPECT_TRUE(eng::Localization::HasTerm(TrickSelectorTerm(t.airTrickType)));
    for (const GrabSelectorData& g : l.grabs)
        EXPECT_TRUE(eng::Localization::HasTerm(GrabSelectorTerm(g.grabType)));
    eng::Localization::Reset();
}

TEST(TrickSelectorLists, BadListsFallBackToTheBuiltInOnes) {
    // Each case breaks one rule. A heelside list needs the jump first and then whole threes: 3
    // entries leave two after it, and 5 leave four. The toeside list goes in fours, so six is
    // refused. FRONT_180 sits in a list of the right length and order, so only its missing label
    // can reject it.
    struct Case {
        const char* name;
        const char* json;
        const char* logged;
    } cases[] = {
        {"heel too short for a set", R"({"heel": ["JUMP", "BACK_180", "BACK_360"]})", "Heelside trick list"},
        {"heel with a broken set", R"({"heel": ["JUMP", "BACK_180", "BACK_360", "BACK_540", "FRONT_360"]})",
         "Heelside trick list"},
        {"heel without the jump first", R"({"heel": ["BACK_180", "JUMP", "BACK_360", "BACK_540"]})",
         "Heelside trick list"},
        {"heel with an unlabelled trick", R"({"heel": ["JUMP", "FRONT_180", "BACK_360", "BACK_540"]})",
         "Heelside trick list"},
        {"toe of six", R"({"toe": ["JUMP", "BACK_180", "BACK_360", "BACK_540", "FRONT_360", "FRONT_540"]})",
         "Toeside trick list"},
        {"grab that no trick allows", R"({"grabs": ["BACK_TAIL", "BACK_INDY", "FRONT_MUTE", "FRONT_LIEN"]})",
         "Grab list"},
        {"grab list of numbers", R"({"grabs": [1, 2, 3, 4]})", "Grab list"},
        {"not an object", R"([1])", "Trick selector lists unreadable"},
    };
    // Only the jump allows grabs here, and not the lien.
    auto jump = std::make_shared<AirTrickDescriptor>();
    // FRONT_LIEN is left out, so the four-grab case has a full set and fails on that one entry
    // alone.
    jump->pGrabs = {BoardGrabType::BACK_TAIL, BoardGrabType::BACK_INDY, BoardGrabType::FRONT_MUTE};
    const std::vector<std::shared_ptr<const AirTrickDescriptor>> tricks{jump};
    const TrickSelectorLists d = TrickSelectorLists::Defaults();
    for (const Case& c : cases) {
        eng::LogCapture log;
        const TrickSelectorLists l = TrickSelectorLists::FromText(c.json, tricks);
        EXPECT_TRUE(log.Contains(c.logged, eng::LogLevel::Error)) << c.name;
        // All three sizes are compared in every case, so a bad list must not cost the panel the
        // other two either.
        EXPECT_EQ(l.heel.size(), d.heel.size()) << c.name;
        EXPECT_EQ(l.toe.size(), d.toe.size()) << c.name;
        EXPECT_EQ(l.grabs.size(), d.grabs.size()) << c.name;
    }
}

}  // namespace
