#pragma once
// The detailed models and textures of the kite and board pages, made by code: a bow kite, a C kite
// and the trainer, each with its leading-edge tube and struts, and a twin-tip with rocker, fins,
// straps and pads; a texture per colour of every record (and per kite size for kites), and the
// three brands' artwork. Called once by the game's template registration.
inline constexpr const char* cTrainerKiteHiResModelPath = "Kites/Models/TrainerKiteHiRes";
inline constexpr const char* cBowKiteHiResModelPath = "Kites/Models/BowKiteHiRes";
inline constexpr const char* cCKiteHiResModelPath = "Kites/Models/CKiteHiRes";
inline constexpr const char* cTwinTipHiResModelPath = "Boards/Models/TwinTipHiRes";

// The render layer of the selection models: only the menus' 3D camera draws it.
inline constexpr int cMenuModelLayer = 14;

void RegisterEquipmentSelectionModels();
