#pragma once
// The challenge select screen's parts: the scrolling row and its button, with their drawn art.
namespace eng {
class RectTransform;
class Scene;
}  // namespace eng
class Panel_ChallengeMode;

// Puts the masked, sideways-scrolling row on `page` and returns the screen's panel.
Panel_ChallengeMode* BuildChallengeModePage(eng::Scene& scene, eng::RectTransform* page);
