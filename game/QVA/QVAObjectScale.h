#pragma once
// Pops an object in and out: a show grows it from the start scale past a maximum and bounces it back
// to its end scale; a hide shrinks it to the start scale. A show may switch the object on first, and
// the end of a show or hide may switch it off or destroy it. Subclasses that override the per-frame
// step call the base step.
#include "engine/math/Vector3.h"
#include "engine/scene/Component.h"

// What a show does first.
enum class ObjectScaleStart { Nothing = 0, SwitchOn = 1 };
// What happens when a show or hide has finished; ScaleUp and ScaleDn act like Nothing.
enum class ObjectScaleEnd { Nothing = 0, SwitchOff = 1, Destroy = 2, ScaleUp = 3, ScaleDn = 4 };

class QVAObjectScale : public eng::Component {
public:
    float scaleUpTime = 0.15f;  // s, growth from the start scale to the maximum
    float scaleDnTime = 0.06f;  // s, shrinking to the start scale
    float bounceTime = 0.075f;  // s, settling from the maximum to the end scale
    float startScale = 0.0f;    // uniform scale before a show and after a hide
    float endScale = 1.0f;      // uniform scale at rest after a show
    float maxScale = 1.2f;      // uniform scale at the top of the pop
    ObjectScaleStart showStart = ObjectScaleStart::Nothing;
    ObjectScaleEnd showEnd = ObjectScaleEnd::Nothing;
    ObjectScaleStart hideStart = ObjectScaleStart::Nothing;  // authored; a hide never switches on
    ObjectScaleEnd hideEnd = ObjectScaleEnd::Nothing;

    bool scaledToMax = false;      // the maximum of the current show has been reached
    bool scaleUpFinished = false;  // the last show has finished
    bool scaleDnFinished = false;  // the last hide has finished

    // Nothing while showing; otherwise jumps to the start scale and pops up.
    void Show();
    // Shrinks to the start scale from wherever it is; on an object that is not showing the end action
    // runs at once.
    void Hide();

    bool IsShowing() const { return isShowing; }
    bool IsHiding() const { return !isShowing; }

protected:
    // The pop: move the running transition, then bounce or end. Overrides call this first.
    void OnFrame() override;

private:
    void StartTransition(float uniformTarget, float seconds);
    void PerformEnd();

    bool isShowing = false;                           // the last call was a show
    bool scalingToMax = false;                        // the current transition is the growth to the maximum
    bool scalingUp = false;                           // a show is under way
    eng::Vector3 targetScale;                         // target of the current transition
    float scaleTransitionSpeed = 0.0f;                // scale units per second
    bool inScaleTransition = false;                   // a transition is running
    ObjectScaleEnd theEnd = ObjectScaleEnd::Nothing;  // end action of the current show or hide
};
