#pragma once
// The replay panel's time bar: its pointer rises from the recording's start to its end and dragging
// it scrubs. For now its class-level events, which the game flow hears while a replay plays; the
// replay screens add the bar itself.
#include "engine/core/Event.h"
#include "engine/scene/Component.h"

class ReplayTimeBar : public eng::Component {
public:
    static inline eng::Event<> ScrubStarted;
    static inline eng::Event<float> Scrubbing;  // the suggested game time (s)
    static inline eng::Event<> ScrubEnded;
};
