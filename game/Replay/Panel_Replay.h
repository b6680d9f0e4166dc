#pragma once
// The replay controls. For now its save request event, which the game flow hears while a replay
// plays; the replay screens add the panel's own behaviour.
#include "engine/core/Event.h"
#include "engine/scene/Component.h"

class Panel_Replay : public eng::Component {
public:
    static inline eng::Event<> SaveReplayRequested;
};
