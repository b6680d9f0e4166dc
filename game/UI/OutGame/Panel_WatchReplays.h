#pragma once
// The saved-rides page: the strip of items, or a message when there is none. While it is shown it
// checks that the recordings' files are still there, those in view every frame and the rest a few
// a frame, and rebuilds the strip when one has gone.
#include <cstddef>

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
    // Headers whose files are looked for each frame beyond those in view: a thousand are all
    // looked at within some two seconds, at a cost a frame that does not grow with the list.
    static constexpr std::size_t cChecksPerFrame = 8;

    void ShowNoReplaysObjIfEmpty();

    std::size_t mNextCheck = 0;  // the header the next frame's look starts at
};
