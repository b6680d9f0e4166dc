#pragma once
// The clock digits of a lesson over its wind-window dome's clock locators. The dome's locators may be
// held as transforms or as their objects; either reads the same.
#include "engine/scene/GameObject.h"
#include "engine/scene/Object.h"
#include "engine/scene/Transform.h"
#include "game/Tutorials/VZLTutorial_UI.h"
#include "game/Tutorials/WindWindowDome.h"

namespace lesson_clock {

inline const eng::Transform* At(const eng::Ref<eng::Transform>& locator) {
    return locator.Get();
}
inline const eng::Transform* At(const eng::Ref<eng::GameObject>& locator) {
    return locator ? &locator->GetTransform() : nullptr;
}

// Without a dome the digits stay where they are. `shift` (m) moves the dome's hours.
inline void InitialiseAtDome(VZLTutorial_UI* ui, const WindWindowDome* dome, eng::Vector3 shift = {}) {
    if (!ui || !dome) return;
    ui->InitialiseClockFace(At(dome->pOclock9), At(dome->pOclock10), At(dome->pOclock11), At(dome->pOclock12),
                            At(dome->pOclock1), At(dome->pOclock2), At(dome->pOclock3), shift);
}

}  // namespace lesson_clock
