#pragma once
// Test rig: a bar hung at a locator and aimed at the kite, bent toward the locator's forward when
// the kite is 75 degrees or more off it. Only a caller moves it.
#include "engine/math/Vector3.h"
#include "engine/scene/Component.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Object.h"

class Debug_Bar : public eng::Component {
public:
    static constexpr float cMaxAimAngle = 75.0f;  // degrees off the locator before the aim is bent
    // 20 m of line at 15 degrees from the locator's forward: 20 x sin 15.
    static constexpr float cBentAimForward = 5.1763816f;  // m
    static constexpr float cBentAimSide = 20.0f;          // m

    eng::Ref<eng::GameObject> pBarLocator;

    void UpdateBar(eng::Vector3 kitePosition);
};
