#pragma once
// PNG files to and from textures (rows bottom-up in the texture, top-down in the file).
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/render/Texture.h"

namespace eng::TextureIO {

// Null (logged) when the file is missing or not an image stb_image reads.
std::shared_ptr<Texture> LoadPng(const std::string& path);
std::shared_ptr<Texture> LoadPngFromMemory(const uint8_t* data, size_t size);
// False (logged) when the file cannot be written.
bool SavePng(const Texture& texture, const std::string& path);
std::vector<uint8_t> EncodePng(const Texture& texture);

}  // namespace eng::TextureIO
