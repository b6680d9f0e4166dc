#pragma once
// Every lesson of the kite school ridden from its card on the page and back, as one player takes
// them: each `Ride...` starts on the kite-school page with the lesson offered, taps its card, watches
// its demonstration, rides its task by the scripted player's touches and tilt, taps its end panel and
// checks the page it comes back to (the lesson's XP, the profile's features and the unlock window).
// One run can chain them from a fresh profile, or start at any lesson from a profile seeded as the
// lessons before it leave it.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <optional>
#include <string>
#include <vector>

#include "engine/ui/Label.h"
#include "game/Controls/ControlsTemplates.h"
#include "game/Controls/GameControlsManager.h"
#include "game/Controls/Panel_TrickSelection.h"
#include "game/KiteSurf/Character/CharacterManager.h"
#include "game/KiteSurf/KiteSurfManager.h"
#include "game/Shared/Pallix.h"
#include "game/Tutorials/Panel_BeachDistance.h"
#include "game/Tutorials/RidingLessonTemplates.h"
#include "game/Tutorials/Tutorial_AdvancedJumping.h"
#include "game/Tutorials/Tutorial_BoardControl.h"
#include "game/Tutorials/Tutorial_BoardStarts.h"
#include "game/Tutorials/Tutorial_BodyDragging.h"
#include "game/Tutorials/Tutorial_CarvingTurns.h"
#include "game/Tutorials/Tutorial_ChangingDirection.h"
#include "game/Tutorials/Tutorial_FirstJumps.h"
#include "game/Tutorials/Tutorial_Grabs.h"
#include "game/Types/GameEnums.h"
#include "tests/support/KiteSchoolRoadFixture.h"
#include "tools/ridebot/LessonRides.h"
#include "tools/ridebot/TrickPlayer.h"

namespace flowtest {

class LessonRoadFixture : public KiteSchoolRoadFixture {
protected:
    LessonRoadFixture() { menusUnlocked.Off(); }  // the road opens the home page's buttons itself
    void TearDown() override {
        KiteSurfManager::JumpLandedInSuccess.Remove(this);
        KiteSurfManager::JumpLandedInWipeout.Remove(this);
        CharacterManager::AirTimeEndedInSuccess.Remove(this);
        KiteSchoolRoadFixture::TearDown();
    }

    // How the player's hands move in a frame of the ride.
    enum class Hands {
        Kite,   // the kite by tilt, the thumb holding the course while `holdUpwind`
        Edge,   // the kite by tilt and the thumb edging the board along the pilot's plan
        Jumps,  // the same with a straight jump from the fan every `player.jumpEvery` s
    };
    void Fly() override {
        switch (hands) {
            case Hands::Kite:
                KiteSchoolRoadFixture::Fly();
                return;
            case Hands::Edge:
                // A rider left standing on the board by the demonstration is flown as one riding.
                player.SteerByTilt(*harness,
                                   Up() || Coordinator()->CharacterState() == CharacterState::OnBoard);
                player.Edge(*harness);
                break;
            case Hands::Jumps:
                player.Ride(*harness);
                break;
        }
        harness->Step();
    }
    // A fresh player's hands for the next lesson: thumbs off the screen, the pilot's plan reset.
    void FreshHands(Hands h) {
        player.EndRide(*harness);
        player = ridebot::ScenePlayer();
        hands = h;
    }

    // The profile as a player leaves it who completed every lesson before `lesson` (the game's own
    // progress writes, once the menus have given it the lessons of this build); it comes to the
    // page as a stored profile does, with no window to show.
    void CompletedBefore(TutorialType lesson) {
        Pallix* profile = Pallix::instance();
        ASSERT_TRUE(profile->TutorialImplemented(lesson)) << "the profile does not know the lessons yet";
        for (int t = 1; t < static_cast<int>(lesson); ++t)
            profile->OnTutorialFinishedInSuccess(static_cast<TutorialType>(t));
        profile->ConsumeFirstTimeGameModeSuccess();
    }
    static TutorialType After(TutorialType lesson) {
        return lesson == TutorialType::Grabs ? TutorialType::None
                                             : static_cast<TutorialType>(static_cast<int>(lesson) + 1);
    }
    // Taps the end panel's button and checks the page it comes back to.
    void EndOnThePage(const std::string& endButton, TutorialType done) {
        FreshHands(Hands::Kite);
        ASSERT_TRUE(TapWhenShown(endButton));
        BackOnThePage(done, After(done));
    }

    // --- The first three lessons. ---

    // Kite control by the thumb bar, watched and flown through every target.
    void RideKiteControl() {
        StoreKiteScheme(CustomUserSetting_Options::KiteControl_ThumbBar);
        StartFromPage(TutorialType::KiteControl);
        ASSERT_NE(KiteLesson(), nullptr);
        ASSERT_EQ(LandUnderTheWindow(), "") << "the kite-control start has its window over land";
        WatchKiteControl();
        ASSERT_EQ(KiteLesson()->State(), KiteControlState::Normal);
        const int targets = static_cast<int>(KiteLesson()->WindowDome()->Targets().size());
        EXPECT_EQ(FlyTargets(), targets);
        FinishKiteControl();
    }

    // Body dragging: its panels watched, then dragged by the kite to the beach.
    void RideBodyDragging() {
        StoreKiteScheme(CustomUserSetting_Options::KiteControl_Accelerometer);
        StartFromPage(TutorialType::BodyDragging);
        auto* lesson = harness->FindObjectOfType<Tutorial_BodyDragging>();
        ASSERT_NE(lesson, nullptr);
        for (const char* button : {"BodyDrag Intro ShowMe", "BodyDrag DiveRight ShowMe",
                                   "BodyDrag DiveLeft ShowMe", "BodyDrag YourTurn Ok"})
            ASSERT_TRUE(TapWhenShown(button)) << button;
        ASSERT_TRUE(FlyFor(1.0f, [&] { return lesson->State() == BodyDragState::Normal; }));
        // Dragged with the kite passed high, so it clears the sandbank before the rider reaches it.
        FreshHands(Hands::Kite);
        pilot.Plan().startElevation = 45.0f;
        pilot.Plan().kiteFloor = 30.0f;
        const float startZ = Coordinator()->RiderTransform().Position().z;
        // The metres to the sandbank ahead, 6.1 m short of it counting as there.
        auto* distance = harness->FindObjectOfType<Panel_BeachDistance>();
        ASSERT_NE(distance, nullptr);
        const std::optional<int> ahead = Tutorial_BodyDragging::DistanceToBeach(
            Coordinator()->RiderTransform().Position(), Terrain()->TerrainColliders());
        ASSERT_TRUE(ahead.has_value()) << "no land ahead";
        EXPECT_GT(*ahead, 5);
        EXPECT_EQ(distance->pDistance->Text(), std::to_string(*ahead));
        const bool beached = FlyFor(40.0f, [&] { return lesson->State() == BodyDragState::End; });
        ASSERT_TRUE(beached) << "dragged from z " << startZ << " to "
                             << Coordinator()->RiderTransform().Position().z;
        EXPECT_EQ(XP() - xpAtStart, 25);
        EndOnThePage("BodyDrag End Ok", TutorialType::BodyDragging);
    }

    // Board starts: its panels watched, then both legs ridden to their lines.
    void RideBoardStarts() {
        StartFromPage(TutorialType::BoardStarts);
        auto* lesson = harness->FindObjectOfType<Tutorial_BoardStarts>();
        ASSERT_NE(lesson, nullptr);
        for (const char* button : {"BoardStarts StartRight ShowMe", "BoardStarts GetPlaning ShowMe",
                                   "BoardStarts ParkKiteTilt ShowMe", "BoardStarts StartLeft ShowMe",
                                   "BoardStarts YourTurnRight Ok"})
            ASSERT_TRUE(TapWhenShown(button)) << button;
        // Each instruction's part plays its piece of the demonstration; the player's turn takes the
        // rider where it left him.
        FreshHands(Hands::Kite);
        RideBothLegs(*lesson);
        if (HasFatalFailure()) return;
        EndOnThePage("BoardStarts End Ok", TutorialType::BoardStarts);
    }

    // --- Riding. ---

    // Board control: the demonstration, then both legs steered at the heading marker
    // (the course above or below straight across the wind that points at it, on its side) without a
    // failure.
    void RideBoardControl() {
        StartFromPage(TutorialType::BoardControl);
        auto* lesson = harness->FindObjectOfType<Tutorial_BoardControl>();
        ASSERT_NE(lesson, nullptr);
        ASSERT_TRUE(TapWhenShown("BoardControl IntroButtons ShowMe"));
        EXPECT_TRUE(lesson->TutorialIsPlayingReplay());
        ASSERT_TRUE(
            TapWhenShown("BoardControl YourTurnLeftButtons Ok", cBoardControlDemonstrationTime + 3.0f));
        EXPECT_FALSE(lesson->TutorialIsPlayingReplay());
        FreshHands(Hands::Edge);
        const auto followMarker = [&] { SteerAt(lesson->pHeadingObj->GetTransform().Position()); };
        int fails = 0;
        const auto ride = [&](BoardControlState until, float seconds) {
            return FlyFor(seconds, [&] {
                followMarker();
                if (lesson->State() == BoardControlState::ResetAfterCollision) ++fails;
                return lesson->State() == until;
            });
        };
        ASSERT_TRUE(ride(BoardControlState::YourTurnRight, 60.0f))
            << "left leg: heading " << lesson->TimesHeadingChanged();
        ASSERT_TRUE(TapWhenShown("BoardControl YourTurnRightButtons Ok"));
        ASSERT_TRUE(ride(BoardControlState::End, 60.0f))
            << "right leg: heading " << lesson->TimesHeadingChanged();
        EXPECT_EQ(fails, 0);
        EndOnThePage("BoardControl End Ok", TutorialType::BoardControl);
    }

    // Changing direction: the demonstration's two parts, then both tacks out through their finish
    // lines, turned heelside beyond them (toeside is not open yet) and back to the come-back lines,
    // without a failure.
    void RideChangingDirection() {
        StartFromPage(TutorialType::ChangeDirection);
        auto* lesson = harness->FindObjectOfType<Tutorial_ChangingDirection>();
        ASSERT_NE(lesson, nullptr);
        ASSERT_TRUE(TapWhenShown("ChangeDirection InstructionRight ShowMe"));
        EXPECT_TRUE(lesson->TutorialIsPlayingReplay());
        ASSERT_TRUE(TapWhenShown("ChangeDirection InstructionLeft ShowMe", 30.0f));
        ASSERT_TRUE(TapWhenShown("ChangeDirection YourTurnRight Ok", 30.0f));
        EXPECT_FALSE(lesson->TutorialIsPlayingReplay());
        FreshHands(Hands::Edge);
        ASSERT_EQ(ridebot::RideChangingDirectionTacks(*harness, player), "");
        EXPECT_TRUE(lesson->CompletedRightTack() && lesson->CompletedLeftTack());
        EndOnThePage("ChangeDirection End Ok", TutorialType::ChangeDirection);
    }

    // Carving turns: the demonstration in its four parts, then out through the first gates heelside,
    // a carve, and back through the others toeside. A failure's panel is read and the course ridden
    // again from the reset, as a player does.
    void RideCarvingTurns() {
        StartFromPage(TutorialType::CarvingTurns);
        auto* lesson = harness->FindObjectOfType<Tutorial_CarvingTurns>();
        ASSERT_NE(lesson, nullptr);
        ASSERT_TRUE(lesson->HasDemonstration());
        for (const char* button :
             {"Carving Intro ShowMe", "Carving HeelToToe ShowMe", "Carving ToesideA ShowMe",
              "Carving ToesideB ShowMe", "Carving ToeToHeel ShowMe", "Carving YourTurn Ok"})
            ASSERT_TRUE(TapWhenShown(button)) << button;
        ASSERT_TRUE(FlyFor(2.0f, [&] { return lesson->State() == CarvingTurnState::Normal; }));
        EXPECT_FALSE(Pallix::instance()->FeatureUnlocked(UnlockType::Toeside));
        FreshHands(Hands::Jumps);
        player.jumpEvery = 0.0f;
        bool turned = false, tapped = false;
        int failures = 0;
        const bool ended = FlyFor(150.0f, [&] {
            if (lesson->State() == CarvingTurnState::Normal) tapped = false;
            if (!turned && lesson->NextGate() == Tutorial_CarvingTurns::cLastRightGate + 1) {
                pilot.Turn();
                turned = true;
            }
            if (lesson->State() == CarvingTurnState::ResetAfterCollision && !tapped)
                for (const char* panel :
                     {"Carving SatDown Ok", "Carving WrongWay Ok", "Carving WrongGroup Ok", "Carving Buoy Ok",
                      "Carving KiteCrashed Ok"})
                    if (Showing(panel)) {
                        harness->Step(30);  // past the half second a press is held off
                        Tap(panel);
                        tapped = true;
                        turned = false;
                        ++failures;
                        pilot = ridebot::RideBot();
                    }
            return lesson->State() == CarvingTurnState::TutorialEnd;
        });
        ASSERT_TRUE(ended) << "next gate " << lesson->NextGate() << " after " << failures << " failures";
        EXPECT_LE(failures, 2);
        EndOnThePage("Carving End Ok", TutorialType::CarvingTurns);
    }

    // --- Jumping. ---

    // First jumps: the demonstration with its pop bar while the recorded rider loads, then straight
    // jumps from the fan until three clean landings over 2 m end the lesson.
    void RideFirstJumps() {
        StartFromPage(TutorialType::FirstJumps);
        auto* lesson = harness->FindObjectOfType<Tutorial_FirstJumps>();
        ASSERT_NE(lesson, nullptr);
        ASSERT_TRUE(lesson->HasDemonstration());
        ASSERT_TRUE(TapWhenShown("FirstJumps Intro ShowMe"));
        ASSERT_TRUE(TapWhenShown("FirstJumps LoadPop ShowMe"));
        bool barShown = false;
        FlyFor(5.0f, [&] {
            barShown = barShown || lesson->PopBarShowing();
            return lesson->State() != FirstJumpState::InstructionLoadPop;
        });
        EXPECT_TRUE(barShown) << "no pop bar while the recorded rider loads";
        for (const char* button :
             {"FirstJumps SendKite ShowMe", "FirstJumps InAir ShowMe", "FirstJumps YourTurn Ok"})
            ASSERT_TRUE(TapWhenShown(button)) << button;
        ASSERT_TRUE(FlyFor(2.0f, [&] { return lesson->State() == FirstJumpState::Normal; }));
        float highest = 0.0f;
        CharacterManager::AirTimeEndedInSuccess.Add(
            this, [&highest](float height, float) { highest = std::max(highest, height); });
        FreshHands(Hands::Jumps);
        const bool ended = FlyFor(120.0f, [&] { return lesson->State() == FirstJumpState::TutorialEnd; });
        CharacterManager::AirTimeEndedInSuccess.Remove(this);
        ASSERT_TRUE(ended) << lesson->SuccessfulJumps() << " jumps counted, the highest " << highest << " m";
        EndOnThePage("FirstJumps End Ok", TutorialType::FirstJumps);
    }

    // The fan's straight-jump button held for `seconds`: where it stands once shown and pressable to
    // a rider up and riding, within `wait` s; else where the fan puts it.
    bool HoldJumpButton(float seconds, float wait) {
        eng::Vector2 at{1160.0f, 560.0f};
        const std::string name = std::string(cTrickButtonName) + "1";
        const Panel_TrickSelection* fan = Controls()->TrickSelection();
        const bool shown = FlyFor(wait, [&] {
            return harness->GetEngine().GetUI().ElementScreenCentre(name, at) && fan->SelectorAvailable() &&
                   Up() && Action() == ActionState::Default;
        });
        harness->Input().SetTouch(player.trickFinger, at);
        bool loaded = false;
        FlyFor(seconds, [&] {
            loaded = loaded || Action() == ActionState::Load;
            return false;
        });
        harness->Input().ReleaseTouch(player.trickFinger, at);
        EXPECT_EQ(loaded, shown) << (shown ? "no load from the jump button" : "a load from a hidden fan");
        return shown;
    }
    // A straight jump from the fan with its indy grab once in the air, held until the hand is on the
    // board and let go at once; true when it landed clean.
    bool GrabbedJump() {
        int landed = 0, wipedOut = 0;
        KiteSurfManager::JumpLandedInSuccess.Add(this, [&landed] { ++landed; });
        KiteSurfManager::JumpLandedInWipeout.Add(this, [&wipedOut] { ++wipedOut; });
        Panel_TrickSelection* fan = Controls()->TrickSelection();
        const std::string indy = std::string(cTrickButtonName) + "2";
        eng::Vector2 at;
        bool grabbed = false;
        if (UpWithTheFanOffering()) {
            FlyFor(6.0f);
            if (HoldJumpButton(0.8f, 10.0f)) {
                harness->Input().ReleaseTouch(edgeFinger);  // both thumbs off for the jump
                holdUpwind = false;
                if (FlyFor(1.0f, [&] { return Action() == ActionState::Jump; }) && FlyFor(0.5f, [&] {
                        return fan->CurrentTrickAvailability() == TrickSelectionType::Grab &&
                               harness->GetEngine().GetUI().ElementScreenCentre(indy, at);
                    })) {
                    harness->Input().SetTouch(player.trickFinger, at);
                    grabbed = FlyFor(1.0f, [&] { return Coordinator()->RiderIsGrabbingBoard(); });
                    harness->Input().ReleaseTouch(player.trickFinger, at);
                    FlyFor(10.0f, [&] { return landed + wipedOut > 0; });
                }
            }
        }
        KiteSurfManager::JumpLandedInSuccess.Remove(this);
        KiteSurfManager::JumpLandedInWipeout.Remove(this);
        EXPECT_TRUE(grabbed) << "no grab in the air";
        return grabbed && landed > 0;
    }

    // Advanced jumping: the demonstration's four parts, then the three rotations from the fan.
    void RideAdvancedJumping() {
        StartFromPage(TutorialType::AdvancedJumping);
        auto* lesson = harness->FindObjectOfType<Tutorial_AdvancedJumping>();
        ASSERT_NE(lesson, nullptr);
        for (const char* button : {"AdvancedJumping Intro ShowMe", "AdvancedJumping StraightJump ShowMe",
                                   "AdvancedJumping NoCycle ShowMe", "AdvancedJumping NoJumps ShowMe",
                                   "AdvancedJumping YourTurn Ok"})
            ASSERT_TRUE(TapWhenShown(button)) << button;
        ASSERT_TRUE(FlyFor(1.0f, [&] { return lesson->State() == AdvancedJumpingState::Normal; }));
        FreshHands(Hands::Kite);
        ASSERT_TRUE(ridebot::RideAdvancedJumpingTask(*harness, player, 150.0f))
            << "the three rotations not landed";
        harness->Step();
        EXPECT_EQ(lesson->State(), AdvancedJumpingState::TutorialEnd);
        EndOnThePage("AdvancedJumping End Ok", TutorialType::AdvancedJumping);
    }

    // Grabs: the demonstration's three parts, then three jumps with a grab, each counted as it lands.
    void RideGrabs() {
        StartFromPage(TutorialType::Grabs);
        auto* lesson = harness->FindObjectOfType<Tutorial_Grabs>();
        ASSERT_NE(lesson, nullptr);
        for (const char* button :
             {"Grabs Intro ShowMe", "Grabs Buttons ShowMe", "Grabs NoGrabs ShowMe", "Grabs YourTurn Ok"})
            ASSERT_TRUE(TapWhenShown(button)) << button;
        ASSERT_TRUE(FlyFor(1.0f, [&] { return lesson->State() == GrabsTutorialState::Normal; }));
        FreshHands(Hands::Kite);
        edgeFinger = 4;  // clear of the fan's thumb
        // Handed over far out on the first reach: the jumps are ridden back towards the start, clear
        // of the riding area's edge.
        pilot.Plan().travelSide = -1.0f;
        for (int jump = 1; jump <= Tutorial_Grabs::cGrabsToLand; ++jump) {
            ASSERT_TRUE(GrabbedJump()) << "jump " << jump;
            EXPECT_EQ(lesson->SuccessfulGrabs(), jump);
        }
        EXPECT_EQ(lesson->State(), GrabsTutorialState::TutorialEnd);
        EndOnThePage("Grabs End Ok", TutorialType::Grabs);
    }

    // From the page home and into a free ride, where the fan now offers its tricks: straight jumps
    // from it every few seconds, `jumps` landed clean, then one with a grab.
    void FreeRideJumps(int jumps) {
        harness->StepSeconds(1.0f);  // the loading screen's halves slide away
        Tap("KiteSchoolBackButton");
        ASSERT_EQ(Menus()->MenuState(), OutGameMenuState::MenuHome);
        ASSERT_TRUE(ToFreeRide());
        EXPECT_TRUE(Settings().CanJump());
        EXPECT_TRUE(Settings().CanGrab());
        int landed = 0;
        KiteSurfManager::JumpLandedInSuccess.Add(this, [&landed] { ++landed; });
        FreshHands(Hands::Jumps);
        const bool jumped = FlyFor(20.0f + 8.0f * static_cast<float>(jumps), [&] { return landed >= jumps; });
        KiteSurfManager::JumpLandedInSuccess.Remove(this);
        EXPECT_TRUE(jumped) << landed << " jumps from the fan landed";
        FreshHands(Hands::Kite);
        edgeFinger = 4;  // clear of the fan's thumb
        EXPECT_TRUE(GrabbedJump()) << "no grabbed jump landed";
    }

    // The lesson's road from its card and back, the ones the scripted player can finish.
    void Ride(TutorialType lesson) {
        SCOPED_TRACE(TutorialTypeName(lesson));
        switch (lesson) {
            case TutorialType::KiteControl:
                return RideKiteControl();
            case TutorialType::BodyDragging:
                return RideBodyDragging();
            case TutorialType::BoardStarts:
                return RideBoardStarts();
            case TutorialType::BoardControl:
                return RideBoardControl();
            case TutorialType::ChangeDirection:
                return RideChangingDirection();
            case TutorialType::CarvingTurns:
                return RideCarvingTurns();
            case TutorialType::FirstJumps:
                return RideFirstJumps();
            case TutorialType::AdvancedJumping:
                return RideAdvancedJumping();
            case TutorialType::Grabs:
                return RideGrabs();
            default:
                FAIL() << "no road for " << TutorialTypeName(lesson);
        }
    }

    Hands hands = Hands::Kite;
};

}  // namespace flowtest
