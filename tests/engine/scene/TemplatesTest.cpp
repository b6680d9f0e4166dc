/*
 * Checks that a template builder may add components first and set their fields afterwards.
 * Builders are registered under a path, and Instantiate runs one with a scene and an optional
 * parent; the create calls of what it builds wait until the outermost builder has returned. Sail
 * copies its fields when OnCreate runs, so a test can tell afterwards what was visible at that
 * moment. The fixture's rig builder instantiates a second template inside itself to cover nesting.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/loop/Loop.h"
#include "engine/loop/Time.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Templates.h"

using namespace eng;

namespace {

std::vector<std::string> gCreated;

// An authored field and a wired reference, both read at creation as a built object would.
class Sail : public Component {
public:
    float pArea = 0.0f;  // m², authored
    Ref<GameObject> pMast;
    // Neither the default 0 nor an authored area, so a create call that did not run can be told
    // from one that ran too early.
    float seenArea = -1.0f;
    bool seenMast = false;

protected:
    void OnCreate() override {
        seenArea = pArea;
        seenMast = static_cast<bool>(pMast);
        gCreated.push_back(GetGameObject().Name() + ":create");
    }
    void OnEnable() override { gCreated.push_back(GetGameObject().Name() + ":enable"); }
};

class TemplatesTest : public ::testing::Test {
protected:
    void SetUp() override {
        gCreated.clear();
        Time::Reset();
        Templates::Register("Test/Rig", [](Scene& s, Transform* parent) {
            GameObject* root = s.CreateObject("Rig", parent);
            GameObject* mast = s.CreateObject("Mast", &root->GetTransform());
            // The component is added before its fields are filled; if create ran inside
            // AddComponent here, it would see an area of 0 and no mast.
            Sail* sail = root->AddComponent<Sail>();
            sail->pArea = 9.0f;
            sail->pMast = mast;
            // A nested template waits for the outer builder too.
            Templates::Instantiate("Test/Flag", &mast->GetTransform());
            GameObject* spare = s.CreateObject("Spare", &root->GetTransform());
            // Switched off before the component is added, so that create waits past the end of the
            // builder.
            spare->SetActive(false);
            spare->AddComponent<Sail>();
            return root;
        });
        Templates::Register("Test/Flag", [](Scene& s, Transform*) {
            // Leaves its root at the top: Instantiate moves it under the parent.
            GameObject* flag = s.CreateObject("Flag");
            flag->AddComponent<Sail>()->pArea = 1.0f;
            return flag;
        });
    }
    void TearDown() override {
        Templates::Unregister("Test/Rig");
        Templates::Unregister("Test/Flag");
    }
    Scene scene;
    Loop loop{scene};
};

TEST_F(TemplatesTest, BuilderSetsFieldsAndReferencesBeforeCreation) {
    Transform& anchor = scene.CreateObject("Anchor")->GetTransform();
    GameObject* rig = Templates::Instantiate("Test/Rig", &anchor);
    ASSERT_NE(rig, nullptr);
    EXPECT_EQ(rig->GetTransform().Parent(), &anchor);
    Sail* sail = rig->GetComponent<Sail>();
    EXPECT_FLOAT_EQ(sail->seenArea, 9.0f);
    EXPECT_TRUE(sail->seenMast);

    GameObject* flag = scene.Find("Flag");
    ASSERT_NE(flag, nullptr);
    EXPECT_EQ(flag->GetTransform().Parent()->GetGameObject().Name(), "Mast");
    EXPECT_FLOAT_EQ(flag->GetComponent<Sail>()->seenArea, 1.0f);
    // Creation order, each created then enabled; the inactive spare waits for its activation.
    EXPECT_EQ(gCreated, (std::vector<std::string>{"Rig:create", "Rig:enable", "Flag:create", "Flag:enable"}));
    // Looked up through the parent's transform, because scene.Find sees active objects only.
    rig->GetTransform().Find("Spare")->GetGameObject().SetActive(true);
    EXPECT_EQ(gCreated.back(), "Spare:enable");
}

TEST_F(TemplatesTest, EachInstantiationIsANewCopy) {
    GameObject* a = Templates::Instantiate("Test/Rig");
    GameObject* b = Templates::Instantiate("Test/Rig");
    ASSERT_TRUE(a && b);
    EXPECT_NE(a, b);
    EXPECT_EQ(scene.FindObjectsOfType<Sail>().size(), 4u) << "rig and flag twice; the spares are inactive";
}

TEST_F(TemplatesTest, UnknownPathLogsAndGivesNull) {
    LogCapture log;
    const size_t before = scene.ObjectCount();
    EXPECT_FALSE(Templates::Has("Test/Nothing"));
    EXPECT_EQ(Templates::Instantiate("Test/Nothing"), nullptr);
    EXPECT_TRUE(log.Contains("Template not found: Test/Nothing", LogLevel::Error));
    EXPECT_EQ(scene.ObjectCount(), before);
    // TearDown unregisters this path a second time, so removing an absent one has to be accepted.
    Templates::Unregister("Test/Flag");
    EXPECT_FALSE(Templates::Has("Test/Flag"));
}

}  // namespace
