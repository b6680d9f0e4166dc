#pragma once
// The scripted rider of the challenge rides, on the real game at LeMorne: the kite flown by tilt,
// the board edged by a thumb on the edging slider, jumps popped from the trick fan. A test picks the
// challenge, the course to hold and the fan button; the rider does the rest through the inputs only.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "engine/input/ScriptedInput.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UISystem.h"
#include "game/Challenges/ChallengeManager.h"
#include "game/Challenges/Challenge_CompZone.h"
#include "game/Challenges/Challenge_Dblitz.h"
#include "game/Challenges/Challenge_OnDemand.h"
#include "game/Challenges/Challenge_TimeTrial.h"
#include "game/Challenges/VZLChallenge.h"
#include "game/Challenges/VZLChallenge_UI.h"
#include "game/Controls/BoardController_EdgingSlider.h"
#include "game/Controls/ControlsTemplates.h"
#include "game/Controls/GameControlsManager.h"
#include "game/Controls/Panel_TrickSelection.h"
#include "game/KiteSurf/Character/CharacterManager.h"
#include "game/KiteSurf/Character/CharacterPhysics.h"
#include "game/KiteSurf/Kite/KiteManager.h"
#include "game/QVA/QVAObjectPulse.h"
#include "game/QVA/QVASlidePanel.h"
#include "game/Types/CommonChallengeMode.h"
#include "game/Types/GameParameters.h"
#include "game/Types/KiteData.h"
#include "game/UI/OutGame/ChallengeModeButton.h"
#include "tests/support/TiltRideFixture.h"

namespace flowtest {

// How the scripted rider rides a run: a newcomer's plain reaching with straight jumps, or the best
// line with the tricks the kind rewards.
enum class RideStyle { Steady, Fast };

// What a run came to, as judged.
struct RunOutcome {
    bool ended = false;
    bool success = false;
    int score = 0;  // points, or whole seconds for a timed kind
    int stars = 0;
    float seconds = 0.0f;  // from Go to the end
};

inline constexpr int cEdgeThumb = 4;
inline constexpr int cTrickThumb = 3;

class CourseRideFixture : public TiltRideFixture {
protected:
    CourseRideFixture() {
        edgeFinger = cEdgeThumb;
        player.trickFinger = cTrickThumb;
    }
    CharacterPhysics& Rider() const { return ridebot::ScenePlayer::Rider(*harness); }

    // Challenge `id` of the shipped table at LeMorne, to its start page, as a player reaches it: the
    // kite school done (a fresh profile cannot jump yet), the challenges before it passed with
    // `earlierStars` stars each (their XP earned: the rider's physics grows with XP), then its button
    // on the list, which also sets the challenge's wind, the pages and the fly-ins.
    void ToStartPage(ChallengeID id, int earlierStars = 3) {
        Boot();
        ToMenus();
        Pallix::instance()->UnlockAllTutorials();
        const std::vector<ChallengeDescriptor>& rows = Challenges()->ChallengeDescriptions();
        for (int i = 0; i + 1 < static_cast<int>(id) && i < static_cast<int>(rows.size()); ++i) {
            const ChallengeDescriptor& row = rows[static_cast<size_t>(i)];
            Pallix::instance()->OnChallengeSuccess(row, ScoreForStars(row, earlierStars), earlierStars);
        }
        harness->StepSeconds(0.6f);  // the loading screen's halves slide away
        ASSERT_TRUE(OpenChallengeList());
        ASSERT_TRUE(PlayFromList(static_cast<int>(id)));
    }
    // The least score that earns `stars` on `row`.
    static int ScoreForStars(const ChallengeDescriptor& row, int stars) {
        const int mark = stars >= 3   ? row.threeStarPtsOrSecs
                         : stars == 2 ? row.twoStarPtsOrSecs
                                      : row.oneStarPtsOrSecs;
        return row.highestIsBest ? mark + 1 : mark - 1;
    }

    // --- The challenge list, as a player walks it ---
    ChallengeModeButton* ListButton(int id) const {
        for (ChallengeModeButton* b : harness->FindObjectsOfType<ChallengeModeButton>())
            if (static_cast<int>(b->challengeID()) == id) return b;
        return nullptr;
    }
    // The one the list offers next: pulsing, neither locked nor done.
    static bool OfferedNext(const ChallengeModeButton* b) {
        return b && b->GetGameObject().GetComponent<QVAObjectPulse>()->IsPulsing() &&
               !b->pLock->GetGameObject().IsActiveSelf() && !b->pTick->GetGameObject().IsActiveSelf();
    }
    // True when a tap on the named element's centre would reach it (shown, uncovered), without tapping.
    bool Reachable(const std::string& name) { return TapReaches(harness->GetEngine().GetUI(), name); }
    // From the menus' home page to the challenge list.
    bool OpenChallengeList() {
        if (!Press("ChallengesButton")) return false;
        if (Menus()->MenuState() != OutGameMenuState::MenuChallengeMode) {
            ADD_FAILURE() << "the challenges button did not open the list";
            return false;
        }
        harness->Step();
        return true;
    }
    // From the list: challenge `id`'s button, CONTINUE on the kite and board pages, the loading
    // screen's play, the fly-ins skipped by a touch; true once its start page's OK can be pressed.
    bool PlayFromList(int id) {
        ChallengeModeButton* b = ListButton(id);
        if (!b) {
            ADD_FAILURE() << "no button for challenge " << id << " on the list";
            return false;
        }
        harness->TapScreenPoint(eng::RectTransform::Of(b->GetGameObject())->ScreenRect().Center());
        harness->Step();
        if (Menus()->MenuState() != OutGameMenuState::MenuKiteSelect) {
            ADD_FAILURE() << "the button of challenge " << id << " did not lead to the kite page";
            return false;
        }
        if (!Press("KiteContinueButton") || !Press("BoardContinueButton")) return false;
        if (Settings().GameMode() != GameMode::ChallengeMode ||
            static_cast<int>(Settings().ChallengeID()) != id) {
            ADD_FAILURE() << "the board page did not set up challenge " << id;
            return false;
        }
        if (!harness->StepUntil([&] { return LoadingScreen()->PlayButtonShowing(); }, 900)) {
            ADD_FAILURE() << "challenge " << id << " never finished loading";
            return false;
        }
        if (!Press("LoadingPlayButton")) return false;
        harness->Step(3);
        Touch();
        if (!StepUntilState(GameState::InGame, 400)) {
            ADD_FAILURE() << "the fly-ins of challenge " << id << " did not end";
            return false;
        }
        if (!harness->StepUntil([&] { return Reachable("ChallengeStart OK"); }, 120)) {
            ADD_FAILURE() << "no start page for challenge " << id;
            return false;
        }
        return true;
    }
    // The result page's OK after a success, back to the challenge list with its buttons.
    bool BackToList() {
        if (!harness->StepUntil([&] { return Reachable("ChallengeSuccess OK"); }, 120)) {
            ADD_FAILURE() << "no result page to leave";
            return false;
        }
        if (!Press("ChallengeSuccess OK")) return false;
        if (!StepUntilState(GameState::OutGameMenus, 900)) {
            ADD_FAILURE() << "the result page's OK did not lead back to the menus";
            return false;
        }
        if (!harness->StepUntil(
                [&] { return Menus()->MenuState() == OutGameMenuState::MenuChallengeMode && ListButton(1); },
                120)) {
            ADD_FAILURE() << "the menus did not come back to the challenge list";
            return false;
        }
        // A player waits for the loading screen's halves to slide away before the next press: the
        // bottom half covers the pages' footer buttons longest.
        if (!harness->StepUntil(
                [&] {
                    const QVASlidePanel* bottom = LoadingScreen()->pBottomPanel.Get();
                    return !bottom || !bottom->GetGameObject().IsActiveInHierarchy();
                },
                120)) {
            ADD_FAILURE() << "the loading screen stayed over the challenge list";
            return false;
        }
        harness->Step();
        return true;
    }

    // After a run: the thumbs lifted and the rider's memory of the run dropped, so the next run from
    // the list starts as a run from a fresh fixture does.
    void EndRide() {
        player.EndRide(*harness);
        harness->Step();
    }

    // One frame of the scripted rider: the kite by tilt, the board by the slider, and a straight jump
    // from the fan every `jumpEvery` seconds once up and riding.
    void Fly() override {
        player.Ride(*harness);
        harness->Step();
    }
    void Edge() { player.Edge(*harness); }
    void Jump() { player.Jump(*harness); }

public:
    // From the start page on screen: OK, the count, and the run ridden to its end by the kind's own
    // line in `style`.
    RunOutcome RideRun(RideStyle style) {
        RunOutcome out;
        VZLChallenge* kind = harness->FindObjectOfType<VZLChallenge>();
        if (!kind) {
            ADD_FAILURE() << "no challenge in the scene";
            return out;
        }
        if (!Press("ChallengeStart OK")) {
            ADD_FAILURE() << "no start page";
            return out;
        }
        if (!FlyFor(10.0f, [&] { return kind->State() == ChallengeState::Challenge; })) {
            ADD_FAILURE() << "no Go";
            return out;
        }
        rideTime = 0.0f;
        lastJump = 0.0f;
        switch (kind->Descriptor().challengeType) {
            case ChallengeType::DownwindBlitz:
                RideBlitz(static_cast<Challenge_Dblitz&>(*kind), style, out);
                break;
            case ChallengeType::CompZone:
                RideZone(static_cast<Challenge_CompZone&>(*kind), style, out);
                break;
            case ChallengeType::TimeTrial:
                RideTimeTrial(static_cast<Challenge_TimeTrial&>(*kind), style, out);
                break;
            case ChallengeType::OnDemand:
                RideOnDemand(static_cast<Challenge_OnDemand&>(*kind), style, out);
                break;
            default:
                ADD_FAILURE() << "no line for this kind";
                return out;
        }
        out.seconds = rideTime;
        out.ended = kind->ChallengeInEndState();
        out.success = kind->ChallengeEndedInSuccess();
        out.stars =
            out.success ? CommonChallengeMode::StarsForChallengeScore(kind->Descriptor(), out.score) : 0;
        return out;
    }

    // Each kind's line (CourseRide*.inl beside this header); each rides until the run is over and
    // sets the score it was judged on.
    void RideBlitz(Challenge_Dblitz& kind, RideStyle style, RunOutcome& out);
    void RideZone(Challenge_CompZone& kind, RideStyle style, RunOutcome& out);
    void RideTimeTrial(Challenge_TimeTrial& kind, RideStyle style, RunOutcome& out);
    void RideOnDemand(Challenge_OnDemand& kind, RideStyle style, RunOutcome& out);

    // The scripted player's ride state under the names the course rides use.
    float& jumpEvery = player.jumpEvery;
    int& trickButton = player.trickButton;
    float& rideTime = player.rideTime;  // s since Go
    float& lastJump = player.lastJump;
    float& heldFor = player.heldFor;
    float& upFor = player.upFor;
    bool& trickHeld = player.trickHeld;
};

}  // namespace flowtest

#include "tests/support/CourseRideBlitz.inl"
#include "tests/support/CourseRideOnDemand.inl"
#include "tests/support/CourseRideTimeTrial.inl"
#include "tests/support/CourseRideZone.inl"
