#pragma once
// The services that live as long as the process, and the other state kept in statics: made in one
// place and in one order when the main scene is built, and returned to a fresh start in one call.
namespace eng {
class Scene;
}  // namespace eng
class VZLAudioManager;

namespace process_services {

// The profile first (the audio manager reads its sound settings as it starts), then the audio
// manager; either one already made is kept, so a rebuilt main scene finds the same services. Gives
// the audio manager for the scene's build to hand to the managers (null without its template).
VZLAudioManager* Create(eng::Scene& scene);

// A fresh process for the next test or recording: no profile, no input device, the built-in
// content, the device's own language and no language list, no loaded texts, no saved recordings
// listed, nobody listening to any class's static event. The next scene makes the services again.
void Reset();

}  // namespace process_services
