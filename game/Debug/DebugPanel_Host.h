#pragma once
// The developer option that puts the nine overlays over a free ride: builds them on a canvas of their
// own, hands each the rider's or the kite's part it shows (and the on-board physics the board overlay it
// writes), and shows the canvas only while the game says so. Off unless the game's command line turns it on.
#include <functional>

#include "engine/scene/Component.h"

namespace eng {
class CanvasGroup;
class Scene;
class Transform;
}  // namespace eng
class CharacterManager;
class KiteManager;

class DebugPanel_Host : public eng::Component {
public:
    // Set once before the main scene is built; the scene then carries a host.
    static inline bool sAttachOverFreeRide = false;

    // ---- Authored ----
    eng::Ref<CharacterManager> pRider;
    eng::Ref<KiteManager> pKite;
    eng::Ref<eng::CanvasGroup> pCanvasGroup;  // the overlays' canvas, see-through while hidden
    std::function<bool()> pShowWhen;          // true while a free ride is being ridden

    // The host and its overlays under `parent`, the references handed out at once.
    static DebugPanel_Host* Build(eng::Scene& scene, eng::Transform* parent, CharacterManager* rider,
                                  KiteManager* kite, std::function<bool()> showWhen);

protected:
    void OnFrame() override;

private:
    // The rider's models may be added after the scene is built; each gets its overlay once it is there.
    void HandOutReferences();
};
