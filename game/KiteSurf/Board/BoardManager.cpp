/*
 * Keeps at most one board model under this object and serves the rider's animation from it.
 * LoadBoard instantiates the model from the authored list and records the board, its id and the
 * body's kinematic flag; foot and grab lookups, the shared material, pause and reset have no
 * effect or return null until that record exists. RemoveCurrentBoard ends the session's board and
 * must run before LoadBoard accepts another. Touches are passed on through a static event unless
 * the body is paused.
 */
#include "game/KiteSurf/Board/BoardManager.h"

#include "engine/core/Log.h"
#include "engine/math/Quaternion.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Texture.h"
#include "engine/resources/Resources.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Templates.h"
#include "game/KiteSurf/Board/Board.h"
#include "game/QVA/QVAMeshCombiner.h"

void BoardManager::OnStart() {
    // Ids are written from the list order, so the third entry gets id 2 whatever was authored.
    // Reordering the list changes what a stored id refers to.
    for (size_t i = 0; i < pBoards.size(); ++i) pBoards[i].SetID(static_cast<int>(i));
}

void BoardManager::LoadBoard(int boardID) {
    if (mCurrentBoard) {
        eng::log::Error(
            "board", "A board is already loaded - probably it hasn't been destroyed after the last session");
        return;
    }
    // Checked before the cast to size_t, where a negative id would turn into a huge index.
    if (boardID < 0 || boardID >= static_cast<int>(pBoards.size())) {
        eng::log::Error("board", "Board id out of range - no board loaded");
        return;
    }
    eng::GameObject* model = eng::Templates::Instantiate(
        GetGameObject().GetScene(), pBoards[static_cast<size_t>(boardID)].ModelFilePath());
    Board* board = model ? model->GetComponentInChildren<Board>(true) : nullptr;
    if (!board) {
        eng::log::Error("board", "Board model has no board component");
        // A model without a Board component has to go at once: RemoveCurrentBoard finds the model
        // through mCurrentBoard, so nothing could remove it later.
        if (model) GetGameObject().GetScene().DestroyImmediate(model);
        return;
    }
    model->GetTransform().SetParent(&GetTransform(), true);
    mCurrentBoard = board;
    mCurrentBoardID = boardID;
    if (QVAMeshCombiner* combiner = model->GetComponentInChildren<QVAMeshCombiner>(true))
        combiner->CombineMeshes();
    mBoardRigidbody = GetGameObject().GetComponent<eng::Rigidbody>();
    // Taken at load so that Reset can return the body to this state after a session has changed
    // it.
    mIsKinematicOnStart = mBoardRigidbody ? mBoardRigidbody->IsKinematic() : false;
}

void BoardManager::SetColliderState(bool boardInUse) {
    if (eng::BoxCollider* box = GetGameObject().GetComponent<eng::BoxCollider>()) box->SetEnabled(boardInUse);
}

// Works from the list alone, so a texture can be fetched for a board that isn't loaded.
std::shared_ptr<eng::Texture> BoardManager::LoadTexture(int boardID) const {
    if (boardID < 0 || boardID >= static_cast<int>(pBoards.size())) return nullptr;
    return eng::Resources::Load<eng::Texture>(pBoards[static_cast<size_t>(boardID)].TextureFilePath());
}

void BoardManager::ApplySharedMaterial(std::shared_ptr<eng::Material> material) {
    Board* board = mCurrentBoard.Get();
    if (!board) return;
    // The combined mesh sits with the board component on the model's root.
    if (auto* renderer = board->GetGameObject().GetComponent<eng::MeshRenderer>())
        renderer->SetSharedMaterial(std::move(material));
}

void BoardManager::Reset() {
    if (!mCurrentBoard) return;
    // Cleared before the body is looked up, so the pause record goes even when there is no
    // rigidbody.
    mBodyPause.Clear();
    eng::Rigidbody* body = mBoardRigidbody.Get();
    if (!body) return;
    body->SetUseGravity(false);
    body->SetVelocity(eng::Vector3::Zero());
    body->SetAngularVelocity(eng::Vector3::Zero());
    body->SetKinematic(mIsKinematicOnStart);
    // Sleep comes last, so none of the changes above can wake the body again.
    body->Sleep();
}

void BoardManager::OnPauseGame() {
    if (mCurrentBoard) mBodyPause.Pause(mBoardRigidbody.Get());
}

void BoardManager::OnResumeGame() {
    if (mCurrentBoard) mBodyPause.Resume(mBoardRigidbody.Get());
}

void BoardManager::UpdateBoardPositionFromAbsolute(eng::Vector3 position) {
    GetTransform().SetPosition(position);
}

void BoardManager::UpdateBoardRotationsFromAbsolute(eng::Quaternion rotation) {
    GetTransform().SetRotation(rotation);
}

void BoardManager::RemoveCurrentBoard() {
    Board* board = mCurrentBoard.Get();
    if (!board) return;
    eng::GameObject* model = &board->GetGameObject();
    // The Board component may sit below the model's root, so climb until the parent is this
    // object. With this object > model > part holding Board, the climb starts at the part and
    // stops at the model, and the whole model is destroyed.
    while (model->GetTransform().Parent() && model->GetTransform().Parent() != &GetTransform())
        model = &model->GetTransform().Parent()->GetGameObject();
    GetGameObject().GetScene().DestroyImmediate(model);
    mCurrentBoard.Reset();
    // An id of -1 makes CurrentBoardSettings return null instead of the removed board's entry.
    mCurrentBoardID = -1;
}

eng::Transform* BoardManager::LeftFootLocator() const {
    return mCurrentBoard ? mCurrentBoard->LeftFootLocator() : nullptr;
}

eng::Transform* BoardManager::RightFootLocator() const {
    return mCurrentBoard ? mCurrentBoard->RightFootLocator() : nullptr;
}

eng::Transform* BoardManager::GetGrabLocator(bool positiveSpeed, int grabIdx) const {
    const Board* board = mCurrentBoard.Get();
    if (!board) return nullptr;
    const auto& grabs = positiveSpeed ? board->pPositiveGrabLocators : board->pNegativeGrabLocators;
    // A recorded grab id can be anything, negative included.
    if (grabIdx < 0 || grabIdx >= static_cast<int>(grabs.size())) {
        eng::log::Error("board", "grab index is too large");
        return nullptr;
    }
    const eng::Ref<eng::GameObject>& grab = grabs[static_cast<size_t>(grabIdx)];
    // An empty slot inside the array also gives null, but without a log entry.
    return grab ? &grab.Get()->GetTransform() : nullptr;
}

const BoardSettings* BoardManager::CurrentBoardSettings() const {
    if (mCurrentBoardID < 0 || mCurrentBoardID >= static_cast<int>(pBoards.size())) return nullptr;
    return &pBoards[static_cast<size_t>(mCurrentBoardID)];
}

void BoardManager::OnTriggerEnter(eng::Collider& other) {
    // Touches during a pause are dropped, not queued for the resume.
    if (!mBodyPause.Paused()) BoardCollidedWithTerrain.Raise(other.Tag());
}
