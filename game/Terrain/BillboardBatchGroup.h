#pragma once
// A billboard batch: at creation its plants get a height variation that is the same on every run and
// merge into one static mesh with one shared material, which it tints for the weather.
#include <memory>
#include <string>
#include <vector>

#include "engine/math/Color.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Vector3.h"
#include "engine/render/MeshFilter.h"
#include "engine/scene/Component.h"
#include "engine/scene/Object.h"
#include "game/Types/GameEnums.h"

namespace eng {
class GameObject;
class Material;
}  // namespace eng

class BillboardBatchGroup : public eng::Component {
public:
    std::string pCombindPrefab;  // template with a mesh filter and a renderer for the merged mesh
    std::shared_ptr<eng::Material> pCombinedShrubsMaterial;
    std::vector<eng::Color> pWeatherTimeLightColors;  // by WeatherTime

    // As the palm batch's, and the merged object takes the group's own layer.
    eng::GameObject* CombineMeshes(const std::vector<eng::Ref<eng::MeshFilter>>& meshFilters,
                                   std::shared_ptr<eng::Material> sharedMat, const std::string& objectName);
    void SetWeatherTime(WeatherTime weatherTime);

protected:
    void OnCreate() override;

private:
    eng::Vector3 mOriginalPosition;
    eng::Quaternion mOriginalRotation;
};
