#pragma once
// A picture for an image: a texture and the part of it to show, in texture pixels (rows from the
// bottom). An empty rectangle means the whole texture. The texture is held by handle: a destroyed
// texture reads as none and the image draws white.
#include "engine/math/Geometry.h"
#include "engine/render/Texture.h"
#include "engine/scene/Object.h"

namespace eng {

struct Sprite {
    Ref<Texture> texture;
    Rect rect;

    Sprite() = default;
    explicit Sprite(Texture* t, Rect r = {}) : texture(t), rect(r) {}

    const Texture* GetTexture() const { return texture.Get(); }
    bool IsSet() const { return texture.Get() != nullptr; }
    // 0..1 texture coordinates of the shown part.
    Rect UVRect() const {
        const Texture* t = texture.Get();
        if (!t || t->Width() <= 0 || t->Height() <= 0 || rect.width <= 0.0f || rect.height <= 0.0f)
            return {0.0f, 0.0f, 1.0f, 1.0f};
        const float w = static_cast<float>(t->Width()), h = static_cast<float>(t->Height());
        return {rect.x / w, rect.y / h, rect.width / w, rect.height / h};
    }
    bool operator==(const Sprite& o) const { return texture.Get() == o.texture.Get() && rect == o.rect; }
};

}  // namespace eng
