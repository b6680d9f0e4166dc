#pragma once
// One item of the saved-rides list: when the ride was saved, its mode and conditions, and its watch
// and delete buttons, which raise class-level requests with the item's header.
#include <string>

#include "engine/core/Event.h"
#include "engine/scene/Component.h"
#include "engine/scene/Object.h"
#include "game/Replay/ReplayDataHeader.h"

namespace eng {
class Label;
}
class GameParameters;

class ReplayButton : public eng::Component {
public:
    using ReplayButtonEvent = eng::StaticEvent<const ReplayDataHeader&>;
    static inline ReplayButtonEvent WatchReplayRequested;
    static inline ReplayButtonEvent DeleteReplayRequested;

    // --- Authored ---
    eng::Ref<eng::Label> pDateText;
    eng::Ref<eng::Label> pTimeText;
    eng::Ref<eng::Label> pGameModeText;
    eng::Ref<eng::Label> pConditionsText;

    void SetButtonText(const ReplayDataHeader& header);
    void OnWatchButtonPressed();
    // Raises the request (the recording is gone once it returns), then has the page rebuild.
    void OnDeleteReplayButtonPressed();
    const ReplayDataHeader& Header() const { return mReplayHeader; }

    // The mode label of stored settings: the lesson, free riding, the challenge kind, else "???".
    static std::string GameModeText(const GameParameters* settings);

private:
    ReplayDataHeader mReplayHeader;
};
