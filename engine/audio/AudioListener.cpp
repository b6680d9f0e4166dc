/*
 * Lists a listener with Audio while it is enabled; a second one draws a warning but is added all
 * the same.
 */
#include "engine/audio/AudioListener.h"

#include <algorithm>

#include "engine/audio/Audio.h"
#include "engine/core/Log.h"

namespace eng {

void AudioListener::OnEnable() {
    auto& all = Audio::Listeners();
    if (!all.empty()) log::Warning("audio", "More than one audio listener is enabled");
    all.push_back(this);
}

void AudioListener::OnDisable() {
    std::erase(Audio::Listeners(), this);
}

}  // namespace eng
