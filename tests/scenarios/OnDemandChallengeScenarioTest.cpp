// The first on-demand challenge in the real game, headless, driven only by touches and tilt: the
// challenge list, kite and board pages, the fly-ins skipped, the start page's OK and the 3-2-1-go;
// then each request on its panel with its countdown, the scripted rider holding and lifting the asked
// trick's button on the trick fan and landing it; the result page with its stars, OK, and the list
// again with the run kept in the profile, and what the run sent to the analytics.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/analytics/Analytics.h"
#include "engine/input/ScriptedInput.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UISystem.h"
#include "game/Challenges/Challenge_OnDemand.h"
#include "game/Challenges/Panel_ChallengeScoreSummary.h"
#include "game/Challenges/Panel_ChallengeSuccess.h"
#include "game/Challenges/Panel_TimeScoreboard.h"
#include "game/Challenges/Panel_TrickRequest.h"
#include "game/Challenges/VZLChallenge_UI.h"
#include "game/Controls/BoardController_EdgingSlider.h"
#include "game/Controls/ControlsTemplates.h"
#include "game/Controls/GameControlsManager.h"
#include "game/Controls/Panel_TrickSelection.h"
#include "game/KiteSurf/Character/CharacterManager.h"
#include "game/KiteSurf/Character/CharacterPhysics.h"
#include "game/KiteSurf/Character/CommonPhysics.h"
#include "game/KiteSurf/Kite/KiteManager.h"
#include "game/QVA/QVACountdownTimer.h"
#include "game/Shared/CommonStrings.h"
#include "game/Shared/Pallix.h"
#include "game/Shared/ProfilePrefs.h"
#include "game/Types/KiteData.h"
#include "game/UI/General/ChallengeMedals.h"
#include "game/UI/OutGame/ChallengeModeButton.h"
#include "game/UI/OutGame/UIManager_OutGame.h"
#include "tests/support/TiltRideFixture.h"

namespace flowtest {
namespace {

using eng::Vector3;

// A challenge event as sent: every field in its place, the named one 1, the end score where given.
eng::AnalyticsFields ChallengeFields(const std::string& set, int endScore = 0) {
    eng::AnalyticsFields fields;
    for (const char* name :
         {"started", "quit", "restarted", "completed", "endScore", "fail_score", "fail_time"})
        fields.emplace_back(name, name == set ? 1 : 0);
    fields[4].second = endScore;
    return fields;
}

class OnDemandRun : public TiltRideFixture {
protected:
    OnDemandRun() { edgeFinger = cEdgeFinger; }
    Challenge_OnDemand* Kind() const { return harness->FindObjectOfType<Challenge_OnDemand>(); }
    // Up on the board with a thumb on the edging slider until the fan offers the set for that side;
    // then the fan's button held into a load and lifted, both thumbs off, into a take-off.
    void TakeOffWith(int button, TrickSelectionType side = TrickSelectionType::Heel) {
        ASSERT_TRUE(FlyFor(20.0f, [&] { return Up(); })) << "no water start";
        eng::UISystem* screen = eng::UISystem::ForScene(harness->GetScene());
        ASSERT_TRUE(PutThumbOnKnob());
        Panel_TrickSelection* fan = Controls()->TrickSelection();
        ASSERT_TRUE(FlyFor(20.0f, [&] {
            return Up() && fan->CurrentTrickAvailability() == side && fan->SelectorAvailable();
        })) << "the fan never offered tricks";
        eng::Vector2 at;
        ASSERT_TRUE(screen->ElementScreenCentre(std::string(cTrickButtonName) + std::to_string(button), at));
        harness->Input().SetTouch(cTrickFinger, at);
        ASSERT_TRUE(FlyFor(0.5f, [&] { return Action() == ActionState::Load; })) << "no load";
        FlyFor(0.8f, [] { return false; });
        harness->Input().ReleaseTouch(cTrickFinger, at);
        harness->Input().ReleaseTouch(cEdgeFinger);
        holdUpwind = false;
        ASSERT_TRUE(FlyFor(1.0f, [&] { return Action() == ActionState::Jump; })) << "no take-off";
    }
    static int Medals(const ChallengeMedals& m) {
        int n = 0;
        for (const eng::Image* star : {m.pStar1.Get(), m.pStar2.Get(), m.pStar3.Get()})
            if (star && star->GetSprite().GetTexture() == m.pMedalSprite.GetTexture()) ++n;
        return n;
    }

    static constexpr int cEdgeFinger = 4;
    static constexpr int cTrickFinger = 3;
};

TEST_F(OnDemandRun, TheFirstOnDemandChallengeFromTheListToItsResult) {
    Boot();
    ToMenus();
    Pallix::instance()->UnlockAllTutorials();  // the fan's jumps are earned in the lessons
    harness->StepSeconds(0.6f);
    // The first on-demand row comes after three course challenges: those are stored as passed.
    const std::vector<ChallengeDescriptor>& rows = Challenges()->ChallengeDescriptions();
    for (size_t i = 0; i < 3; ++i)
        Pallix::instance()->OnChallengeSuccess(rows.at(i), rows.at(i).oneStarPtsOrSecs, 0);
    Pallix* profile = Pallix::instance();
    const int xp = profile->XP();
    const int points = ProfilePrefs::GetInt("ChallengePoints");
    const int landings = ProfilePrefs::GetInt("OnDemandLandings");
    const int sessions = ProfilePrefs::GetInt("Sessions");
    eng::AnalyticsCapture sent;  // from here on: what this run sends
    Press("ChallengesButton");
    harness->Step();
    ChallengeModeButton* fourth = nullptr;
    for (ChallengeModeButton* b : harness->FindObjectsOfType<ChallengeModeButton>())
        if (b->challengeID() == ChallengeID::Challenge4) fourth = b;
    ASSERT_NE(fourth, nullptr);
    harness->TapScreenPoint(eng::RectTransform::Of(fourth->GetGameObject())->ScreenRect().Center());
    harness->Step();
    Press("KiteContinueButton");
    Press("BoardContinueButton");
    ASSERT_EQ(Settings().GameMode(), GameMode::ChallengeMode);
    ASSERT_TRUE(harness->StepUntil([&] { return LoadingScreen()->PlayButtonShowing(); }, 900));
    Press("LoadingPlayButton");
    harness->Step(3);
    Touch();  // the fly-ins skipped
    ASSERT_TRUE(StepUntilState(GameState::InGame, 400));

    Challenge_OnDemand* kind = Kind();
    ASSERT_NE(kind, nullptr);
    ASSERT_TRUE(harness->StepUntil([&] { return harness->PressElement("ChallengeStart OK"); }, 120));
    EXPECT_TRUE(sent.Events().empty()) << sent.Events()[0].name;  // the list and the pages send nothing
    ASSERT_TRUE(FlyFor(6.0f, [&] { return kind->State() == ChallengeState::Challenge; })) << "no Go";
    // The attempt started with the OK, once.
    ASSERT_EQ(sent.Events().size(), 1u);
    EXPECT_EQ(sent.Events()[0].name, "Challenge4");
    EXPECT_EQ(sent.Events()[0].fields, ChallengeFields("started"));

    // The first request on its panel, with its own countdown running.
    VZLChallenge_UI* ui = harness->FindObjectOfType<VZLChallenge_UI>();
    Panel_TrickRequest* request = ui->pTrickRequester.Get();
    ASSERT_NE(request, nullptr);
    ASSERT_TRUE(FlyFor(3.0f, [&] { return kind->AwaitingTrickFulfillment(); })) << "no request";
    EXPECT_EQ(request->pTrickNumber->Text(), "1");
    EXPECT_EQ(request->pTrickOutOf->Text(), "/ 3");
    const std::string jump = CommonStrings::StringForAirTrickType(AirTrickType::JUMP);
    EXPECT_NE(request->pTrickDescription->Text().find(jump + " ( > 1m )"), std::string::npos)
        << request->pTrickDescription->Text();
    const float left = ui->GetCountdownTime();
    FlyFor(1.0f, [] { return false; });
    EXPECT_LT(ui->GetCountdownTime(), left);
    EXPECT_TRUE(ui->pTimeScoreboard->onShow());
    EXPECT_EQ(ui->pTimeScoreboard->SessionScore(), 0);

    // The asked jump's button (the fan's first, a straight jump) held, then lifted; in the air the
    // request is still open, and the clean landing meets it.
    TakeOffWith(1);
    ASSERT_FALSE(HasFatalFailure());
    EXPECT_EQ(kind->State(), ChallengeState::Challenge);
    EXPECT_TRUE(kind->AwaitingTrickFulfillment());
    ASSERT_TRUE(FlyFor(10.0f, [&] { return kind->TrickRequestIndex() == 1; })) << "the jump did not count";
    EXPECT_GT(kind->TotalScore(), 0);

    // The next two ask for a back 180 above 1.5 m and a back 360 above 2 m: the fan's second and third
    // buttons. The last landing ends the run at once.
    const std::string b180 = CommonStrings::StringForAirTrickType(AirTrickType::BACK_180);
    const std::string b360 = CommonStrings::StringForAirTrickType(AirTrickType::BACK_360);
    struct Ask {
        int button;
        std::string text;
    };
    for (const Ask& ask : {Ask{2, b180 + " ( > 1.5m )"}, Ask{3, b360 + " ( > 2m )"}}) {
        const int before = kind->TrickRequestIndex();
        ASSERT_TRUE(FlyFor(5.0f,
                           [&] {
                               return request->pTrickNumber->Text() == std::to_string(before + 1) &&
                                      kind->AwaitingTrickFulfillment();
                           }))
            << "no request " << before + 1;
        EXPECT_EQ(request->pTrickNumber->Text(), std::to_string(before + 1));
        EXPECT_NE(request->pTrickDescription->Text().find(ask.text), std::string::npos)
            << request->pTrickDescription->Text();
        if (Controls()->TrickSelection()->CurrentTrickAvailability() == TrickSelectionType::Toe) {
            // The back 180 lands toeside and every request asks for a heelside take-off: a toeside
            // back 180 (the toeside set's second button) brings the rider back, and counts nothing.
            TakeOffWith(2, TrickSelectionType::Toe);
            ASSERT_FALSE(HasFatalFailure()) << "toeside, before request " << before + 1;
            ASSERT_TRUE(FlyFor(10.0f, [&] { return Action() != ActionState::Jump; }));
            EXPECT_EQ(kind->TrickRequestIndex(), before);
        }
        TakeOffWith(ask.button);
        ASSERT_FALSE(HasFatalFailure()) << "request " << before + 1;
        ASSERT_TRUE(FlyFor(10.0f, [&] { return kind->TrickRequestIndex() == before + 1; }))
            << ask.text << " did not count";
    }
    ASSERT_EQ(kind->State(), ChallengeState::ChallengeEnd);
    ASSERT_TRUE(kind->ChallengeEndedInSuccess()) << kind->TotalScore();
    // Judged: the completion with the score, once; nothing else of the challenge was sent on the way.
    ASSERT_EQ(sent.Events().size(), 2u);
    EXPECT_EQ(sent.Events()[1].name, "Challenge4");
    EXPECT_EQ(sent.Events()[1].fields, ChallengeFields("completed", kind->TotalScore()));

    // The result page with the stars the score earned; OK back to the list, the run kept.
    const int score = kind->TotalScore();
    const ChallengeDescriptor& d = kind->Descriptor();
    const int stars =
        (score >= d.oneStarPtsOrSecs) + (score >= d.twoStarPtsOrSecs) + (score >= d.threeStarPtsOrSecs);
    harness->Step(40);
    Panel_ChallengeSuccess* result = kind->pUIManager->pSuccessPanel.Get();
    ASSERT_TRUE(result->IsShowing());
    EXPECT_EQ(Medals(*result->pScoreSummaryPanel->pStars), stars) << score;
    EXPECT_TRUE(Press("ChallengeSuccess OK"));
    ASSERT_TRUE(StepUntilState(GameState::OutGameMenus, 900));
    harness->Step(30);
    EXPECT_EQ(Menus()->MenuState(), OutGameMenuState::MenuChallengeMode);
    EXPECT_EQ(ProfilePrefs::GetInt("CH4"), score);
    EXPECT_EQ(profile->XP(), xp + 25 * stars);
    EXPECT_EQ(ProfilePrefs::GetInt("ChallengePoints"), points + score);
    EXPECT_EQ(ProfilePrefs::GetInt("OnDemandLandings"), landings + 3);
    EXPECT_EQ(ProfilePrefs::GetInt("Sessions"), sessions + 1);

    // The result page, its OK and the list send nothing more: the two events, each once.
    EXPECT_EQ(sent.Events().size(), 2u);
}

}  // namespace
}  // namespace flowtest
