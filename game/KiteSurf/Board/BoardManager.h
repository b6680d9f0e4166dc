#pragma once
// The board object, on "BoardRoot": loads the chosen board's model for a session, gives the rider's
// animation its foot and grab points, carries the board's trigger and reports what it starts
// touching. The animation places "BoardRoot" itself; the body here only sleeps and pauses.
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Event.h"
#include "engine/math/Vector3.h"
#include "engine/scene/Component.h"
#include "engine/scene/Object.h"
#include "game/QVA/QVABodyPause.h"
#include "game/Types/BoardSettings.h"

namespace eng {
class Material;
struct Quaternion;
class Rigidbody;
class Texture;
class Transform;
}  // namespace eng
class Board;

class BoardManager : public eng::Component {
public:
    static inline eng::StaticEvent<const std::string&> BoardCollidedWithTerrain;

    std::vector<BoardSettings> pBoards;  // id = index

    void LoadBoard(int boardID);
    void SetColliderState(bool boardInUse);
    std::shared_ptr<eng::Texture> LoadTexture(int boardID) const;
    void ApplySharedMaterial(std::shared_ptr<eng::Material> material);
    void Reset();
    void OnPauseGame();
    void OnResumeGame();
    void UpdateBoardPositionFromAbsolute(eng::Vector3 position);
    void UpdateBoardRotationsFromAbsolute(eng::Quaternion rotation);
    void RemoveCurrentBoard();

    eng::Transform* LeftFootLocator() const;
    eng::Transform* RightFootLocator() const;
    // Null without a board or for an index outside the board's array (logged).
    eng::Transform* GetGrabLocator(bool positiveSpeed, int grabIdx) const;
    // Null after the board is removed or when no board was authored.
    const BoardSettings* CurrentBoardSettings() const;
    const std::vector<BoardSettings>& BoardList() const { return pBoards; }
    Board* CurrentBoard() const { return mCurrentBoard.Get(); }
    int CurrentBoardID() const { return mCurrentBoardID; }
    bool Paused() const { return mBodyPause.Paused(); }

protected:
    void OnStart() override;
    void OnTriggerEnter(eng::Collider& other) override;

private:
    eng::Ref<Board> mCurrentBoard;
    int mCurrentBoardID = 0;  // -1 once a board is removed
    eng::Ref<eng::Rigidbody> mBoardRigidbody;
    QVABodyPause mBodyPause;
    bool mIsKinematicOnStart = false;
};
