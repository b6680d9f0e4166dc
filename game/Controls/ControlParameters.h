#pragma once
// The stored control configuration (kite and board control choices, tilt
// sensitivities, control layouts). A plain object that the profile creates on
// first use and initialises once. For now only its life cycle; the controls
// add the settings and their preference keys.
class ControlParameters {
public:
    // Reads the stored control settings (writing first-run defaults). Called once by the profile.
    void Initialise();
    bool Initialised() const { return mInitialised; }

private:
    bool mInitialised = false;  // Initialise has run
};
