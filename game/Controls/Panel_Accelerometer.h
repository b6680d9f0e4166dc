#pragma once
// The tilt gauge beside a lesson's tilt practice: it follows the device only while updates are
// allowed.
#include "engine/scene/Component.h"

class Panel_Accelerometer : public eng::Component {
public:
    void SetAllowUpdates(bool allow) { mAllowUpdates = allow; }
    bool AllowUpdates() const { return mAllowUpdates; }

private:
    bool mAllowUpdates = false;
};
