#pragma once
// Drawn art the menu pages share: the tick, padlock and star icons and the rounded cards the list
// buttons are made of, and a picture element showing one of them.
#include <memory>
#include <string>

#include "engine/math/Color.h"
#include "game/QVA/UIBuild.h"

namespace eng {
class Image;
class RectTransform;
class Scene;
class Texture;
}  // namespace eng

namespace menuart {

enum class Icon { Tick, Padlock, Star };

inline constexpr int cIconSize = 64;  // texels of an icon

// An icon in `color` on a clear square.
std::shared_ptr<eng::Texture> IconArt(Icon icon, eng::Color color);
// A card `width` by `height` texels with rounded corners, a deep-sea rim and a top band in `band`.
std::shared_ptr<eng::Texture> CardArt(int width, int height, eng::Color body, eng::Color band);

// A white-tinted image showing `texture`; the caller keeps the texture alive.
eng::Image* Picture(eng::Scene& scene, const std::string& name, eng::RectTransform* parent,
                    const uibuild::Placement& p, const std::shared_ptr<eng::Texture>& texture);

}  // namespace menuart
