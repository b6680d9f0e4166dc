/*
 * Turns image files or in-memory image bytes into RGBA8 textures through stb_image, and textures
 * back into PNG bytes or files through stb_image_write. Both loaders end in one helper that flips
 * the rows and frees the decoder's buffer. Saving encodes the whole picture in memory first, then
 * hands the finished bytes to the atomic file writer.
 */
#include "engine/render/TextureIO.h"

#include <stb_image.h>
#include <stb_image_write.h>

#include <cstring>

#include "engine/core/AtomicFile.h"
#include "engine/core/Log.h"

namespace eng::TextureIO {
namespace {

// Takes over `pixels`, which must be an stb_image buffer of four channels, and frees it on the
// failing path as well as the good one.
std::shared_ptr<Texture> FromStb(unsigned char* pixels, int w, int h) {
    if (!pixels || w <= 0 || h <= 0) {
        if (pixels) stbi_image_free(pixels);
        log::Error("render", "Texture image could not be decoded");
        return nullptr;
    }
    auto t = std::make_shared<Texture>(w, h);
    std::vector<uint8_t>& dst = t->MutablePixels();
    const size_t row = static_cast<size_t>(w) * 4u;
    // The file's first row is the top; the texture's is the bottom.
    for (int y = 0; y < h; ++y)
        std::memcpy(dst.data() + static_cast<size_t>(h - 1 - y) * row, pixels + static_cast<size_t>(y) * row,
                    row);
    stbi_image_free(pixels);
    // The bytes went in through MutablePixels, which leaves the version alone.
    t->Apply();
    return t;
}

// Row y lands at Height - 1 - y: in a texture three rows high, row 0 becomes row 2 and row 1
// stays.
std::vector<uint8_t> TopDown(const Texture& t) {
    const size_t row = static_cast<size_t>(t.Width()) * 4u;
    std::vector<uint8_t> out(row * static_cast<size_t>(t.Height()));
    if (t.Pixels().size() < out.size()) return out;  // no CPU copy (a render target): clear
    for (int y = 0; y < t.Height(); ++y)
        std::memcpy(out.data() + static_cast<size_t>(t.Height() - 1 - y) * row,
                    t.Pixels().data() + static_cast<size_t>(y) * row, row);
    return out;
}

}  // namespace

std::shared_ptr<Texture> LoadPng(const std::string& path) {
    int w = 0, h = 0, n = 0;
    unsigned char* pixels = stbi_load(path.c_str(), &w, &h, &n, 4);
    if (!pixels) {
        log::Error("render", "Texture file could not be read");
        return nullptr;
    }
    return FromStb(pixels, w, h);
}

std::shared_ptr<Texture> LoadPngFromMemory(const uint8_t* data, size_t size) {
    // stb_image takes the length as an int, so a size above the largest int is refused before the
    // cast below.
    if (!data || size == 0 || size > 0x7fffffffu) {
        log::Error("render", "Texture image could not be decoded");
        return nullptr;
    }
    int w = 0, h = 0, n = 0;
    unsigned char* pixels = stbi_load_from_memory(data, static_cast<int>(size), &w, &h, &n, 4);
    return FromStb(pixels, w, h);
}

bool SavePng(const Texture& texture, const std::string& path) {
    if (texture.Width() <= 0 || texture.Height() <= 0) {
        log::Error("render", "Empty texture cannot be saved");
        return false;
    }
    // Encoded first and written atomically, so a full disk leaves no cut-off PNG behind.
    const std::vector<uint8_t> png = EncodePng(texture);
    // EncodePng reports failure as an empty vector; the file is then not touched.
    if (png.empty() || WriteFileAtomic(path, png) != AtomicWriteResult::Written) {
        log::Error("render", "Texture file could not be written");
        return false;
    }
    return true;
}

std::vector<uint8_t> EncodePng(const Texture& texture) {
    std::vector<uint8_t> out;
    if (texture.Width() <= 0 || texture.Height() <= 0) return out;
    const std::vector<uint8_t> rows = TopDown(texture);
    // Captures nothing, so it converts to the plain function pointer stb expects; the vector
    // travels as `context`. Appending keeps the output whole however many pieces stb sends.
    auto append = [](void* context, void* data, int size) {
        auto* bytes = static_cast<const uint8_t*>(data);
        static_cast<std::vector<uint8_t>*>(context)->insert(
            static_cast<std::vector<uint8_t>*>(context)->end(), bytes, bytes + size);
    };
    if (!stbi_write_png_to_func(append, &out, texture.Width(), texture.Height(), 4, rows.data(),
                                texture.Width() * 4))
        out.clear();
    return out;
}

}  // namespace eng::TextureIO
