// The board object with the shipped twin-tip: loading once, foot and grab points by both bounds,
// the board record, contacts and pause.
#include <gtest/gtest.h>

#include "engine/core/Log.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "game/KiteSurf/Board/Board.h"
#include "game/KiteSurf/Board/BoardManager.h"
#include "game/KiteSurf/Character/EquipmentModels.h"

namespace {

// Checks the board manager in a small scene: a root object with a kinematic body, a trigger box
// and two board settings that share one model, beside a tagged land object. Locators and the
// current settings are null until LoadBoard has run and go back to null on removal. Contact is not
// simulated: Touch calls the trigger callback directly, the manager raises a static event, and
// Heard appends the tag to a list that is compared in order.
class BoardObject : public ::testing::Test {
protected:
    BoardObject() {
        RegisterEquipmentModels();
        eng::GameObject* root = scene.CreateObject("BoardRoot");
        root->AddComponent<eng::Rigidbody>()->SetKinematic(true);
        root->AddComponent<eng::BoxCollider>()->SetTrigger(true);
        board = root->AddComponent<BoardManager>();
        board->pBoards.resize(2);
        for (BoardSettings& b : board->pBoards) b.pModelFilePath = cTwinTipModelPath;
        other = scene.CreateObject("Land");
        other->SetTag("Tag_TerrainLand");
        otherCollider = other->AddComponent<eng::BoxCollider>();
        BoardManager::BoardCollidedWithTerrain.Add(this, &BoardObject::Heard);
    }
    // The event is static and outlives this fixture, so a handler left registered would be called
    // on a destroyed object in a later test.
    ~BoardObject() override { BoardManager::BoardCollidedWithTerrain.Remove(this, &BoardObject::Heard); }
    void Heard(const std::string& tag) { heard.push_back(tag); }
    // What the physics world does when the trigger starts overlapping the land.
    void Touch() { static_cast<eng::Component*>(board)->OnTriggerEnter(*otherCollider); }

    eng::PhysicsWorld world;
    // Declared after the world, so it is destroyed first, while the physics world still exists.
    eng::Scene scene;
    BoardManager* board = nullptr;
    eng::GameObject* other = nullptr;
    eng::BoxCollider* otherCollider = nullptr;
    std::vector<std::string> heard;
};

TEST_F(BoardObject, LoadsOnceAndGivesItsPoints) {
    EXPECT_EQ(board->LeftFootLocator(), nullptr);
    EXPECT_EQ(board->GetGrabLocator(true, 2), nullptr);
    board->LoadBoard(1);
    ASSERT_TRUE(board->CurrentBoard());
    EXPECT_EQ(board->CurrentBoardSettings(), &board->pBoards[1]);
    ASSERT_TRUE(board->LeftFootLocator() && board->RightFootLocator());
    EXPECT_LT(board->LeftFootLocator()->Position().x, board->RightFootLocator()->Position().x);
    eng::LogCapture log;
    board->LoadBoard(0);
    EXPECT_TRUE(log.Contains("A board is already loaded"));
    EXPECT_EQ(scene.FindObjectsOfType<Board>().size(), 1u);
    // Twelve grab points each way, by BoardGrabType; the two directions mirror each other.
    for (int g = 0; g < 12; ++g) {
        ASSERT_TRUE(board->GetGrabLocator(true, g)) << g;
        ASSERT_TRUE(board->GetGrabLocator(false, g)) << g;
    }
    EXPECT_FLOAT_EQ(board->GetGrabLocator(true, 2)->Position().x,
                    -board->GetGrabLocator(false, 2)->Position().x);
    // Drops the earlier messages so that the count of 2 below comes only from the lookups of 12
    // and -1.
    log.Clear();
    for (int g : {12, -1}) EXPECT_EQ(board->GetGrabLocator(true, g), nullptr) << g;
    EXPECT_EQ(log.Count("grab index is too large"), 2);
    board->RemoveCurrentBoard();
    EXPECT_EQ(board->CurrentBoardSettings(), nullptr);
    EXPECT_EQ(scene.FindObjectsOfType<Board>().size(), 0u);
}

TEST_F(BoardObject, ThreeGrabPointsAndNoBoards) {
    board->LoadBoard(0);
    // Index 3 is within the twelve grab types but past a list of three, so the lookup must be
    // bounded by the list's size as well.
    board->CurrentBoard()->pPositiveGrabLocators.resize(3);
    eng::LogCapture log;
    EXPECT_EQ(board->GetGrabLocator(true, 3), nullptr);
    EXPECT_TRUE(log.Contains("grab index is too large"));
    EXPECT_EQ(scene.CreateObject("NoBoards")->AddComponent<BoardManager>()->CurrentBoardSettings(), nullptr);
}

TEST_F(BoardObject, ContactsAreReportedUnlessPaused) {
    board->LoadBoard(0);
    Touch();
    board->OnPauseGame();
    // A second pause before the resume must not call for a second resume: the middle touch is
    // dropped, the last one is heard, and the body is still kinematic as set up.
    board->OnPauseGame();
    Touch();
    board->OnResumeGame();
    Touch();
    EXPECT_EQ(heard, (std::vector<std::string>{"Tag_TerrainLand", "Tag_TerrainLand"}));
    EXPECT_TRUE(board->GetGameObject().GetComponent<eng::Rigidbody>()->IsKinematic());
}

}  // namespace
