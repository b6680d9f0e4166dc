#pragma once
// A texture kept on the CPU as RGBA8; a GPU backend uploads it when its version moves.
// Pixel rows run from the bottom (row 0) to the top.
#include <cstdint>
#include <string>
#include <vector>

#include "engine/math/Color.h"
#include "engine/scene/Object.h"

namespace eng {

// Bilinear reads the nearest smaller copy (mip level) only: blending two of them would double a
// software rasteriser's texture work for a change hard to see.
enum class TextureFilter { Point, Bilinear };
enum class TextureWrap { Repeat, Clamp };

class Texture : public Object {
public:
    Texture(int width, int height);
    int Width() const { return mWidth; }
    int Height() const { return mHeight; }

    // Out-of-range reads give transparent black; out-of-range writes are ignored.
    Color GetPixel(int x, int y) const;
    void SetPixel(int x, int y, Color c);
    const std::vector<uint8_t>& Pixels() const { return mPixels; }  // RGBA8, bottom row first
    std::vector<uint8_t>& MutablePixels() { return mPixels; }       // call Apply after writing
    void Resize(int width, int height);
    // Frees the CPU copy and keeps the size; reads then give transparent black and writes are
    // ignored until Resize.
    void ReleasePixels() { std::vector<uint8_t>().swap(mPixels); }
    bool HasPixels() const { return !mPixels.empty(); }
    // Marks the pixels changed so the GPU copy is refreshed before the next draw.
    void Apply() { ++mVersion; }
    // Textures stay RGBA8: block compression would save little at our sizes and blur the atlas.
    void Compress(bool /*highQuality*/) {}
    unsigned Version() const { return mVersion; }

    TextureFilter Filter() const { return mFilter; }
    void SetFilter(TextureFilter f) {
        mFilter = f;
        ++mVersion;
    }
    TextureWrap Wrap() const { return mWrap; }
    void SetWrap(TextureWrap w) {
        mWrap = w;
        ++mVersion;
    }

    // Backend-owned handle (0 = not uploaded yet).
    unsigned GpuHandle() const { return mGpuHandle; }
    void SetGpuHandle(unsigned h, unsigned uploadedVersion) {
        mGpuHandle = h;
        mUploadedVersion = uploadedVersion;
    }
    unsigned UploadedVersion() const { return mUploadedVersion; }

private:
    int mWidth = 0;
    int mHeight = 0;
    std::vector<uint8_t> mPixels;
    TextureFilter mFilter = TextureFilter::Bilinear;
    TextureWrap mWrap = TextureWrap::Repeat;
    unsigned mVersion = 1;
    unsigned mGpuHandle = 0;
    unsigned mUploadedVersion = 0;
};

}  // namespace eng
