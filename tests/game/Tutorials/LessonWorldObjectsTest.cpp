// The lesson's world objects: the wind-window dome placed over the rider start and faded to its
// see-through opacity, the kite tracers laid along the demonstrated kite path and aged away, a
// cutscene's camera path holding the follow camera, and the lesson's own boundaries.
#include <gtest/gtest.h>

#include "engine/math/Quaternion.h"
#include "engine/paths/CameraPath.h"
#include "engine/scene/Templates.h"
#include "game/Cameras/FollowCam.h"
#include "game/Terrain/TerrainBoundary.h"
#include "game/Tutorials/KiteTracer.h"
#include "game/Tutorials/VZLTutorial.h"
#include "game/Tutorials/WindWindowDome.h"
#include "tests/game/QVA/QVAMarkerScene.h"

namespace {

constexpr const char* cDome = "Tests/Lesson/Dome";
constexpr const char* cTracer = "Tests/Lesson/Tracer";
constexpr const char* cPath = "Tests/Lesson/Path";
constexpr const char* cBoundary = "Tests/Lesson/Boundary";

class WorldLesson : public VZLTutorial {
public:
    using VZLTutorial::AddKiteTracer;
    using VZLTutorial::InitialiseCutsceneCamera;
    using VZLTutorial::UpdateKiteTracers;
    void ShowTracers() { mShowKiteTracers = true; }
    eng::Vector3 TracerPosition(size_t i) const { return mKiteTracers[i]->GetTransform().Position(); }
};

class LessonWorldObjectsTest : public QVAMarkerScene {
protected:
    LessonWorldObjectsTest() {
        eng::Templates::Register(cDome, [this](eng::Scene& s, eng::Transform* parent) {
            eng::GameObject* dome = s.CreateObject("Dome", parent);
            eng::GameObject* shell = s.CreateObject("Shell", &dome->GetTransform());
            shellRenderer = AddMesh(shell);
            dome->AddComponent<WindWindowDome>();
            return dome;
        });
        eng::Templates::Register(cTracer, [](eng::Scene& s, eng::Transform* parent) {
            eng::GameObject* tracer = s.CreateObject("Tracer", parent);
            tracer->AddComponent<KiteTracer>();
            return tracer;
        });
        // Ten metres straight ahead in a second.
        eng::Templates::Register(cPath, [](eng::Scene& s, eng::Transform* parent) {
            eng::GameObject* path = s.CreateObject("Path", parent);
            auto* animator = path->AddComponent<eng::CameraPath>();
            animator->AddControlPoint({0.0f, 0.0f, 0.0f});
            animator->AddControlPoint({0.0f, 0.0f, 10.0f});
            animator->SetDuration(1.0f);
            return path;
        });
        eng::Templates::Register(cBoundary, [](eng::Scene& s, eng::Transform* parent) {
            return &TerrainBoundary::Create(s, parent)->GetGameObject();
        });
        lesson = Make("Lesson")->AddComponent<WorldLesson>();
        lesson->pWindWindowPrefab = cDome;
        lesson->pWindWindowOffset = {0.0f, 2.0f, 30.0f};
        lesson->pWindWindowScale = {2.0f, 2.0f, 2.0f};
        lesson->pKiteTracerPrefab = cTracer;
        lesson->Initialise(TutorialType::None, {10.0f, 0.0f, 5.0f}, nullptr, nullptr, nullptr, nullptr,
                           nullptr, nullptr);
    }
    ~LessonWorldObjectsTest() override {
        eng::Templates::Unregister(cDome);
        eng::Templates::Unregister(cTracer);
        eng::Templates::Unregister(cPath);
        eng::Templates::Unregister(cBoundary);
    }
    float DomeOpacity() const {
        return shellRenderer->GetMaterial()->GetFloat(WindWindowDome::cOpacityProperty);
    }

    WorldLesson* lesson = nullptr;
    eng::MeshRenderer* shellRenderer = nullptr;
};

TEST_F(LessonWorldObjectsTest, TheDomeStandsOffTheRiderStartAndFadesToItsOpacityOverASecond) {
    WindWindowDome* dome = lesson->WindowDome();
    ASSERT_NE(dome, nullptr);
    ExpectNear(dome->GetTransform().Position(), {10.0f, 2.0f, 35.0f}, 1e-5f, "start + offset");
    ExpectNear(dome->GetTransform().LocalScale(), {2.0f, 2.0f, 2.0f}, 1e-6f);
    Step(1);
    EXPECT_FLOAT_EQ(DomeOpacity(), 0.0f);  // hidden until a lesson fades it up

    dome->FadeUp();
    Step(30);
    EXPECT_NEAR(DomeOpacity(), 0.2125f, 1e-5f);  // half of 0.425 after 0.5 s
    Step(30);
    EXPECT_FLOAT_EQ(DomeOpacity(), 0.425f);
    EXPECT_FALSE(dome->IsFading());
    Step(10);
    EXPECT_FLOAT_EQ(DomeOpacity(), 0.425f);  // held there

    // A fade turned half-way goes back from where it stood, not from an end.
    dome->FadeDown();
    Step(15);
    dome->FadeUp();
    Step(15);
    EXPECT_FLOAT_EQ(DomeOpacity(), 0.425f);
    dome->FadeDown();
    Step(60);
    EXPECT_FLOAT_EQ(DomeOpacity(), 0.0f);

    lesson->Cleanup();
    Step(1);
    EXPECT_EQ(lesson->WindowDome(), nullptr);
    EXPECT_EQ(scene.Find("Dome"), nullptr);
}

TEST_F(LessonWorldObjectsTest, TracersFollowTheKiteOncePerIntervalAndAgeAway) {
    lesson->ShowTracers();
    const eng::Vector3 harness{0.0f, 0.0f, 0.0f}, kite{0.0f, 0.0f, 20.0f};
    // Kite turned 90 degrees about y: its forward is +x.
    const eng::Quaternion turned = eng::Quaternion::Euler({0.0f, 90.0f, 0.0f});
    for (int i = 0; i < 6; ++i) lesson->AddKiteTracer(harness, kite, turned, 0.05f);
    // 0.05 s frames: the time passes 0.125 s at the third and again three frames later.
    ASSERT_EQ(lesson->KiteTracerCount(), 2u);
    // Half a metre beyond the kite along the lines, 1.5 m ahead of it.
    ExpectNear(lesson->TracerPosition(0), {1.5f, 0.0f, 20.5f}, 1e-5f);

    lesson->UpdateKiteTracers(1.9f);
    EXPECT_EQ(lesson->KiteTracerCount(), 2u);
    lesson->UpdateKiteTracers(0.2f);  // 2.1 s: past the 2 s lifespan
    EXPECT_EQ(lesson->KiteTracerCount(), 0u);
    Step(1);
    EXPECT_EQ(scene.Find("Tracer"), nullptr);
}

TEST_F(LessonWorldObjectsTest, ACutsceneHoldsTheCameraUntilTheNextIsMadeAndStandsStillWhilePaused) {
    FollowCam* camera = Make("FollowCam")->AddComponent<FollowCam>();
    camera->GetTransform().SetPosition({5.0f, 1.0f, 0.0f});
    lesson->Initialise(TutorialType::None, {}, nullptr, nullptr, nullptr, nullptr, camera, nullptr);
    lesson->InitialiseCutsceneCamera();
    auto z = [&] { return camera->GetTransform().Position().z; };

    lesson->InitiliaseCutscene(cPath);
    EXPECT_FALSE(lesson->HasControlOfCamera());
    lesson->PlayCutscene();
    EXPECT_TRUE(lesson->HasControlOfCamera());
    Step(30);
    const float halfway = z();
    EXPECT_GT(halfway, 1.0f);
    // The pause menu holds the path, which would otherwise run on by itself.
    lesson->PauseTutorialState();
    Step(30);
    EXPECT_FLOAT_EQ(z(), halfway);
    EXPECT_FALSE(lesson->CutsceneFinished());
    lesson->UnpauseTutorialState();
    Step(40);
    EXPECT_TRUE(lesson->CutsceneFinished());
    ExpectNear(camera->GetTransform().Position(), {5.0f, 1.0f, 10.0f}, 1e-4f);  // from the recorded pose
    EXPECT_TRUE(lesson->HasControlOfCamera());                                  // finished, and still held

    lesson->InitiliaseCutscene(cPath);  // the next one gives the camera back until it plays
    EXPECT_FALSE(lesson->HasControlOfCamera());
    lesson->PlayCutscene();
    lesson->Cleanup();
    EXPECT_FALSE(lesson->HasControlOfCamera());
    Step(1);
    EXPECT_EQ(scene.Find("Path"), nullptr);
}

TEST_F(LessonWorldObjectsTest, TheLessonsBoundariesStandAtTheRiderStartAndGoWithTheLesson) {
    eng::GameObject* course = Make("Course");
    lesson->pCourseBoundary = course;
    lesson->pTerrainBoundaryPrefab = cBoundary;
    lesson->Initialise(TutorialType::None, {10.0f, 0.0f, 5.0f}, nullptr, nullptr, nullptr, nullptr, nullptr,
                       nullptr);
    ExpectNear(course->GetTransform().Position(), {10.0f, 0.0f, 5.0f}, 1e-6f);
    EXPECT_EQ(lesson->Boundaries(), nullptr);  // the location's until the lesson builds its own
    lesson->InitialiseBoundaryAtPositionWithSizeAndSpacing({0.0f, 0.0f, 60.0f}, {75.0f, 0.0f, 100.0f}, 10.0f,
                                                           10.0f);
    TerrainBoundary* own = lesson->Boundaries();
    ASSERT_NE(own, nullptr);
    ExpectNear(own->GetTransform().Position(), {0.0f, 0.0f, 60.0f}, 1e-6f);
    lesson->Cleanup();
    EXPECT_EQ(lesson->Boundaries(), nullptr);
    Step(1);
    EXPECT_EQ(scene.FindObjectOfType<TerrainBoundary>(), nullptr);
}

}  // namespace
