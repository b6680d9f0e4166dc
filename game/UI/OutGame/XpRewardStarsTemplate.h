#pragma once
// The XP reward's star widget: four groups of one to four stars, centred in the placement.
#include "game/QVA/UIBuild.h"

namespace eng {
class RectTransform;
class Scene;
}  // namespace eng
class XpRewardStars;

XpRewardStars* BuildXpRewardStars(eng::Scene& scene, eng::RectTransform* parent,
                                  const uibuild::Placement& placement);
