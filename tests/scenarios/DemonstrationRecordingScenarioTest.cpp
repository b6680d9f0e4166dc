// The lessons' canned demonstrations: ridden again by the recorder on the real game, each must match
// the committed recording frame by frame and hold to its lesson's table; and the recorder must ride
// a demonstration alike in a fresh game and after others in one process.
#include <gtest/gtest.h>

#include <memory>
#include <ostream>
#include <string>
#include <vector>

#include "engine/resources/Resources.h"
#include "game/Controls/Panel_TrickSelection.h"
#include "game/Replay/ReplayData.h"
#include "game/Replay/ReplayFileFormat.h"
#include "game/Replay/ReplaySaveLoad.h"
#include "tools/ridebot/LessonRecorder.h"

namespace ridebot {
// A case is named by its recording in failure messages.
void PrintTo(const Demonstration& d, std::ostream* out) {
    *out << d.path;
}
}  // namespace ridebot

namespace {

// After a change to the riding, the recorder or a lesson's start locator on purpose, rewrite the
// recordings and commit them with the change:
constexpr const char* cRewrite = "build-release/app/lessonrecorder/lessonrecorder";

// The committed recording as stored (newest first), or null.
std::unique_ptr<ReplayData> Committed(const ridebot::Demonstration& d) {
    const auto bytes = eng::Resources::LoadBinary(d.path);
    return bytes ? ReplayFileFormat::ReadRecordingFile(*bytes) : nullptr;
}

// Where a recording's first frame stands, for a check that is not about the start.
eng::Vector3 StartOf(const ReplayData& recording) {
    return recording.FrameAt(recording.FrameCount() - 1).CharacterData().Position();
}

std::string Name(const ::testing::TestParamInfo<ridebot::Demonstration>& info) {
    const std::string& path = info.param.path;
    return path.substr(path.rfind('/') + 1);
}

class Demonstration : public ::testing::TestWithParam<ridebot::Demonstration> {};

TEST_P(Demonstration, RiddenAgainMatchesTheCommittedRecordingAndItsLessonsTable) {
    const ridebot::Demonstration& d = GetParam();
    const ridebot::Recorded ridden = ridebot::Record(d);
    ASSERT_TRUE(ridden.recording) << ridden.failure;
    EXPECT_EQ(ridden.kiteCrashes, 0) << d.path << ": the kite hit the ground or the sea";
    EXPECT_EQ(ridden.letGoCrashes, 0) << d.path << ": the kite fell once the bar was let go";
    EXPECT_EQ(ridebot::CheckAgainstTable(d, *ridden.recording, ridden.start), "");

    const std::unique_ptr<ReplayData> committed = Committed(d);
    ASSERT_TRUE(committed) << d.path << " is missing or unreadable; write it with " << cRewrite;
    EXPECT_EQ(ridebot::CheckAgainstTable(d, *committed, ridden.start), "") << "rewrite it with " << cRewrite;
    const std::string difference = ridebot::FirstDifference(*ridden.recording, *committed);
    EXPECT_EQ(difference, "") << d.path
                              << " no longer matches the ride; if the change is meant, rewrite it with "
                              << cRewrite << " and commit it";

    // The lesson's own loader gives it oldest first, from the first frame's time.
    const std::unique_ptr<ReplayData> loaded = ReplaySaveLoad::LoadDataFromResources(d.path);
    ASSERT_TRUE(loaded);
    ASSERT_EQ(loaded->CurrentSaveFrame(), ridebot::FrameCount(d));
    bool last = false;
    EXPECT_FLOAT_EQ(loaded->GetFrameForTime(0.0f, last)->GameTime(), ridebot::cFirstFrameTime);
    EXPECT_EQ(loaded->GetFrameLast()->GameTime(), committed->FrameAt(0).GameTime());
    EXPECT_TRUE(loaded->GetFrameLast()->CharacterData().JumpData().DataValid());
}

INSTANTIATE_TEST_SUITE_P(EachLesson, Demonstration, ::testing::ValuesIn(ridebot::Demonstrations()), Name);

// Each lesson rides in a fresh game: the same demonstration again, and after the others in one
// process, frame for frame.
TEST(DemonstrationRecorder, RidesAlikeTwiceInOneProcessAndAfterOtherLessons) {
    const ridebot::Demonstration& first = ridebot::Demonstrations().front();
    const ridebot::Recorded once = ridebot::Record(first);
    ASSERT_TRUE(once.recording) << once.failure;
    for (const ridebot::Demonstration& d : ridebot::Demonstrations()) {
        if (&d == &first) continue;
        ASSERT_TRUE(ridebot::Record(d).recording) << d.path;
    }
    const ridebot::Recorded again = ridebot::Record(first);
    ASSERT_TRUE(again.recording) << again.failure;
    EXPECT_EQ(ridebot::FirstDifference(*once.recording, *again.recording), "");
}

// The check itself finds a changed frame and a wrong length, and names where.
TEST(DemonstrationRecorder, NamesTheFirstDifferingFrameAndAWrongTable) {
    const ridebot::Demonstration& d = ridebot::Demonstrations().front();
    const std::unique_ptr<ReplayData> a = Committed(d);
    ASSERT_TRUE(a);
    const int n = a->FrameCount();
    std::vector<std::unique_ptr<ReplayFrameData>> frames;
    for (int i = 0; i < n; ++i) frames.push_back(std::make_unique<ReplayFrameData>(a->FrameAt(i)));
    // Stored newest first: frame 100 from the start is list position n - 101.
    InputData_Replay& input = frames[static_cast<size_t>(n - 101)]->InputData();
    input.SetBarAngle(input.BarAngle() + 5.0f);
    const ReplayData b(std::move(frames), n, a->StartGameTime(), a->EndGameTime());
    const std::string difference = ridebot::FirstDifference(*a, b);
    EXPECT_EQ(difference.rfind("frame 100 ", 0), 0u) << difference;
    EXPECT_NE(difference.find("input"), std::string::npos) << difference;

    ridebot::Demonstration longer = d;
    longer.parts.back() += 1.0f;
    EXPECT_NE(ridebot::CheckAgainstTable(longer, *a, {}).find("the table asks for"), std::string::npos);
}

// What the lesson shows on the fan and the recording lacks is named: the advanced-jumping recording
// against tables that ask for another button, a press it never saw, a press after its load began, a
// pop bar where it does not load and none where it does, or a grab; the grabs recording against a
// table whose held grab button gives another grab than the rider's; and the first jumps' recording
// with one load's pop score taken away.
TEST(DemonstrationRecorder, NamesWhatItsLessonShowsOnTheFanAndTheRecordingLacks) {
    using B = TrickSelectionButton;
    const ridebot::Demonstration* d =
        ridebot::FindDemonstration("TutorialReplays/AdvancedJumping/AdvancedJumping");
    ASSERT_NE(d, nullptr);
    ASSERT_EQ(d->shows.size(), 4u);
    const std::unique_ptr<ReplayData> committed = Committed(*d);
    ASSERT_TRUE(committed);
    ASSERT_EQ(ridebot::CheckAgainstTable(*d, *committed, StartOf(*committed)), "");
    const ridebot::Demonstration* grabs = ridebot::FindDemonstration("TutorialReplays/Grabs/TutorialGrabs");
    ASSERT_NE(grabs, nullptr);
    ASSERT_EQ(grabs->shows.size(), 3u);
    const std::unique_ptr<ReplayData> grabbed = Committed(*grabs);
    ASSERT_TRUE(grabbed);
    ASSERT_EQ(ridebot::CheckAgainstTable(*grabs, *grabbed, StartOf(*grabbed)), "");
    struct Case {
        const char* what;
        size_t part;
        ridebot::PartShows shows;
        const char* named;
        bool onGrabs = false;  // against the grabs recording, else the advanced jumping's
    };
    const Case cases[] = {
        {"the left-hand button held for the first rotation",
         1,
         {.loadButton = B::MiddleLeft, .presses = d->shows[1].presses},
         "left-hand button held in set 0, BACK_180; the rider flies BACK_360"},
        {"a centre press before the last rotation",
         2,
         {.loadButton = B::MiddleLeft, .presses = {{B::Centre, 1.0f, 0.25f}}},
         "set 1, FRONT_360; the rider flies BACK_180"},
        {"a press after the load began",
         1,
         {.loadButton = B::MiddleRight, .presses = {{B::Centre, 2.4f, 0.25f}}},
         "before the lesson's centre press at 7.4 s is released"},
        {"the pop bar where nothing loads",
         3,
         {.loadButton = B::MiddleLeft},
         "pop bar in part 3; no load begins"},
        {"no pop bar where the rider loads", 2, {}, "in part 2, where the lesson shows no pop bar"},
        {"a grab button held in the air",
         2,
         {.loadButton = B::MiddleLeft, .presses = {{B::MiddleLeft, 0.0f, 0.5f}}},
         "left-hand grab button (BACK_INDY) from 10 to 10.5 s; the rider holds no grab in the air"},
        {"the left-hand grab button held where the rider takes the right-hand one's",
         1,
         {.loadButton = B::MiddleLeft, .presses = {{B::Centre, 0.5f, 0.15f}, {B::MiddleLeft, 0.5f, 0.5f}}},
         "left-hand grab button (BACK_NUCLEAR) from 8.65 to 9.15 s; the rider holds FRONT_SEATBELT",
         true},
    };
    for (const Case& c : cases) {
        ridebot::Demonstration asked = c.onGrabs ? *grabs : *d;
        asked.shows[c.part] = c.shows;
        const ReplayData& recording = c.onGrabs ? *grabbed : *committed;
        const std::string why = ridebot::CheckAgainstTable(asked, recording, StartOf(recording));
        EXPECT_NE(why.find(c.named), std::string::npos) << c.what << ": " << why;
    }

    // The first jumps' first load without its pop score: no pop bar would show.
    const ridebot::Demonstration* jumps = ridebot::FindDemonstration("TutorialReplays/FirstJumps/FirstJumps");
    ASSERT_NE(jumps, nullptr);
    const std::unique_ptr<ReplayData> first = Committed(*jumps);
    ASSERT_TRUE(first);
    const int n = first->FrameCount();
    std::vector<std::unique_ptr<ReplayFrameData>> frames;
    for (int i = 0; i < n; ++i) {
        frames.push_back(std::make_unique<ReplayFrameData>(first->FrameAt(i)));
        CharacterData_Replay& rider = frames.back()->CharacterData();
        if (frames.back()->GameTime() - ridebot::cFirstFrameTime < jumps->parts[0] + jumps->parts[1])
            rider.UpdateCharacterData_Replay(
                rider.Position(), rider.Rotation(), rider.CharacterState(), rider.BoardVelocity(),
                rider.BoardSpeed(), rider.BoardSpeedNormalised(), rider.BoardCarveSpeedNormalised(),
                rider.BoardLeanAngle(), rider.AbsorbtionPerc(), rider.RiderInWater(), rider.TricksAvailable(),
                0.0f, &rider.JumpData());
    }
    const ReplayData flat(std::move(frames), n, first->StartGameTime(), first->EndGameTime());
    const std::string why = ridebot::CheckAgainstTable(*jumps, flat, StartOf(flat));
    EXPECT_NE(why.find("the rider flies JUMP from a pop score of 0"), std::string::npos) << why;
}

// Board control's demonstration shows both headings ridden with the edge: as committed it passes;
// the same ride with the edging taken away, or a rider who never rode (every frame in the water),
// is named.
TEST(DemonstrationRecorder, BoardControlRidesBothHeadingsWithTheEdge) {
    const ridebot::Demonstration* d = ridebot::FindDemonstration("TutorialReplays/BoardControl/BoardControl");
    ASSERT_NE(d, nullptr);
    ASSERT_TRUE(d->showsBothHeadings);
    const std::unique_ptr<ReplayData> committed = Committed(*d);
    ASSERT_TRUE(committed);
    ASSERT_EQ(ridebot::CheckAgainstTable(*d, *committed, StartOf(*committed)), "");
    for (const bool sitting : {false, true}) {
        SCOPED_TRACE(sitting ? "sitting in the water" : "no edge");
        const int n = committed->FrameCount();
        std::vector<std::unique_ptr<ReplayFrameData>> frames;
        for (int i = 0; i < n; ++i) {
            frames.push_back(std::make_unique<ReplayFrameData>(committed->FrameAt(i)));
            if (!sitting) {
                frames.back()->InputData().SetBoardEdgeForce(0.0f);
                continue;
            }
            CharacterData_Replay& rider = frames.back()->CharacterData();
            rider.UpdateCharacterData_Replay(
                rider.Position(), rider.Rotation(), rider.CharacterState(), rider.BoardVelocity(),
                rider.BoardSpeed(), rider.BoardSpeedNormalised(), rider.BoardCarveSpeedNormalised(),
                rider.BoardLeanAngle(), rider.AbsorbtionPerc(), true, rider.TricksAvailable(),
                rider.PopScoreDuringLoad(), &rider.JumpData());
        }
        const ReplayData changed(std::move(frames), n, committed->StartGameTime(), committed->EndGameTime());
        const std::string why = ridebot::CheckAgainstTable(*d, changed, StartOf(changed));
        EXPECT_NE(why.find(sitting ? "rides 0 s downwind and 0 s upwind on the board, edged from 0 to 0"
                                   : "edged from 0 to 0"),
                  std::string::npos)
            << why;
    }
}

// The board starts' hand-over: its last frame moved past a line, beside the lines' length downwind, or
// with the kite at the water, is named; as committed it passes.
TEST(DemonstrationRecorder, BoardStartsHandOverIsBetweenTheLinesUnderAFlyingKite) {
    const ridebot::Demonstration* d = ridebot::FindDemonstration("TutorialReplays/BoardStarts/BoardStarts");
    ASSERT_NE(d, nullptr);
    const std::unique_ptr<ReplayData> committed = Committed(*d);
    ASSERT_TRUE(committed);
    const int n = committed->FrameCount();
    const eng::Vector3 start = committed->FrameAt(n - 1).CharacterData().Position();
    struct Case {
        const char* what;
        eng::Vector3 riderShift;  // m the last frame's rider (and kite) moves
        float kiteDrop;           // m the last frame's kite sinks
        bool passes;
    };
    const Case cases[] = {
        {"as ridden", {}, 0.0f, true},
        {"on the right line",
         {39.0f - (committed->FrameAt(0).CharacterData().Position().x - start.x), 0.0f, 0.0f},
         0.0f,
         false},
        {"downwind of the lines' ends", {0.0f, 0.0f, 21.0f}, 0.0f, false},
        {"kite at the water", {}, committed->FrameAt(0).KiteData().Position().y, false},
    };
    for (const Case& c : cases) {
        std::vector<std::unique_ptr<ReplayFrameData>> frames;
        for (int i = 0; i < n; ++i)
            frames.push_back(std::make_unique<ReplayFrameData>(committed->FrameAt(i)));
        CharacterData_Replay& rider = frames.front()->CharacterData();
        rider.UpdateCharacterData_Replay(
            rider.Position() + c.riderShift, rider.Rotation(), rider.CharacterState(), rider.BoardVelocity(),
            rider.BoardSpeed(), rider.BoardSpeedNormalised(), rider.BoardCarveSpeedNormalised(),
            rider.BoardLeanAngle(), rider.AbsorbtionPerc(), rider.RiderInWater(), rider.TricksAvailable(),
            rider.PopScoreDuringLoad(), &rider.JumpData());
        frames.front()->KiteData().mPosition += c.riderShift - eng::Vector3(0.0f, c.kiteDrop, 0.0f);
        const ReplayData moved(std::move(frames), n, committed->StartGameTime(), committed->EndGameTime());
        const std::string why = ridebot::CheckAgainstTable(*d, moved, start);
        if (c.passes)
            EXPECT_EQ(why, "") << c.what;
        else
            EXPECT_NE(why.find("not on the water between the lines"), std::string::npos)
                << c.what << ": " << why;
    }
}

}  // namespace

// The grabs' hand-over: every flight has a hand leave the bar and reach the board with a grab held.
// As committed it passes; with the grab or the hand's move taken out of the last flight it is named,
// and so is the first frame that changed.
TEST(DemonstrationRecorder, GrabsHandOverHasAHandOnTheBoardInEveryFlight) {
    const ridebot::Demonstration* d = ridebot::FindDemonstration("TutorialReplays/Grabs/TutorialGrabs");
    ASSERT_NE(d, nullptr);
    const std::unique_ptr<ReplayData> committed = Committed(*d);
    ASSERT_TRUE(committed);
    const int n = committed->FrameCount();
    const eng::Vector3 start = committed->FrameAt(n - 1).CharacterData().Position();
    // Stored newest first: the last flight's frames are the first in air from position 0 on.
    int lastFlightEnd = 0;
    while (lastFlightEnd < n &&
           committed->FrameAt(lastFlightEnd).CharacterData().CharacterState() != CharacterState::InAir)
        ++lastFlightEnd;
    ASSERT_LT(lastFlightEnd, n) << "no flight";
    enum class Change { None, NoGrab, HandStays };
    const struct Case {
        const char* what;
        Change change;
        bool passes;
    } cases[] = {{"as ridden", Change::None, true},
                 {"the grab taken out", Change::NoGrab, false},
                 {"the hands kept on the bar", Change::HandStays, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        std::vector<std::unique_ptr<ReplayFrameData>> frames;
        for (int i = 0; i < n; ++i)
            frames.push_back(std::make_unique<ReplayFrameData>(committed->FrameAt(i)));
        for (int i = lastFlightEnd;
             i < n &&
             frames[static_cast<size_t>(i)]->CharacterData().CharacterState() == CharacterState::InAir;
             ++i) {
            AnimData_Replay& a = frames[static_cast<size_t>(i)]->AnimData();
            const int grab = c.change == Change::NoGrab ? 0 : a.GrabID();
            const float left = c.change == Change::HandStays ? 1.0f : a.LeftHandWeight();
            const float right = c.change == Change::HandStays ? 1.0f : a.RightHandWeight();
            a.UpdateAnimData_Replay(a.LookAtPosition(), a.LookAtWeight(), a.KiteAngle(), grab,
                                    a.HandednessPerc(), a.ControlBarOffset(), a.LeftHandRotation(),
                                    a.LeftHandPosition(), left, a.RightHandRotation(), a.RightHandPosition(),
                                    right);
        }
        const ReplayData changed(std::move(frames), n, committed->StartGameTime(), committed->EndGameTime());
        const std::string why = ridebot::CheckAgainstTable(*d, changed, start);
        EXPECT_EQ(why.empty(), c.passes) << why;
        const std::string difference = ridebot::FirstDifference(*committed, changed);
        EXPECT_EQ(difference.find("grab or hands") != std::string::npos, !c.passes) << difference;
    }
}
