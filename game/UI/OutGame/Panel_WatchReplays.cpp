/*
 * Fills the strip as the page opens, empties it as it closes, and rebuilds it when a recording's
 * files have gone.
 */
#include "game/UI/OutGame/Panel_WatchReplays.h"

#include "engine/scene/GameObject.h"
#include "game/Replay/ReplaySaveLoad.h"
#include "game/UI/OutGame/ScrollView_WatchReplaysContent.h"

void Panel_WatchReplays::ShowPanel() {
    if (ScrollView_WatchReplaysContent* content = pContent.Get()) content->CreateContent();
    // Comes after the strip is filled, because the message depends on how many items it holds.
    ShowNoReplaysObjIfEmpty();
    GetGameObject().SetActive(true);
}

void Panel_WatchReplays::HidePanel() {
    GetGameObject().SetActive(false);
    if (ScrollView_WatchReplaysContent* content = pContent.Get()) content->RemoveContent();
}

void Panel_WatchReplays::RedrawSavedReplaysContentView() {
    if (ScrollView_WatchReplaysContent* content = pContent.Get()) {
        content->RemoveContent();
        content->CreateContent();
    }
    ShowNoReplaysObjIfEmpty();
}

void Panel_WatchReplays::OnFrame() {
    const std::size_t count = ReplaySaveLoad::savedReplays.size();
    if (count == 0) return;
    const ScrollView_WatchReplaysContent* content = pContent.Get();
    // With 20 headers the start goes 0, 8, 16 and then, 24 being past the end, back to 0. This
    // also covers a list that has shrunk since the last frame.
    if (mNextCheck >= count) mNextCheck = 0;
    const bool present =
        (!content || ReplaySaveLoad::FilesPresent(content->FirstItemIndex(), content->Items().size())) &&
        ReplaySaveLoad::FilesPresent(mNextCheck, cChecksPerFrame);
    mNextCheck += cChecksPerFrame;
    // The headers are validated only after a file was missed, and the strip is rebuilt only if
    // that fails.
    if (!present && !ReplaySaveLoad::ValidateAndResolveHeaders()) RedrawSavedReplaysContentView();
}

void Panel_WatchReplays::ShowNoReplaysObjIfEmpty() {
    const ScrollView_WatchReplaysContent* content = pContent.Get();
    if (eng::GameObject* none = pNoReplaysObj.Get())
        none->SetActive(!content || content->replaysInView() == 0);
}
