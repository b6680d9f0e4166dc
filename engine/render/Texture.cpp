/*
 * Keeps a picture in memory as four bytes per pixel, red, green, blue, alpha, row after row.
 * Resize sets the buffer's size, which the pixel accessors rely on for their bounds checks.
 */
#include "engine/render/Texture.h"

#include <algorithm>
#include <cmath>

namespace eng {

Texture::Texture(int width, int height) {
    Resize(width, height);
}

// Negative sizes count as zero. The old picture is lost even when the size stays the same, as
// every byte is reset to 0.
void Texture::Resize(int width, int height) {
    mWidth = std::max(0, width);
    mHeight = std::max(0, height);
    mPixels.assign(static_cast<size_t>(mWidth) * static_cast<size_t>(mHeight) * 4u, 0);
    ++mVersion;
}

Color Texture::GetPixel(int x, int y) const {
    if (x < 0 || y < 0 || x >= mWidth || y >= mHeight || mPixels.empty()) return Color::Clear();
    // At width 4, pixel (1, 2) starts at byte (2 * 4 + 1) * 4 = 36.
    const size_t i = (static_cast<size_t>(y) * static_cast<size_t>(mWidth) + static_cast<size_t>(x)) * 4u;
    return Color::FromBytes(mPixels[i], mPixels[i + 1], mPixels[i + 2], mPixels[i + 3]);
}

void Texture::SetPixel(int x, int y, Color c) {
    if (x < 0 || y < 0 || x >= mWidth || y >= mHeight || mPixels.empty()) return;
    const size_t i = (static_cast<size_t>(y) * static_cast<size_t>(mWidth) + static_cast<size_t>(x)) * 4u;
    // Clamping first keeps the result within 0 to 255; 0.5 gives 127.5, which rounds to 128.
    auto toByte = [](float v) { return static_cast<uint8_t>(std::lround(mathf::Clamp01(v) * 255.0f)); };
    mPixels[i] = toByte(c.r);
    mPixels[i + 1] = toByte(c.g);
    mPixels[i + 2] = toByte(c.b);
    mPixels[i + 3] = toByte(c.a);
}

}  // namespace eng
