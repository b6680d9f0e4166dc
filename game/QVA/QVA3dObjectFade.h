#pragma once
// A linear fade for 3D meshes: drives the "_Opacity" float of the own material instance of every mesh
// renderer on its object and active children, switching a renderer off while its opacity is zero.
// The world markers fade their pointers through it.
#include "engine/scene/Component.h"

class QVA3dObjectFade : public eng::Component {
public:
    static constexpr const char* cOpacityProperty = "_Opacity";  // the marker shaders provide it

    float pFadeTime = 1.0f;        // s, a full fade
    float pMaxOpacity = 0.425f;    // opacity when fully up
    float pInitialOpacity = 0.0f;  // opacity applied by Reset (and before the first frame)

    // Starts fading up unless already up.
    void FadeUp();
    // Starts fading down when up.
    void FadeDown();
    // The initial opacity at once; up at full time when it is not zero, down at zero time when it is.
    void Reset();

    // Also true while fading out.
    bool IsShowing() const { return mFadeUp || mIsFading; }
    bool IsFading() const { return mIsFading; }

protected:
    // The reset before the first frame runs at creation, so a FadeUp made between creation and the
    // first frame (a marker shown the frame it is made) is not undone.
    void OnCreate() override { Reset(); }
    void OnFrame() override;

private:
    void ApplyOpacity(float opacity);

    bool mIsFading = false;
    bool mFadeUp = false;
    float mFadeTimer = 0.0f;  // s, 0 to pFadeTime
};
