#pragma once
// What of the ride the player must always see, the kite's canopy and the rider, handed to the
// interface once a frame as the screen boxes the main camera draws them in, so that read-outs give
// way to them (QVAGiveWay). The canopy's box is round the projected corners of its mesh's own bounds,
// turned as it is: tight round a canopy flown on its side; the rider's round the world box of his
// limbs.
#include <vector>

#include "engine/math/Geometry.h"
#include "engine/scene/Component.h"
#include "engine/scene/Object.h"

namespace eng {
class Camera;
class GameObject;
class RendererComponent;
}  // namespace eng

class CharacterManager;
class KiteManager;

class RideSight : public eng::Component {
public:
    eng::Ref<KiteManager> pKiteManager;
    eng::Ref<CharacterManager> pCharacterManager;

protected:
    void OnLateFrame() override;

private:
    struct Projector;
    // The box round the drawn meshes of `renderers` as `camera` (through `projector`) sees them on a
    // screen of `screen` pixels, cut a tenth of the screen past its edges; false when none of it
    // lies within that. `turned`: round each mesh's own bounds turned as it is (a canopy on its
    // side); else round the world box that holds them all (a rider's many small limbs).
    static bool DrawnBox(const eng::Camera& camera, const Projector& projector,
                         const std::vector<eng::Ref<eng::RendererComponent>>& renderers, eng::Vector2 screen,
                         bool turned, eng::Rect& box);
    // The mesh renderers under `root`'s part named `part` (`root` itself when null), gathered again
    // when `root` is another object than last time or one of them has gone.
    static void Gather(const eng::GameObject* root, const char* part, const eng::GameObject*& gatheredFor,
                       std::vector<eng::Ref<eng::RendererComponent>>& out);

    const eng::GameObject* mKiteOf = nullptr;  // the kite model the canopy's renderers are of
    const eng::GameObject* mRiderOf = nullptr;
    std::vector<eng::Ref<eng::RendererComponent>> mCanopy, mRider;
};
