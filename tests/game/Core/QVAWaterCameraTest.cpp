// The sea's camera companion reads the profile's pink-sea workaround when it is made: the camera
// keeps a depth texture for the see-through sea unless the workaround is on.
#include "game/Terrain/QVAWaterCamera.h"

#include <gtest/gtest.h>

#include "CoreTestSupport.h"
#include "engine/render/Camera.h"

namespace coretest {
namespace {

class WaterCamera : public CoreFixture {};

TEST_F(WaterCamera, DepthTextureOnlyWithoutThePinkSeaWorkaround) {
    const struct {
        bool fixPinkSea;
        eng::DepthTextureMode want;
    } cases[] = {{false, eng::DepthTextureMode::Depth}, {true, eng::DepthTextureMode::None}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.fixPinkSea);
        Profile().SetFixPinkSea(c.fixPinkSea);
        eng::GameObject* o = mScene->CreateObject("Camera");
        auto* camera = o->AddComponent<eng::Camera>();
        camera->SetDepthTextureMode(c.fixPinkSea ? eng::DepthTextureMode::Depth
                                                 : eng::DepthTextureMode::None);
        o->AddComponent<QVAWaterCamera>();
        EXPECT_EQ(camera->GetDepthTextureMode(), c.want);
    }
}

}  // namespace
}  // namespace coretest
