#pragma once
// The board object. For now it only reports its contacts: its trigger, on the board object, raises
// the tag of whatever it starts touching, unless the rider is paused.
#include <string>

#include "engine/core/Event.h"
#include "engine/scene/Component.h"

class BoardManager : public eng::Component {
public:
    static inline eng::Event<const std::string&> BoardCollidedWithTerrain;

    void OnTriggerEnter(eng::Collider& other) override;
    void OnPauseGame() { mPaused = true; }
    void OnResumeGame() { mPaused = false; }

private:
    bool mPaused = false;  // contacts while paused raise nothing
};
