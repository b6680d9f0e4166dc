#pragma once
// The kite's templates: the kite models the kite records name, and the kite rig (the kite manager
// with its lines root and the authored kite lists). Called once by the game's template registration.
void RegisterKiteTemplates();

// The kite rig: "KiteManager" with its "LinesRoot" and the kite lists read from content.
inline constexpr const char* cKiteRigPath = "KiteSurf/KiteRig";
// The riding-area marker: an arrow near the rider pointing back to the riding area.
inline constexpr const char* cKiteAreaMarkerTemplate = "KiteSurf/KiteAreaMarker";

// Resource paths of the built-in kite models.
inline constexpr const char* cTrainerKiteModelPath = "Kites/Models/TrainerKite";
inline constexpr const char* cBowKiteModelPath = "Kites/Models/BowKite";
inline constexpr const char* cCKiteModelPath = "Kites/Models/CKite";
