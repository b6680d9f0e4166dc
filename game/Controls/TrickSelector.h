#pragma once
// One button of the trick selector's fan: its colours for pressed and released, its opacity when
// disabled, its label, and the touch marker that demonstrations show on it.
#include <string>

#include "engine/math/Color.h"
#include "engine/scene/Component.h"
#include "engine/scene/Object.h"

namespace eng {
class CanvasGroup;
class Image;
class Label;
class RectTransform;
}  // namespace eng

class TrickSelector : public eng::Component {
public:
    eng::Ref<eng::Label> pTrickName;  // may be absent (the centre button)
    eng::Color pNormalColor{1.0f, 1.0f, 1.0f, 1.0f};
    eng::Color pSelectedColor{1.0f, 0.55f, 0.15f, 1.0f};
    float mDisabledOpacity = 0.5f;
    float mEnabledOpacity = 1.0f;
    eng::Ref<eng::RectTransform> pTouch;  // the demonstrations' finger marker

    virtual void SetSimulatedButtonTouchPosition();
    virtual void OnPress(bool withTouch);
    virtual void OnRelease(bool withTouch);
    virtual void SetDisabled(bool isDisabled);

    void Reset();
    void SetLabel(const std::string& text);
    bool isDisabled() const { return mDisabled; }
    bool TouchShowing() const;

protected:
    eng::Image* baseImage();
    eng::CanvasGroup* canvasGroup();

    bool mDisabled = false;

private:
    eng::Ref<eng::Image> mBaseImage;
    eng::Ref<eng::CanvasGroup> mCanvasGroup;
};
