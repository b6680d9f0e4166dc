#include "game/Controls/ControlParameters.h"

void ControlParameters::Initialise() {
    mInitialised = true;
}
