#pragma once
// One ring of the kite control mini-game: it pops in over a dome locator, spins about its own up
// axis and reports every contact with itself as the sender, so the lesson can count only the live
// ring. The template ends its hide by destroying it: a ring hit is never destroyed inside the contact.
#include "engine/core/Event.h"
#include "game/QVA/QVAObjectScale.h"

namespace eng {
class Collider;
}

class TutorialTarget : public QVAObjectScale {
public:
    static inline eng::StaticEvent<TutorialTarget&> TutorialTargetHit;

    float pSpeed = 250.0f;  // degrees per second

    // At the top of its pop-in or resting after it: a contact now counts.
    bool FullyShown() const { return scaledToMax; }

protected:
    void OnFrame() override;
    void OnTriggerEnter(eng::Collider& other) override;
};
