#pragma once
// Sits on the kite model's collider and relays the start of every contact as the tag of the object
// touched, to whoever listens (the kite manager, while active).
#include <string>

#include "engine/core/Event.h"
#include "engine/scene/Component.h"

class KiteCollider : public eng::Component {
public:
    static inline eng::StaticEvent<const std::string&> KiteCollisionStart;

    void OnCollisionStart(eng::Collider& other) override;
};
