/*
 * Averages the frame rate over an interval and writes it to the label on the same object, starting
 * afresh after each refresh.
 */
#include "game/UI/General/FrameRate.h"

#include "engine/core/Culture.h"
#include "engine/core/Log.h"
#include "engine/core/TextFormat.h"
#include "engine/loop/Time.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Label.h"

void FrameRate::Initialise() {
    if (!GetGameObject().GetComponent<eng::Label>()) {
        eng::log::Error("ui", "FPS counter needs a UILabel component!");
        SetEnabled(false);
        return;
    }
    GetGameObject().SetActive(true);
    timeleft = updateInterval;
}

void FrameRate::OnFrame() {
    const float dt = eng::Time::DeltaTime();
    if (!(dt > 0.0f)) return;
    timeleft -= dt;
    // A time scale of 0.5 with a step of 0.01 counts as 50. The rates themselves are averaged, so
    // steps of 0.01 and 0.03 at normal speed show 66.67.
    accum += eng::Time::TimeScale() / dt;
    ++frames;
    if (timeleft <= 0.0f) {
        if (eng::Label* label = GetGameObject().GetComponent<eng::Label>())
            label->SetText(eng::fmt::Composite(eng::Culture::Invariant(), "{0:F2} FPS",
                                               accum / static_cast<float>(frames)));
        accum = 0.0f;
        frames = 0;
        timeleft = updateInterval;
    }
}
