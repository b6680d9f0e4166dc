#pragma once
// The two flying lines, drawn from the rider's harness to the kite's wing tips late in each frame, so
// they follow the kite wherever the frame's steps have left it. On the kite rig's root.
#include "engine/scene/Component.h"
#include "engine/scene/Object.h"

class KiteLines : public eng::Component {
public:
    eng::Ref<eng::GameObject> pHarness;  // the rider's object; the lines start just above it

protected:
    void OnStart() override;
    void OnLateFrame() override;

private:
    eng::Ref<eng::GameObject> mLeft;  // a unit cylinder stretched along the line
    eng::Ref<eng::GameObject> mRight;
};
