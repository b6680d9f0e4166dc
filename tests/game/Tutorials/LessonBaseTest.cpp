// The lesson base: presses of show-me and skip held off for half a second, the demonstration's play,
// pause, resume and stop as toggles of the replay manager, the pop bar of a demonstrated load, and a
// lesson whose recording is missing going on without one.
#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Log.h"
#include "engine/resources/Resources.h"
#include "game/Core/CoreTestSupport.h"
#include "game/Replay/ReplayData.h"
#include "game/Replay/ReplayFileFormat.h"
#include "game/Replay/ReplayManager.h"
#include "game/Tutorials/VZLTutorial.h"
#include "game/Types/ReplayFrameData.h"
#include "tests/support/TempTree.h"

namespace {

constexpr const char* cRecording = "TutorialReplays/BodyDrag/BodyDrag";
// Pop score of each frame, oldest first: a load from the second frame, over at the fifth, another
// from the seventh.
const std::vector<float> cPopScores = {0.0f, 0.2f, 0.5f, 0.5f, 0.0f, 0.0f, 0.3f, 0.0f};

// A lesson with no states of its own: the base services and the latches as its states see them.
class BareLesson : public VZLTutorial {
public:
    void Frame(float seconds) { RunBaseServices(seconds); }
    void ConsumeLatches() {
        mShowMeButtonPressed = false;
        mSkipButtonPressed = false;
    }
    void SetRestarting(bool restarting) { mRestartingTutorial = restarting; }
};

class LessonBaseTest : public coretest::CoreFixture {
protected:
    void SetUp() override {
        CoreFixture::SetUp();
        std::vector<std::unique_ptr<ReplayFrameData>> frames;
        // Canned recordings are stored newest first.
        for (size_t i = cPopScores.size(); i-- > 0;) {
            frames.push_back(std::make_unique<ReplayFrameData>());
            frames.back()->SetGameTime(0.25f + 0.02f * static_cast<float>(i));
            frames.back()->CharacterData().UpdateCharacterData_Replay(
                {}, eng::Quaternion::Identity(), CharacterState::BodyDragging, {}, 0.0f, 0.0f, 0.0f, 0.0f,
                0.0f, true, TrickSelectionType::None, cPopScores[i], nullptr);
        }
        const int count = static_cast<int>(cPopScores.size());
        const ReplayData canned(std::move(frames), count, 0.25f,
                                0.25f + 0.02f * static_cast<float>(count - 1));
        std::vector<std::uint8_t> bytes;
        ASSERT_TRUE(ReplayFileFormat::WriteRecordingFile(canned, bytes));
        content.Write(std::string(cRecording) + ".bytes",
                      std::string_view(reinterpret_cast<const char*>(bytes.data()), bytes.size()));
        Profile();
        eng::GameObject* obj = mScene->CreateObject("Lesson");
        replay = obj->AddComponent<ReplayManager>();
        lesson = obj->AddComponent<BareLesson>();
        lesson->pTutorialType = TutorialType::BodyDragging;
        lesson->Initialise({}, nullptr, nullptr, nullptr, replay, nullptr, nullptr);
        eng::Resources::SetContentRoot(content.Path());
        lesson->InitialiseReplay(cRecording);
        eng::Resources::SetContentRoot("");
        VZLTutorial::TutorialReplayShowPopBar.Add(this, &LessonBaseTest::OnShow);
        VZLTutorial::TutorialReplayHidePopBar.Add(this, &LessonBaseTest::OnHide);
    }
    void TearDown() override {
        VZLTutorial::TutorialReplayShowPopBar.Remove(this, &LessonBaseTest::OnShow);
        VZLTutorial::TutorialReplayHidePopBar.Remove(this, &LessonBaseTest::OnHide);
        CoreFixture::TearDown();
    }
    void OnShow(float popScore, bool withinBoundary) {
        shown.push_back(popScore);
        EXPECT_TRUE(withinBoundary);
    }
    void OnHide() { ++hides; }

    test::TempTree content;
    ReplayManager* replay = nullptr;
    BareLesson* lesson = nullptr;
    std::vector<float> shown;
    int hides = 0;
};

TEST_F(LessonBaseTest, APressIsTakenOnlyHalfASecondAfterTheLessonStartsAndAfterTheLastOneTaken) {
    const struct Case {
        float firstAt;   // s after the lesson object was made
        float secondAt;  // s after the first
        bool firstTaken, secondTaken;
    } cases[] = {{0.4f, 0.2f, false, true}, {0.6f, 0.4f, true, false}, {0.6f, 0.6f, true, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.firstAt << " then " << c.secondAt);
        for (const bool skip : {false, true}) {  // each from a lesson just made
            auto* made = mScene->CreateObject("Fresh")->AddComponent<BareLesson>();
            auto press = [&] {
                if (skip)
                    made->SkipButtonPressed();
                else
                    made->ShowMeButtonPressed();
                return skip ? made->SkipLatched() : made->ShowMeLatched();
            };
            made->Frame(c.firstAt);
            EXPECT_EQ(press(), c.firstTaken);
            made->ConsumeLatches();  // the lesson has used the first
            made->Frame(c.secondAt);
            EXPECT_EQ(press(), c.secondTaken);
        }
    }
}

TEST_F(LessonBaseTest, ThePlayerOfTheDemonstrationTogglesOnceForEachChange) {
    ASSERT_TRUE(lesson->HasDemonstration());
    EXPECT_TRUE(lesson->TutorialIsPlayingReplay());
    EXPECT_EQ(replay->ReplayState(), ReplayStatus::Paused);  // rewound and held
    lesson->PlayReplay();
    EXPECT_EQ(replay->ReplayState(), ReplayStatus::Playing);
    lesson->PauseReplay();
    lesson->PauseReplay();  // already paused: no second toggle, which would play it again
    EXPECT_EQ(replay->ReplayState(), ReplayStatus::Paused);
    lesson->SetRestarting(true);
    lesson->UnpauseReplay();  // a restart holds it
    EXPECT_EQ(replay->ReplayState(), ReplayStatus::Paused);
    lesson->SetRestarting(false);
    lesson->UnpauseReplay();
    EXPECT_EQ(replay->ReplayState(), ReplayStatus::Playing);
    lesson->StopReplay();
    EXPECT_FALSE(lesson->TutorialIsPlayingReplay());
    EXPECT_TRUE(lesson->ForceNeutralBar());
    lesson->StopReplay();  // not playing: nothing
    EXPECT_EQ(replay->ReplayState(), ReplayStatus::Paused);
}

TEST_F(LessonBaseTest, ThePopBarShowsEachFrameOfALoadAndHidesOnceWhenItEnds) {
    lesson->PlayReplay();
    lesson->HidePopBar();  // not showing: no event
    std::vector<bool> showing;
    for (size_t i = 1; i < cPopScores.size(); ++i) {
        // No frame loop runs here to move the player's clock: each frame is sought.
        replay->SeekReplayToTime(0.02f * static_cast<float>(i));
        lesson->Frame(0.02f);
        showing.push_back(lesson->UpdateReplayPopBar());
    }
    // Frames 1 to 7 (frame 0 was shown by the rewind): a show per positive frame, the bar hidden at
    // the first zero after a load.
    EXPECT_EQ(shown, (std::vector<float>{0.2f, 0.5f, 0.5f, 0.3f}));
    EXPECT_EQ(hides, 2);
    EXPECT_EQ(showing, (std::vector<bool>{true, true, true, false, false, true, false}));
    // After the demonstration the bar is left as it is.
    lesson->StopReplay();
    lesson->UpdateReplayPopBar();
    EXPECT_EQ(hides, 2);
}

TEST_F(LessonBaseTest, AMissingRecordingLeavesTheLessonWithoutADemonstration) {
    eng::GameObject* obj = mScene->CreateObject("NoRecording");
    auto* manager = obj->AddComponent<ReplayManager>();
    auto* bare = obj->AddComponent<BareLesson>();
    bare->Initialise({}, nullptr, nullptr, nullptr, manager, nullptr, nullptr);
    eng::LogCapture log;
    bare->InitialiseReplay("TutorialReplays/KiteControl/ControlBar");
    EXPECT_EQ(log.Lines().size(), 1u);
    EXPECT_FALSE(bare->HasDemonstration());
    // Every demonstration operation is a no-op, and the frames go on.
    bare->ResetReplay();
    bare->PlayReplay();
    bare->PauseReplay();
    bare->UnpauseReplay();
    bare->SkipReplay();
    EXPECT_FALSE(bare->TutorialIsPlayingReplay());
    EXPECT_EQ(manager->ReplayState(), ReplayStatus::None);
    bare->Frame(0.6f);
    bare->ShowMeButtonPressed();
    EXPECT_TRUE(bare->ShowMeLatched());
}

}  // namespace
