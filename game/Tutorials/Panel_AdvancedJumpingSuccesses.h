#pragma once
// The advanced-jumping checklist: the three tricks asked for, each with a done or not-done sprite.
#include <memory>
#include <vector>

#include "engine/render/Texture.h"
#include "engine/scene/Object.h"
#include "engine/ui/Image.h"
#include "game/QVA/QVACanvasGroup.h"
#include "game/Types/AirTrickType.h"

class Panel_AdvancedJumpingSuccesses : public QVACanvasGroup {
public:
    eng::Sprite pTrickIncompleteSprite;
    eng::Sprite pTrickCompleteSprite;
    eng::Ref<eng::Image> pHeelBack180, pHeelFront360, pToeBack360;
    std::vector<std::shared_ptr<eng::Texture>> pPictures;  // keeps the sprites' textures alive

    void Reset();
    // The trick's image marked done; a trick or side not asked for changes nothing.
    void TrickCompleted(AirTrickType trickType, bool isToeside);
};
