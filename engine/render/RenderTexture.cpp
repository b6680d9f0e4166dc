#include "engine/render/RenderTexture.h"

#include "engine/core/Log.h"

namespace eng {

RenderTexture::RenderTexture(int width, int height, int depthBits) : Texture(width, height) {
    if (depthBits != 0 && depthBits != 16 && depthBits != 24) {
        log::Warning("render", "Render texture depth must be 0, 16 or 24 bits; using 24");
        depthBits = 24;
    }
    mDepthBits = depthBits;
    SetWrap(TextureWrap::Clamp);
    // Its pixels live on the GPU: a CPU copy would only sit unread.
    ReleasePixels();
}

}  // namespace eng
