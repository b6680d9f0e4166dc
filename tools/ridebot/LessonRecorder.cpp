#include "tools/ridebot/LessonRecorder.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <iterator>
#include <numeric>
#include <optional>
#include <sstream>

#include "engine/math/Quaternion.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Templates.h"
#include "engine/testing/Harness.h"
#include "engine/ui/UISystem.h"
#include "game/Controls/ControlsTemplates.h"
#include "game/Controls/GameControlsManager.h"
#include "game/Controls/TrickSelectorLists.h"
#include "game/Core/CoreTemplates.h"
#include "game/Core/GameManager.h"
#include "game/Core/GameTemplates.h"
#include "game/KiteSurf/Character/RiderTuning.h"
#include "game/KiteSurf/Kite/KiteManager.h"
#include "game/KiteSurf/KiteSurfManager.h"
#include "game/Replay/ReplayData.h"
#include "game/Replay/ReplayFileFormat.h"
#include "game/Shared/Pallix.h"
#include "game/Terrain/TerrainManager.h"
#include "game/Tutorials/RidingLessonTemplates.h"
#include "game/Tutorials/TutorialManager.h"
#include "game/Tutorials/Tutorial_AdvancedJumping.h"
#include "game/Tutorials/Tutorial_CarvingTurns.h"
#include "game/Tutorials/Tutorial_ChangingDirection.h"
#include "game/Tutorials/Tutorial_FirstJumps.h"
#include "game/Tutorials/Tutorial_Grabs.h"
#include "game/Tutorials/VZLTutorial.h"
#include "game/Tutorials/WaterLessonTemplates.h"
#include "game/Types/AirTrickDescriptor.h"
#include "game/Types/AirTrickTypeNames.h"
#include "game/Types/BoardGrabTypeNames.h"
#include "game/Types/CharacterData_Replay.h"
#include "game/Types/CharacterState.h"
#include "game/Types/GameParameters.h"
#include "game/UI/OutGame/Panel_Loading.h"
#include "game/UI/OutGame/UIManager_OutGame.h"
#include "tools/ridebot/FreshGame.h"
#include "tools/ridebot/LessonRecorderParts.h"
#include "tools/ridebot/ScenePlayer.h"
#include "tools/ridebot/TrickPlayer.h"

namespace ridebot {
namespace recorder {

// Which part of the demonstration `t` s falls in (the tail counts as the last part).
size_t PartAt(const Demonstration& d, float t) {
    float end = 0.0f;
    // With parts of 13 and 5 s, 12.9 gives part 0, and 13 gives part 1 because the end is not
    // included. At 18.5 the loop runs out and the last part is returned.
    for (size_t i = 0; i < d.parts.size(); ++i) {
        end += d.parts[i];
        if (t < end) return i;
    }
    return d.parts.empty() ? 0 : d.parts.size() - 1;
}

// Turns the presses of each part, timed from the part's start, into times from the demonstration's
// start, in order and one at a time within a part. In a part from 6 to 10 s, presses at 1 s and
// 1.2 s, each held 0.5 s, become 7 to 7.5 and 7.5 to 8.
std::vector<MadePress> MadePresses(const Demonstration& d) {
    std::vector<MadePress> out;
    float partStart = 0.0f;
    for (size_t p = 0; p < d.parts.size(); ++p) {
        const float partEnd = partStart + d.parts[p];
        float free = partStart;
        // shows may be shorter than parts, and a part past its end has no presses. The other arm
        // makes a temporary, so the list is copied and lives until the loop ends.
        for (const FanPress& press : p < d.shows.size() ? d.shows[p].presses : std::vector<FanPress>{}) {
            const float down = std::max(partStart + press.at, free);
            // A press due at or after the part's end is left out, and so is one that the press
            // before it pushes that far. Neither moves free, so it does not hold up a later press.
            if (press.at >= d.parts[p] || down >= partEnd) continue;
            // The release is not cut at partEnd: a press that starts in time keeps its full hold.
            out.push_back({press.button, p, down, down + press.held});
            free = down + press.held;
        }
        partStart = partEnd;
    }
    return out;
}

std::string Where(eng::Vector3 v) {
    std::ostringstream out;
    out << '(' << v.x << ", " << v.y << ", " << v.z << ')';
    return out.str();
}

}  // namespace recorder

namespace {

using recorder::Where;

constexpr const char* cStandInTemplate = "Tutorials/RecorderStandIn";

// The lesson's stand-in: no panels and no demonstration; from its first frame the player's controls
// are on and the session runs, so the scripted player rides from the start locator.
class LessonStandIn : public VZLTutorial {
public:
    // The scripted player holds the device still at its own angle: a re-centring on it while the bar
    // is neutral in the water would take the steering away.
    void Initialise(TutorialType tutorialID, eng::Vector3 kiterStartPos, KiteSurfManager* kiteSurfManager,
                    GameControlsManager* controlsManager, TerrainManager* terrainManager,
                    ReplayManager* replayManager, FollowCam* followCam,
                    UIManager_InGame* uiManagerInGame) override {
        VZLTutorial::Initialise(tutorialID, kiterStartPos, kiteSurfManager, controlsManager, terrainManager,
                                replayManager, followCam, uiManagerInGame);
        SetAllowAutoRecenteringAccelerometer(false);
    }
    void RunTutorialState() override {
        // Later calls return here, so the controls are enabled and the session started only once.
        if (mStarted) return;
        mStarted = true;
        if (mControlManager) mControlManager->EnableGameControls();
        ShowGameControls(true, false);
        TutorialSessionStarted();
    }

private:
    bool mStarted = false;
};

// The host hands it the session's lesson type.
void RegisterStandIn() {
    eng::Templates::Register(cStandInTemplate, [](eng::Scene& scene, eng::Transform* parent) {
        eng::GameObject* root = scene.CreateObject("RecorderStandIn", parent);
        root->AddComponent<LessonStandIn>();
        return root;
    });
}

// A fresh game's statics, as a new process has them.
GameState StateOf(const eng::Harness& h) {
    // With no GameManager in the scene the state is None, so a wait on another state goes on to
    // its frame limit instead of reading through a null pointer.
    const GameManager* game = h.FindObjectOfType<GameManager>();
    return game ? game->CurrentGameState() : GameState::None;
}

// One frame of the scripted player for the demonstration's part; `grab` is its hand in the air.
void Act(const Demonstration& d, float t, eng::Vector3 start, ScenePlayer& player, AirGrab& grab,
         eng::Harness& h) {
    // Most scripts need only the time and the player. Changing direction also measures from the
    // start position, and grabs uses the hand state that RideDemonstration keeps from frame to
    // frame.
    switch (d.lesson) {
        case TutorialType::KiteControl:
            recorder::ActKiteControl(d, t, player, h);
            break;
        case TutorialType::BodyDragging:
            recorder::ActBodyDragging(d, t, player, h);
            break;
        case TutorialType::BoardStarts:
            recorder::ActBoardStarts(d, t, player, h);
            break;
        case TutorialType::BoardControl:
            recorder::ActBoardControl(d, t, player, h);
            break;
        case TutorialType::ChangeDirection:
            recorder::ActChangeDirection(d, t, start, player, h);
            break;
        case TutorialType::AdvancedJumping:
            recorder::ActAdvancedJumping(d, t, player, h);
            break;
        case TutorialType::Grabs:
            recorder::ActGrabs(d, t, player, grab, h);
            break;
        case TutorialType::CarvingTurns:
            recorder::ActCarvingTurns(t, player, h);
            break;
        case TutorialType::FirstJumps:
            recorder::ActFirstJumps(t, player, h);
            break;
        // A lesson with no script gives the player no orders, and the caller still steps the
        // frame.
        default:
            break;
    }
}

// From the boot to the lesson's first frame: the menus, the lesson swapped for the stand-in, then the
// kite school's road into it. Why it stopped short, or empty.
std::string EnterLesson(const Demonstration& d, eng::Harness& h) {
    if (!h.Booted()) return "the main scene did not boot";
    // The waits are counted in frames, so a boot that hangs ends with a reason and not in an
    // endless loop.
    if (!h.StepUntil([&] { return StateOf(h) == GameState::OutGameMenus; }, 1200))
        return "the menus never opened";
    h.Step();

    TutorialManager* host = h.FindObjectOfType<TutorialManager>();
    UIManager_OutGame* menus = h.FindObjectOfType<UIManager_OutGame>();
    if (!host || !menus) return "no tutorial host or menus in the main scene";
    const auto index = static_cast<size_t>(d.lesson);
    // The lesson's enum value is its index in the list. A list of 3 with a lesson of value 5 grows
    // to 6, since writing past the end would be undefined.
    if (host->pTutorials.size() <= index) host->pTutorials.resize(index + 1);
    host->pTutorials[index] = cStandInTemplate;
    menus->KiteSchoolRequested();
    h.Step();
    menus->HandleTutorialRequested(d.lesson);
    const Panel_Loading* loading = h.FindObjectOfType<Panel_Loading>();
    // The null test must come first, because the wait reads through loading on every frame.
    if (!loading || !h.StepUntil([&] { return loading->PlayButtonShowing(); }, 900))
        return "the lesson never finished loading";
    if (!h.PressElement("LoadingPlayButton")) return "no play button on the loading screen";
    h.Step(3);
    h.TapScreenPoint({640.0f, 300.0f});  // the fly-ins skipped
    if (!h.StepUntil([&] { return StateOf(h) == GameState::InGame; }, 400)) return "the fly-ins did not end";
    return {};
}

// A line of the ride for the trace.
void TraceFrame(std::FILE* trace, const ReplayFrameData& f, eng::Harness& h, int crashes) {
    // The rider, kite and bar come from the stored frame, while the game state, the action and the
    // up flag are read from the scene at the time of the call. The kite is printed relative to the
    // rider, so its figures do not drift as the ride moves along.
    std::fprintf(trace,
                 "%6.2f s  state %d/%d  rider %s  kite %s  bar %5.1f  edge %5.2f  in water %d  up %d "
                 " crashes %d\n",
                 static_cast<double>(f.GameTime()), static_cast<int>(StateOf(h)),
                 static_cast<int>(ScenePlayer::Action(h)), Where(f.CharacterData().Position()).c_str(),
                 Where(f.KiteData().Position() - f.CharacterData().Position()).c_str(),
                 static_cast<double>(f.InputData().BarAngle()),
                 static_cast<double>(f.InputData().BoardEdgeForce()), f.CharacterData().RiderInWater(),
                 ScenePlayer::Up(h), crashes);
}

// The demonstration ridden from the start locator, each stored frame captured from the scene's
// public state before the frame is played; oldest first. `crashes` counts on while it rides.
std::vector<std::unique_ptr<ReplayFrameData>> RideDemonstration(const Demonstration& d, eng::Vector3 start,
                                                                ScenePlayer& player, eng::Harness& h,
                                                                const int& crashes, std::FILE* trace) {
    // Neither pointer is tested here: Record has already given up on a scene that lacks one of
    // them.
    KiteSurfManager* kite = h.FindObjectOfType<KiteSurfManager>();
    GameControlsManager* controls = h.FindObjectOfType<GameControlsManager>();
    ReplayData ring;
    AirGrab grab;
    const int frames = FrameCount(d);
    std::vector<std::unique_ptr<ReplayFrameData>> oldestFirst;
    oldestFirst.reserve(static_cast<size_t>(frames));
    // i counts played frames, not stored ones. With a stride of 2, 100 stored frames take 200
    // played ones and are captured at 0, 2 and so on up to 198.
    for (int i = 0; i < frames * d.stride; ++i) {
        if (i % d.stride == 0) {
            // The capture comes before Act and Step, so the first stored frame shows the session
            // before the script has touched it.
            kite->PopulateReplayData(ring.CharacterDataFrameReference(), ring.KiteDataFrameReference(),
                                     ring.AnimDataFrameReference());
            InputData_Replay& input = ring.InputDataFrameReference();
            input.SetBoardEdgeForce(controls->GameControllerData().BoardEdgeForce());
            input.SetBarAngle(controls->GameControllerData().BarAngle());
            // The time is worked out from the index and not summed, so rounding does not build up
            // over a long ride. With a stride of 2 the stored times lie two frame times apart.
            ring.SaveFrame(cFirstFrameTime + static_cast<float>(i) * cFrameTime);
            // Kept apart from the ring, which holds only the last 35 s.
            oldestFirst.push_back(
                std::make_unique<ReplayFrameData>(ring.FrameAt(ring.CurrentSaveFrame() - 1)));
        }
        // The script's time starts at zero, without the cFirstFrameTime that the stored frames
        // carry.
        Act(d, static_cast<float>(i) * cFrameTime, start, player, grab, h);
        // A line every 30 played frames. Frame 0 is captured first, so oldestFirst is not empty
        // when back() is called.
        if (trace && i % 30 == 0) TraceFrame(trace, *oldestFirst.back(), h, crashes);
        h.Step();
    }
    return oldestFirst;
}

// The parts and presses as the lessons are authored.
std::vector<Demonstration> Rows() {
    using B = TrickSelectionButton;
    // These lessons are made only for the times their fields start with; none of them is run.
    const Tutorial_ChangingDirection changing;
    const Tutorial_CarvingTurns carving;
    const Tutorial_FirstJumps first;
    const Tutorial_AdvancedJumping advanced;
    const Tutorial_Grabs grabs;
    // Rows without field names depend on the order lesson, path, parts, handOver. Entry p of shows
    // belongs to part p, so an empty {} keeps the place of a part with no buttons, and adding or
    // removing a part means doing the same in shows.
    return {
        {TutorialType::KiteControl, "TutorialReplays/KiteControl/ControlBar", {13.0f}, HandOver::LetGo},
        {TutorialType::BodyDragging,
         "TutorialReplays/BodyDrag/BodyDrag",
         {13.0f, 5.0f},
         HandOver::BeachAhead},
        {TutorialType::BoardStarts,
         "TutorialReplays/BoardStarts/BoardStarts",
         {6.0f, 4.0f, 4.5f, 15.0f},
         HandOver::BetweenLines},
        {.lesson = TutorialType::BoardControl,
         .path = "TutorialReplays/BoardControl/BoardControl",
         .parts = {cBoardControlDemonstrationTime},
         .handOver = HandOver::AfloatToTheRight,
         .showsBothHeadings = true},
        {.lesson = TutorialType::ChangeDirection,
         .path = "TutorialReplays/ChangingDirection/ChangingDirection",
         .parts = {changing.pInstructionRightCutsceneTime, changing.pInstructionLeftCutsceneTime},
         .handOver = HandOver::Afloat,
         .stride = 2},
        {.lesson = TutorialType::CarvingTurns,
         .path = "TutorialReplays/CarvingTurns/CarvingTurns",
         .parts = {carving.pInstructionIntroCutsceneTime, carving.pInstructionHeelToToeCutsceneTime,
                   carving.pInstructionToesideCutsceneTime, carving.pInstructionToeToHeelCutsceneTime},
         .handOver = HandOver::ShortOfGates},
        // The straight jump's button held while loading in the load-and-pop and send-the-kite parts.
        {.lesson = TutorialType::FirstJumps,
         .path = "TutorialReplays/FirstJumps/FirstJumps",
         .parts = {first.pInstructionIntroCutsceneTime, first.pInstructionLoadPopCutsceneTime,
                   first.pInstructionSendKiteCutsceneTime, first.pInstructionInAirCutsceneTime},
         .handOver = HandOver::Landed,
         .shows = {{}, {.loadButton = B::BottomLeft}, {.loadButton = B::BottomLeft}, {}}},
        // The intro's centre press is due past its end; two in the straight-jump part take the heel
        // sets round to the first again, whose right-hand trick is held, then its left-hand one.
        {.lesson = TutorialType::AdvancedJumping,
         .path = "TutorialReplays/AdvancedJumping/AdvancedJumping",
         .parts = {advanced.pInstructionIntroCutsceneTime, advanced.pInstructionStraightJumpCutsceneTime,
                   advanced.pInstructionNoCycleCutsceneTime, advanced.pInstructionNoJumpsCutsceneTime},
         .handOver = HandOver::Riding,
         .shows = {{.presses = {{B::Centre, advanced.pInstructionIntroCycleButtonPressTime,
                                 advanced.pCycleButtonReleaseAfterTime}}},
                   {.loadButton = B::MiddleRight,
                    .presses = {{B::Centre, advanced.pInstructionStraightJumpCycleButtonPressTime1,
                                 advanced.pCycleButtonReleaseAfterTime},
                                {B::Centre, advanced.pInstructionStraightJumpCycleButtonPressTime2,
                                 advanced.pCycleButtonReleaseAfterTime}}},
                   {.loadButton = B::MiddleLeft},
                   {}}},
        // A straight jump; a centre press and a grab button held in the air, then the left-hand
        // button while loading; a centre press and the left-hand button again.
        {.lesson = TutorialType::Grabs,
         .path = "TutorialReplays/Grabs/TutorialGrabs",
         .parts = {grabs.pInstructionIntroCutsceneTime, grabs.pInstructionButtonsCutsceneTime,
                   grabs.pInstructionNoGrabsCutsceneTime},
         .handOver = HandOver::Grabbed,
         .shows = {{.loadButton = B::BottomLeft},
                   {.loadButton = B::MiddleLeft,
                    .presses = {{B::Centre, grabs.pInstructionGrabsCycleButtonPressTime,
                                 grabs.pCycleButtonReleaseAfterTime},
                                {B::MiddleRight, grabs.pInstructionGrabButtonPressTime,
                                 grabs.pInstructionGrabButtonHoldTime}}},
                   {.loadButton = B::MiddleLeft,
                    .presses = {{B::Centre, grabs.pInstructionNoGrabsCycleButtonPressTime,
                                 grabs.pCycleButtonReleaseAfterTime}}}}},
    };
}

}  // namespace

const std::vector<Demonstration>& Demonstrations() {
    // Built on the first call and constant after it, so the pointers FindDemonstration returns
    // stay good until the process ends.
    static const std::vector<Demonstration> cDemonstrations = Rows();
    return cDemonstrations;
}

// The path must match a row exactly, without the content root or the .bytes ending. An unknown
// path gives null, which the caller has to test.
const Demonstration* FindDemonstration(std::string_view path) {
    for (const Demonstration& d : Demonstrations())
        if (d.path == path) return &d;
    return nullptr;
}

int FrameCount(const Demonstration& demonstration) {
    // The sum starts from 0.0f because accumulate keeps the type of its start value, and an int
    // would drop the fractions of parts such as 4.5 s.
    const float seconds =
        std::accumulate(demonstration.parts.begin(), demonstration.parts.end(), 0.0f) + cTailTime;
    // Counts stored frames: 20 s in all at 0.02 s a frame would give 1000 with a stride of 1 and
    // 500 with a stride of 2. It rounds because a float quotient can fall just below the whole
    // number, where a plain cast would lose a frame.
    return static_cast<int>(std::lround(seconds / (cFrameTime * static_cast<float>(demonstration.stride))));
}

std::string ContentFile(std::string_view contentRoot, std::string_view path) {
    // A root of "content" and a path of "a/b" give "content/a/b.bytes". The slash is added
    // whatever the root ends with.
    return std::string(contentRoot) + "/" + std::string(path) + ".bytes";
}

Recorded Record(const Demonstration& d, std::FILE* trace) {
    Recorded out;
    // The reset and the registrations come before the harness is made, so that the game boots on
    // fresh statics and with its templates in place.
    ResetForFreshGame();
    RegisterTemplates();
    RegisterStandIn();
    eng::HarnessOptions options;
    options.buildList = {cSplashScene, cMainScene};
    // Index 1 of the build list is cMainScene, so the boot does not pass through the splash scene.
    options.firstScene = 1;
    options.frameTime = cFrameTime;
    eng::Harness h(options);
    // Moves out away, so a call is good only as the return value. A failed result carries the
    // row's path and the reason, and no recording.
    auto fail = [&](const std::string& why) {
        out.failure = d.path + ": " + why;
        out.recording.reset();
        return std::move(out);
    };
    if (std::string why = EnterLesson(d, h); !why.empty()) return fail(why);

    KiteSurfManager* kite = h.FindObjectOfType<KiteSurfManager>();
    GameControlsManager* controls = h.FindObjectOfType<GameControlsManager>();
    TerrainManager* terrain = h.FindObjectOfType<TerrainManager>();
    if (!kite || !controls || !terrain) return fail("no session in the scene");
    out.start = terrain->GetKitesurferStartPosition(*Pallix::instance()->GameSettings());

    int crashes = 0;
    // The event is static and outlives this call, while the handler holds references to locals.
    // The address of crashes is the key that Remove is given below, before they go out of scope.
    KiteManager::KiteCollidedWithTerrain.Add(&crashes, [&crashes, trace](const std::string& tag) {
        ++crashes;
        if (trace) std::fprintf(trace, "the kite hit %s\n", tag.c_str());
    });
    ScenePlayer player;
    player.jumpEvery = 0.0f;
    std::vector<std::unique_ptr<ReplayFrameData>> oldestFirst =
        RideDemonstration(d, out.start, player, h, crashes, trace);
    // Taken before the let-go, so that the ride's crashes can be told from those after it.
    out.kiteCrashes = crashes;
    const int frames = FrameCount(d);
    // The lesson's let-go from where the demonstration ends: the bar neutral for its seconds.
    if (d.handOver == HandOver::LetGo) {
        player.TiltFor(h, 0.0f);
        // These frames are played but not captured, so the recording still ends with the
        // demonstration.
        h.StepSeconds(cLetGoTime);
        if (trace)
            std::fprintf(trace, "let go for %.1f s: kite %s\n", static_cast<double>(cLetGoTime),
                         Where(kite->GetKiteData().Position() - kite->RiderTransform().Position()).c_str());
    }
    KiteManager::KiteCollidedWithTerrain.Remove(&crashes);
    // With 1 crash in the ride and 3 by now, this is 2. For the other kinds of hand-over nothing
    // is played in between, so it is 0.
    out.letGoCrashes = crashes - out.kiteCrashes;

    // Newest first, as the lessons load it.
    std::vector<std::unique_ptr<ReplayFrameData>> newestFirst(std::make_move_iterator(oldestFirst.rbegin()),
                                                              std::make_move_iterator(oldestFirst.rend()));
    // The end time is read here because the next line moves the frames away. With no frames it
    // equals the start time.
    const float end = newestFirst.empty() ? cFirstFrameTime : newestFirst.front()->GameTime();
    out.recording = std::make_unique<ReplayData>(std::move(newestFirst), frames, cFirstFrameTime, end);
    return out;
}

bool RecordingBytes(const ReplayData& recording, std::vector<std::uint8_t>& out) {
    return ReplayFileFormat::WriteRecordingFile(recording, out);
}

}  // namespace ridebot
