/*
 * Runs start-up registration as one flat sequence with no state or result of its own; each call
 * hands over to the subsystem that owns the templates, so a new subsystem needs both its include
 * and its call here.
 */
#include "game/Core/GameTemplates.h"

#include "game/Audio/AudioTemplates.h"
#include "game/Challenges/ChallengeTemplates.h"
#include "game/Controls/ControlsTemplates.h"
#include "game/Core/CoreTemplates.h"
#include "game/Effects/EffectsTemplates.h"
#include "game/KiteSurf/Character/EquipmentModels.h"
#include "game/KiteSurf/Kite/KiteTemplates.h"
#include "game/Shared/Pallix.h"
#include "game/Terrain/TerrainTemplates.h"
#include "game/Tutorials/CarveJumpTemplates.h"
#include "game/Tutorials/JumpLessonTemplates.h"
#include "game/Tutorials/KiteControlTemplates.h"
#include "game/Tutorials/RidingLessonTemplates.h"
#include "game/Tutorials/WaterLessonTemplates.h"
#include "game/UI/OutGame/EquipmentSelectionModels.h"

void RegisterTemplates() {
    // Before any scene opens the preference store, which checks what an earlier run left pending
    // against these as it opens.
    Pallix::DeclareStoredKeys();
    RegisterAudioTemplates();
    RegisterKiteTemplates();
    RegisterEquipmentModels();
    RegisterEquipmentSelectionModels();
    RegisterTerrainTemplates();
    RegisterEffectsTemplates();
    RegisterChallengeTemplates();
    RegisterControlsTemplates();
    RegisterCoreTemplates();
    // The five lessons come after the subsystems, so by the time a lesson registers, the audio,
    // kite, terrain, effects and controls templates are already in place.
    RegisterKiteControlTemplates();
    RegisterWaterLessonTemplates();
    RegisterJumpLessonTemplates();
    RegisterCarveJumpTemplates();
    RegisterRidingLessonTemplates();
}
