#include "game/UI/OutGame/Panel_WatchReplays.h"

#include "engine/scene/GameObject.h"
#include "game/Replay/ReplaySaveLoad.h"
#include "game/UI/OutGame/ScrollView_WatchReplaysContent.h"

void Panel_WatchReplays::ShowPanel() {
    if (ScrollView_WatchReplaysContent* content = pContent.Get()) content->CreateContent();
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
    if (!ReplaySaveLoad::ValidateAndResolveHeaders()) RedrawSavedReplaysContentView();
}

void Panel_WatchReplays::ShowNoReplaysObjIfEmpty() {
    const ScrollView_WatchReplaysContent* content = pContent.Get();
    if (eng::GameObject* none = pNoReplaysObj.Get())
        none->SetActive(!content || content->replaysInView() == 0);
}
