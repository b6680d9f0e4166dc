#pragma once
// A directional light (the sun): it shines along its object's forward axis.
#include <vector>

#include "engine/math/Color.h"
#include "engine/math/Vector3.h"
#include "engine/scene/Component.h"

namespace eng {

enum class LightType { Directional };

class Light : public Component {
public:
    Light();
    ~Light() override;

    LightType Type() const { return LightType::Directional; }
    Color GetColor() const { return mColor; }
    void SetColor(Color c) { mColor = c; }
    float Intensity() const { return mIntensity; }
    void SetIntensity(float i) { mIntensity = i < 0.0f ? 0.0f : i; }
    // Unit direction the light travels in (world space).
    Vector3 Direction() const;

    // Every live light, in creation order.
    static const std::vector<Light*>& All();

private:
    Color mColor = Color::White();
    float mIntensity = 1.0f;
};

}  // namespace eng
