#pragma once
// The board-control lesson's hint panel: a head-upwind or head-downwind message with pictures of how
// the active board control edges (tilt, buttons or slider).
#include "engine/scene/Object.h"
#include "engine/ui/Sprite.h"
#include "game/QVA/QVACanvasGroup.h"
#include "game/Types/BoardControlWarningType.h"

namespace eng {
class GameObject;
class Image;
}  // namespace eng

class BoardControlWarning : public QVACanvasGroup {
public:
    eng::Ref<eng::GameObject> pHeadUpwindMessage;
    eng::Ref<eng::GameObject> pHeadDownwindMessage;
    eng::Ref<eng::Image> pHeadUpwindImage;
    eng::Ref<eng::Image> pHeadDownwindImage;
    eng::Sprite pButtonUp;
    eng::Sprite pButtonDn;
    eng::Sprite pSliderUp;
    eng::Sprite pSliderDn;
    eng::Sprite pTiltUp;
    eng::Sprite pTiltDn;

    // The two pictures for the stored board control; any other control leaves them as they are.
    void SetAppropriateImage();
    void Show(BoardControlWarningType type);
    void ShowImmediate(BoardControlWarningType type);
    using QVACanvasGroup::Show;
    using QVACanvasGroup::ShowImmediate;

private:
    void ShowMessage(BoardControlWarningType type);
};
