#pragma once
// A texture a camera draws into. Its pixels live on the GPU; the CPU copy is filled only by
// Renderer::ReadPixels. Null-backend runs keep the size and settings only.
#include "engine/render/Texture.h"

namespace eng {

class RenderTexture : public Texture {
public:
    // depthBits: 0 (no depth buffer), 16 or 24; anything else becomes 24 (logged).
    RenderTexture(int width, int height, int depthBits = 16);
    int DepthBits() const { return mDepthBits; }
    // Kept for callers that mark power-of-two targets; sizes are used as given either way.
    bool IsPowerOfTwo() const { return mPowerOfTwo; }
    void SetPowerOfTwo(bool p) { mPowerOfTwo = p; }

private:
    int mDepthBits = 16;
    bool mPowerOfTwo = false;
};

}  // namespace eng
