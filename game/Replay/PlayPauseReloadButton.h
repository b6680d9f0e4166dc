#pragma once
// The picture of the replay panel's play button: reload once the recording has finished, pause
// while it plays, play otherwise. Its press is bound to the game flow in the scene.
#include <memory>
#include <vector>

#include "engine/scene/Component.h"
#include "engine/scene/Object.h"
#include "engine/ui/Sprite.h"
#include "game/Types/ReplayStatus.h"

namespace eng {
class Image;
class Texture;
}  // namespace eng

class PlayPauseReloadButton : public eng::Component {
public:
    // --- Authored ---
    eng::Ref<eng::Image> pButtonSprite;
    eng::Sprite pPlaySprite;
    eng::Sprite pPauseSprite;
    eng::Sprite pReloadSprite;
    std::vector<std::shared_ptr<eng::Texture>> pPictures;  // keeps the pictures' textures alive

    void UpdateButtonForStatus(ReplayStatus status);
};
