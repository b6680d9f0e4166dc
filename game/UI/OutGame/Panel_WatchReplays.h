#pragma once
// The saved-rides page: the strip of items, or a message when there is none. While it is shown it
// checks every frame that the recordings' files are still there and rebuilds the strip when one
// has gone.
#include "engine/scene/Component.h"
#include "engine/scene/Object.h"

class ScrollView_WatchReplaysContent;

class Panel_WatchReplays : public eng::Component {
public:
    // --- Authored ---
    eng::Ref<ScrollView_WatchReplaysContent> pContent;
    eng::Ref<eng::GameObject> pNoReplaysObj;

    void ShowPanel();
    void HidePanel();
    // Removes and re-creates the items; an item calls it after its recording was deleted.
    void RedrawSavedReplaysContentView();

protected:
    void OnFrame() override;

private:
    void ShowNoReplaysObjIfEmpty();
};
