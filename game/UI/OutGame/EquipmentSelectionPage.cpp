/*
 * Runs the opening, swiping and closing of a selection page around the lists that LoadForSelection
 * stores. Those lists must be loaded before Show, which hands them to the pager. The first piece
 * and each later swipe both end in ShowPiece, which asks the derived page for the values and moves
 * the bars. The swipe event is shared by the class, so mListening keeps this page subscribed once
 * between Show and Hide.
 */
#include "game/UI/OutGame/EquipmentSelectionPage.h"

#include <algorithm>

#include "engine/core/Log.h"
#include "engine/render/Camera.h"
#include "engine/scene/GameObject.h"
#include "game/UI/OutGame/Panel_EquipmentStats.h"
#include "game/UI/OutGame/Panel_EquipmentSwipeView.h"

void EquipmentSelectionPage::LoadForSelection(std::vector<const EquipmentSettings*> records,
                                              std::vector<int> ids) {
    mEquipmentList = std::move(records);
    mIdList = std::move(ids);
    if (Panel_EquipmentSwipeView* pager = pSwipeView.Get())
        pager->LoadEquipmentForSelection(mEquipmentList, mIdList);
    mLoaded = true;
}

void EquipmentSelectionPage::UnloadForSelection() {
    if (!mLoaded) return;
    if (Panel_EquipmentSwipeView* pager = pSwipeView.Get()) pager->UnloadEquipmentForSelection();
    mEquipmentList.clear();
    mIdList.clear();
    mLoaded = false;
}

void EquipmentSelectionPage::Show(int startID, int startColorID, WindSpeed wind) {
    if (eng::Camera* camera = pCameraUI3D.Get()) camera->GetGameObject().SetActive(true);
    GetGameObject().SetActive(true);
    // The kite school's kite is a record but never offered: the first offered piece, without a word.
    const bool offered = std::find(mIdList.begin(), mIdList.end(), startID) != mIdList.end();
    // Empty stats mean the id matches no record at all, so only that case is logged.
    if (!offered && StatsFor(startID).empty() && !mIdList.empty())
        eng::log::Error("ui", "Stored equipment id is not in the list; showing the first piece");
    Panel_EquipmentSwipeView* pager = pSwipeView.Get();
    if (pager) pager->Initialise(mEquipmentList, mIdList, pCameraUI3D.Get(), startID, startColorID, wind);
    if (Panel_EquipmentStats* stats = pStatsPanel.Get()) stats->Initialise(StatTitles());
    // The id is read back from the pager, because startID may not be among the offered pieces.
    if (pager && pager->ItemCount() > 0) ShowPiece(pager->currentItemID());
    // A second Show without a Hide between must not subscribe again, or each swipe would be
    // handled twice.
    if (!mListening) QVASwipeView::OnSwipe.Add(this, &EquipmentSelectionPage::HandleSwipe);
    mListening = true;
}

void EquipmentSelectionPage::Hide() {
    if (mListening) QVASwipeView::OnSwipe.Remove(this, &EquipmentSelectionPage::HandleSwipe);
    mListening = false;
    if (Panel_EquipmentSwipeView* pager = pSwipeView.Get()) pager->Cleanup();
    if (eng::Camera* camera = pCameraUI3D.Get()) camera->GetGameObject().SetActive(false);
    GetGameObject().SetActive(false);
}

void EquipmentSelectionPage::HandleSwipe(int id) {
    ShowPiece(id);
}

void EquipmentSelectionPage::ShowPiece(int id) {
    const Panel_EquipmentSwipeView* pager = pSwipeView.Get();
    // The bars take the pager's own slide time and so arrive with the page; without a pager the
    // time is 0 and they jump.
    if (Panel_EquipmentStats* stats = pStatsPanel.Get())
        stats->UpdateStats(StatsFor(id), pager ? pager->animationTime() : 0.0f);
    PieceShown(id);
}

void EquipmentSelectionPage::OnDestroy() {
    // Covers a page destroyed while still open, when Hide has not unsubscribed it.
    QVASwipeView::OnSwipe.RemoveAll(this);
}
