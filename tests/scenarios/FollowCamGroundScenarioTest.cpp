// The ride's camera stands over what it films from, never inside the island's rock or under its
// beach or the sea: the picture only looked right inside the rock because the land's back faces are
// not drawn. Sampled every half second of the ride through kite control, from its card to its end
// panel, the other lessons' starts and a free ride at each location in each wind, at the three
// shapes a phone or window gives. The ground is the drawn land's own triangles under the camera.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <functional>
#include <string>
#include <vector>

#include "engine/render/Mesh.h"
#include "engine/render/MeshFilter.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "game/Cameras/FollowCam.h"
#include "game/Core/GameManager.h"
#include "game/Shared/Constants.h"
#include "game/Terrain/WeatherTimeLand.h"
#include "tests/support/LessonRoadFixture.h"

namespace flowtest {
namespace {

using eng::Vector3;

// The highest drawn surface under world (x, z): the sea, or the islands' land and the small islands'
// hills and beaches over it, each triangle taken in the world as drawn.
float GroundUnder(eng::Scene& scene, float x, float z) {
    float top = Constants::WATER_POS_Y;
    for (eng::MeshFilter* filter : scene.FindObjectsOfType<eng::MeshFilter>()) {
        eng::GameObject& obj = filter->GetGameObject();
        const std::string& name = obj.Name();
        const auto endsWith = [&](const std::string& tail) {
            return name.size() >= tail.size() &&
                   name.compare(name.size() - tail.size(), tail.size(), tail) == 0;
        };
        if (!obj.GetComponent<WeatherTimeLand>() && !endsWith(" Hill") && !endsWith(" Beach")) continue;
        const eng::Mesh* mesh = filter->SharedMesh().get();
        if (!mesh) continue;
        const eng::Transform& t = obj.GetTransform();
        const std::vector<Vector3>& v = mesh->Vertices();
        for (int s = 0; s < mesh->SubMeshCount(); ++s) {
            const std::vector<int>& tri = mesh->GetTriangles(s);
            for (size_t i = 0; i + 2 < tri.size(); i += 3) {
                const Vector3 a = t.TransformPoint(v[static_cast<size_t>(tri[i])]);
                const Vector3 b = t.TransformPoint(v[static_cast<size_t>(tri[i + 1])]);
                const Vector3 c = t.TransformPoint(v[static_cast<size_t>(tri[i + 2])]);
                // Barycentric weights of (x, z) in the triangle seen from above.
                const float d = (b.z - c.z) * (a.x - c.x) + (c.x - b.x) * (a.z - c.z);
                if (std::abs(d) < 1e-6f) continue;
                const float wa = ((b.z - c.z) * (x - c.x) + (c.x - b.x) * (z - c.z)) / d;
                const float wb = ((c.z - a.z) * (x - c.x) + (a.x - c.x) * (z - c.z)) / d;
                const float wc = 1.0f - wa - wb;
                if (wa < 0.0f || wb < 0.0f || wc < 0.0f) continue;
                const float y = wa * a.y + wb * b.y + wc * c.y;
                top = std::max(top, y);
            }
        }
    }
    return top;
}

// Where the camera stood lowest against the ground under it.
struct Lowest {
    float clearance = 1e9f;  // m of the camera over the ground (negative: inside it)
    Vector3 at;              // the camera's place then
    float ground = 0.0f;     // m, the ground's height there
    int samples = 0;
};

// Every half second of the ride, in the late pass after the camera has moved: placed by the follow
// camera, or held by a lesson on a flight round the window or at the pose the flight ended in.
class GroundWatch : public eng::Component {
public:
    std::function<bool()> riding;  // the game is in the ride (past its fly-ins)
    Lowest lowest;

    void OnLateFrame() override {
        if (++mFrame % 30 != 0 || !riding || !riding()) return;
        FollowCam* follow = GetGameObject().GetScene().FindObjectOfType<FollowCam>();
        if (!follow) return;
        const Vector3 p = follow->GetTransform().Position();
        const float ground = GroundUnder(GetGameObject().GetScene(), p.x, p.z);
        ++lowest.samples;
        if (p.y - ground < lowest.clearance) lowest = {p.y - ground, p, ground, lowest.samples};
    }

private:
    int mFrame = 0;
};

struct Shape {
    const char* name;
    int width, height;
};
void PrintTo(const Shape& s, std::ostream* os) {
    *os << s.name;
}
const Shape cShapes[] = {{"Landscape", 1280, 720}, {"NearSquare", 600, 700}, {"Upright", 540, 960}};

class FollowCamGround : public LessonRoadFixture, public ::testing::WithParamInterface<Shape> {
protected:
    // Booted at the shape, with the watch in the main scene.
    void BootAtShape() {
        Boot();
        harness->Input().SetScreenSize(GetParam().width, GetParam().height);
        harness->Step(2);
        watch = harness->GetScene().CreateObject("Ground Watch")->AddComponent<GroundWatch>();
        watch->riding = [this] { return State() == GameState::InGame; };
    }
    void ExpectOverTheGround(const char* what) {
        const Lowest& low = watch->lowest;
        ASSERT_GT(low.samples, 0) << what << ": nothing sampled";
        char where[160];
        std::snprintf(where, sizeof where, "camera at (%.1f, %.1f, %.1f) over ground at %.1f m", low.at.x,
                      low.at.y, low.at.z, low.ground);
        EXPECT_GE(low.clearance, cLeast) << what << " at " << GetParam().name << ": " << where;
    }
    // A free ride from the menus, the fly-ins touched away, flown for a few seconds.
    void RideFreeAt(::Location where, WindDirection wind) {
        BootAtShape();
        ToMenus();
        Settings().SetGameMode(GameMode::Freeride);
        Settings().SetLocation(where);
        Settings().SetWindDirection(wind);
        BuildSession();
        Game()->HandleLoadingScreenPlayRequest();
        harness->Step(2);
        Touch();
        ASSERT_TRUE(StepUntilState(GameState::InGame, 400));
        FlyFor(6.0f);
    }
    static constexpr float cLeast = 0.5f;  // m over the drawn ground: the near plane clear of it
    GroundWatch* watch = nullptr;
};

// The kite steered by tilt, which reads the same at every shape: its panels, the flights round the
// window and the demonstration watched, then the targets flown and the end panel's picture.
TEST_P(FollowCamGround, KiteControlFromItsCardToItsEnd) {
    BootAtShape();
    ToKiteSchool();
    StoreKiteScheme(CustomUserSetting_Options::KiteControl_Accelerometer);
    StartFromPage(TutorialType::KiteControl);
    ASSERT_NE(KiteLesson(), nullptr);
    WatchKiteControl();
    ASSERT_EQ(KiteLesson()->State(), KiteControlState::Normal);
    FlyTargets();
    FlyFor(3.0f);
    ExpectOverTheGround("kite control");
}

TEST_P(FollowCamGround, TheOtherLessonsStarts) {
    for (int t = static_cast<int>(TutorialType::BodyDragging); t <= static_cast<int>(TutorialType::Grabs);
         ++t) {
        const TutorialType lesson = static_cast<TutorialType>(t);
        SCOPED_TRACE(TutorialTypeName(lesson));
        BootAtShape();
        ToMenus();
        CompletedBefore(lesson);
        ToKiteSchool();
        StoreKiteScheme(CustomUserSetting_Options::KiteControl_Accelerometer);
        StartFromPage(lesson);
        if (HasFatalFailure()) return;
        FlyFor(6.0f);
        ExpectOverTheGround(TutorialTypeName(lesson).c_str());
        harness.reset();
        ResetStatics();
    }
}

// Each location turned to each wind, its start upwind of the bay.
TEST_P(FollowCamGround, FreeRideAtEachLocationInEachWind) {
    for (::Location where : {::Location::LeMorne, ::Location::Archipelago, ::Location::ShorelineA})
        for (int w = 0; w < static_cast<int>(WindDirection::Last); ++w) {
            SCOPED_TRACE(WindDirectionName(static_cast<WindDirection>(w)));
            SCOPED_TRACE(static_cast<int>(where));
            RideFreeAt(where, static_cast<WindDirection>(w));
            if (HasFatalFailure()) return;
            ExpectOverTheGround("a free ride");
            harness.reset();
            ResetStatics();
        }
}

INSTANTIATE_TEST_SUITE_P(Shapes, FollowCamGround, ::testing::ValuesIn(cShapes),
                         [](const ::testing::TestParamInfo<Shape>& info) {
                             return std::string(info.param.name);
                         });

}  // namespace
}  // namespace flowtest
