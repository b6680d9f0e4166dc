#include "tools/turnpilot/TurnTally.h"

#include <algorithm>
#include <cmath>

#include "engine/loc/Localization.h"
#include "engine/testing/Harness.h"
#include "game/Core/CoreTemplates.h"
#include "game/Core/GameManager.h"
#include "game/Core/GameTemplates.h"
#include "game/Core/ProcessServices.h"
#include "game/KiteSurf/KiteSurfManager.h"
#include "game/Shared/LanguageManager.h"
#include "game/Shared/Pallix.h"
#include "game/Types/GameParameters.h"
#include "game/Types/LessonEvents.h"
#include "game/Types/TutorialType.h"
#include "game/UI/OutGame/Panel_Home.h"
#include "game/UI/OutGame/Panel_Loading.h"

namespace turnpilot {
namespace {

constexpr float cReverseWithin = 10.0f;    // s from the turn's start to the board running the other way
constexpr float cRunOutFor = 3.0f;         // s ridden the new way after that, still watched
constexpr float cWaitToSlowAtMost = 6.0f;  // s of braking a dive at a set slowing waits at most
constexpr float cStationGain = 0.3f;       // degrees of course upwind per metre downwind of the start
constexpr float cStationReach = 70.0f;     // m out along the wind from the start past which he turns

GameState StateOf(const eng::Harness& harness) {
    const GameManager* game = harness.FindObjectOfType<GameManager>();
    return game ? game->CurrentGameState() : GameState::None;
}

// A fraction of [0, 1) from the turn's number, spread evenly and without a pattern a rider would
// notice.
float Spread(int i, int salt) {
    const unsigned h = static_cast<unsigned>(i) * 2654435761u + static_cast<unsigned>(salt) * 40503u;
    return static_cast<float>((h >> 8) % 1000u) / 1000.0f;
}

}  // namespace

std::unique_ptr<eng::Harness> BootGame(const std::string& contentDir) {
    process_services::Reset();
    LanguageManager::SetDeviceLanguageQuery([] { return std::string("English"); });
    RegisterTemplates();
    eng::HarnessOptions options;
    options.buildList = {cSplashScene, cMainScene};
    options.firstScene = 1;
    options.contentDir = contentDir;
    auto harness = std::make_unique<eng::Harness>(options);
    if (!harness->Booted()) harness.reset();
    return harness;
}

bool ToFreeRide(eng::Harness& harness, WindSpeed wind, Rider rider, std::string& why) {
    if (!harness.StepUntil([&] { return StateOf(harness) == GameState::OutGameMenus; }, 1200)) {
        why = "the menus never opened";
        return false;
    }
    harness.Step();
    if (rider == Rider::Schooled) {
        Pallix::instance()->UnlockAllTutorials();
    } else {
        for (int t = 1; t <= static_cast<int>(TutorialType::ChangeDirection); ++t)
            LessonEvents::TutorialFinishedInSuccess.Raise(static_cast<TutorialType>(t));
    }
    // The home page as it shows itself afresh, with what the profile has opened.
    if (Panel_Home* home = harness.FindObjectOfType<Panel_Home>()) home->InitialisePage();
    // The conditions page offers no wind of its own: the session takes the one in the settings.
    Pallix::instance()->GameSettings()->SetWindSpeed(wind);
    harness.StepSeconds(0.6f);  // the loading screen's halves slide away
    for (const char* page :
         {"FreerideButton", "ConditionsNextButton", "KiteContinueButton", "BoardContinueButton"})
        if (!harness.PressElement(page)) {
            why = std::string("no ") + page;
            return false;
        }
    const Panel_Loading* loading = harness.FindObjectOfType<Panel_Loading>();
    if (!loading || !harness.StepUntil([&] { return loading->PlayButtonShowing(); }, 900)) {
        why = "the free ride never finished loading";
        return false;
    }
    if (!harness.PressElement("LoadingPlayButton")) {
        why = "no play button";
        return false;
    }
    harness.Step(3);
    harness.TapScreenPoint({640.0f, 300.0f});  // the fly-ins skipped
    if (!harness.StepUntil([&] { return StateOf(harness) == GameState::InGame; }, 400)) {
        why = "the fly-ins did not end";
        return false;
    }
    return true;
}

Hands HandsOf(int i) {
    Hands h;
    h.reaction = 0.15f + 0.25f * Spread(i, 1);
    h.edge = 0.8f + 0.2f * Spread(i, 2);
    h.slowTo = 0.3f + 0.3f * Spread(i, 3);
    h.brakeFor = 1.5f + 1.5f * Spread(i, 5);
    h.diveHeight = 18.0f + 12.0f * Spread(i, 4);
    h.diveTo = 25.0f + 15.0f * Spread(i, 6);
    h.keys = i % 2 == 1;
    return h;
}

float LegOf(int i) {
    constexpr float cLegs[] = {6.0f, 10.0f, 16.0f};
    return cLegs[(i / 2) % 3];
}

TurnResult RideTurn(eng::Harness& harness, TurnPilot& pilot, TurnStyle style, const Hands& hands, float leg) {
    TurnResult r;
    int resets = 0;
    KiteSurfManager::KitesurfManagerReset.Add(&resets, [&resets] { ++resets; });
    const float dt = harness.FrameTime();
    // The reach: up and riding for `leg` s without a break (a fall starts it again), or less when
    // the rider is far from where he started out; the course kept so he loses no ground upwind or
    // down.
    KiteSurfManager* coordinator = harness.FindObjectOfType<KiteSurfManager>();
    if (!pilot.anchored) {
        pilot.anchor = coordinator->RiderTransform().Position();
        pilot.anchored = true;
    }
    float upFor = 0.0f;
    for (float t = 0.0f; t < leg + 30.0f && upFor < leg; t += dt) {
        const eng::Vector3 at = coordinator->RiderTransform().Position();
        pilot.course = std::clamp(5.0f + (at.z - pilot.anchor.z) * cStationGain, -20.0f, 20.0f);
        if (upFor > 2.0f && (at.x - pilot.anchor.x) * pilot.side > cStationReach) break;
        pilot.Frame(harness);
        harness.Step();
        upFor = Look(harness).up ? upFor + dt : 0.0f;
    }
    const Sight before = Look(harness);
    r.started = upFor > 2.0f && !pilot.Turning();
    r.reachSpeed = before.speed;
    const float away = before.travel;
    resets = 0;
    if (r.started) {
        pilot.Turn(style, hands);
        float t = 0.0f, since = -1.0f;
        while (t < cReverseWithin + cRunOutFor && (since < 0.0f || t - since < cRunOutFor)) {
            pilot.Frame(harness);
            harness.Step();
            t += dt;
            const Sight s = Look(harness);
            if (!s.up) r.offBoard += dt;
            r.wet = r.wet || s.inWater;
            r.kiteDown = r.kiteDown || s.kiteDown;
            if (since < 0.0f && s.travel == -away && s.speed > 1.0f) {
                since = t;
                r.toReverse = t;
            }
            if (since < 0.0f && t >= cReverseWithin) break;
        }
        r.reversed = since >= 0.0f;
        r.reset = resets > 0;
        if (pilot.DiveSpeed() >= 0.0f && r.reachSpeed > 0.0f) r.diveShare = pilot.DiveSpeed() / r.reachSpeed;
    }
    KiteSurfManager::KitesurfManagerReset.Remove(&resets);
    return r;
}

std::vector<TurnResult> RideTurns(eng::Harness& harness, TurnPilot& pilot, TurnStyle style, int count,
                                  std::FILE* trace, float slowTo) {
    std::vector<TurnResult> out;
    for (int i = 0; i < count; ++i) {
        Hands hands = HandsOf(i);
        if (slowTo >= 0.0f && slowTo <= 1.0f) {
            // The dive waits on the board's speed, not on the hands' patience, for as long as
            // leaves the kite time to bring the board round.
            hands.slowTo = slowTo;
            hands.brakeFor = cWaitToSlowAtMost;
        }
        const TurnResult r = RideTurn(harness, pilot, style, hands, LegOf(i));
        char dived[32] = "";
        if (r.diveShare >= 0.0f)
            std::snprintf(dived, sizeof dived, "  dived at %.0f %%",
                          static_cast<double>(r.diveShare * 100.0f));
        if (trace)
            std::fprintf(
                trace,
                "  turn %2d  %-5s reaction %.2f s  edge %.2f  leg %4.1f s  at %5.2f m/s: %s%s%s%s%s  "
                "off the board %.2f s  reversed after %.2f s%s\n",
                i + 1, hands.keys ? "keys" : "stick", static_cast<double>(hands.reaction),
                static_cast<double>(hands.edge), static_cast<double>(LegOf(i)),
                static_cast<double>(r.reachSpeed), r.Kept() ? "kept" : "LOST", r.wet ? " in the water" : "",
                r.kiteDown ? " kite down" : "", r.reversed ? "" : " never reversed", r.reset ? " reset" : "",
                static_cast<double>(r.offBoard), static_cast<double>(r.toReverse), dived);
        out.push_back(r);
    }
    return out;
}

Tally Count(const std::vector<TurnResult>& results) {
    Tally t;
    bool first = true;
    for (const TurnResult& r : results) {
        ++t.turns;
        if (!r.started) {
            ++t.notStarted;
            continue;
        }
        if (r.Kept()) ++t.kept;
        if (r.wet) ++t.wet;
        if (r.kiteDown) ++t.kiteDown;
        if (!r.reversed) ++t.notReversed;
        if (r.reset) ++t.resets;
        t.offBoardMin = first ? r.offBoard : std::min(t.offBoardMin, r.offBoard);
        t.offBoardMax = first ? r.offBoard : std::max(t.offBoardMax, r.offBoard);
        first = false;
        if (r.diveShare >= 0.0f) {
            t.diveShareMin = t.diveShareMin < 0.0f ? r.diveShare : std::min(t.diveShareMin, r.diveShare);
            t.diveShareMax = std::max(t.diveShareMax, r.diveShare);
        }
    }
    return t;
}

}  // namespace turnpilot
