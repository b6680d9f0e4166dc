#include "game/Core/ProcessServices.h"

#include <gtest/gtest.h>

#include <string>

#include "engine/core/Log.h"
#include "engine/input/Input.h"
#include "engine/input/ScriptedInput.h"
#include "engine/loc/Localization.h"
#include "engine/resources/Resources.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "game/Audio/AudioTemplates.h"
#include "game/Audio/VZLAudioManager.h"
#include "game/Core/CoreTestSupport.h"
#include "game/Replay/ReplaySaveLoad.h"
#include "game/Shared/Pallix.h"
#include "support/TempTree.h"

namespace {

using ProcessServices = coretest::CoreFixture;

TEST_F(ProcessServices, ResetLeavesNothingOfTheLastRun) {
    test::TempTree content;
    eng::ScriptedInput device;
    Pallix* lastProfile = Pallix::instance();
    ASSERT_NE(lastProfile, nullptr);
    eng::Input::SetBackend(&device);
    const std::string builtIn = eng::Resources::ContentRoot();
    eng::Resources::SetContentRoot(content.Path());
    ASSERT_TRUE(eng::Localization::LoadFromText(
        R"({"languages": [{"name": "English", "enabled": true}], "terms": {"LastRunOnly": {"English": "x"}}})"));
    ReplaySaveLoad::savedReplays.emplace_back();

    // The last run's scene still holds its profile: only the reset lets the next scene make its own.
    eng::Scene nextRun;
    EXPECT_EQ(Pallix::instance(), lastProfile);
    process_services::Reset();
    Pallix* profile = Pallix::instance();
    ASSERT_NE(profile, nullptr);
    EXPECT_EQ(&profile->GetGameObject().GetScene(), &nextRun);
    EXPECT_EQ(eng::Input::Backend(), nullptr);
    EXPECT_EQ(eng::Resources::ContentRoot(), builtIn);
    eng::LogCapture log;
    EXPECT_EQ(eng::Localization::Translate("LastRunOnly"), "LastRunOnly");
    EXPECT_TRUE(ReplaySaveLoad::savedReplays.empty());
}

TEST_F(ProcessServices, CreateMakesEachServiceOnceAndKeepsThemAcrossScenes) {
    RegisterAudioTemplates();
    eng::Scene& scene = *mScene;
    process_services::Create(scene);
    process_services::Create(scene);  // a rebuilt main scene
    ASSERT_NE(Pallix::instance(), nullptr);
    ASSERT_NE(VZLAudioManager::instance(), nullptr);
    EXPECT_EQ(scene.FindObjectsOfType<Pallix>().size(), 1u);
    EXPECT_EQ(scene.FindObjectsOfType<VZLAudioManager>(true).size(), 1u);
    EXPECT_TRUE(scene.IsKeptAcrossScenes(&Pallix::instance()->GetGameObject()));
    EXPECT_TRUE(
        scene.IsKeptAcrossScenes(&VZLAudioManager::instance()->GetTransform().Root().GetGameObject()));
}

}  // namespace
