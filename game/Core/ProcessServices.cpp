#include "game/Core/ProcessServices.h"

#include "engine/core/Event.h"
#include "engine/input/Input.h"
#include "engine/loc/Localization.h"
#include "engine/resources/Resources.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Templates.h"
#include "game/Audio/AudioTemplates.h"
#include "game/Audio/VZLAudioManager.h"
#include "game/Replay/ReplaySaveLoad.h"
#include "game/Shared/LanguageManager.h"
#include "game/Shared/Pallix.h"

namespace process_services {

VZLAudioManager* Create(eng::Scene& scene) {
    Pallix::instance();
    if (VZLAudioManager* kept = VZLAudioManager::instance()) return kept;
    // Made during the scene's build, it takes up its instance only as the build ends.
    eng::GameObject* made = eng::Templates::Instantiate(scene, cAudioManagerTemplate);
    return made ? made->GetComponentInChildren<VZLAudioManager>(true) : nullptr;
}

void Reset() {
    Pallix::ResetSingletonForNewRun();
    eng::Input::SetBackend(nullptr);
    eng::Resources::SetContentRoot("");
    LanguageManager::SetDeviceLanguageQuery({});
    LanguageManager::ResetAvailableLanguages();
    eng::Localization::Reset();
    ReplaySaveLoad::ForgetHeaders();
    // The last run's objects are gone; a listener they left would be called on nothing.
    eng::static_events::ClearAll();
}

}  // namespace process_services
