#pragma once
// A palm batch: at creation the palm sets below it merge into one fronds and one trunks mesh per
// detail level (or, in diffuse mode, only swap their materials); then it shows one level at a time
// and tints its two shared materials for the weather.
#include <array>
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
class RendererComponent;
}  // namespace eng
class PalmGroup;

struct WeatherTimeTreeSettings {
    float baseLight = 0.0f;  // light the palms have before the sun, 0..1
    eng::Color color = eng::Color::White();
};

class TreeBatchGroup : public eng::Component {
public:
    static constexpr int cLevels = 3;

    std::string pCombindPrefab;  // template with a mesh filter and a renderer, one copy per merged mesh
    std::shared_ptr<eng::Material> pCombinedFrongsMaterial;
    std::shared_ptr<eng::Material> pDiffuseFrondsMaterial;
    int pCombinedFrongsLayer = 21;
    std::shared_ptr<eng::Material> pCombinedTrunksMaterial;
    std::shared_ptr<eng::Material> pDiffuseTrunksMaterial;
    int pCombinedTrunksLayer = 22;
    std::vector<WeatherTimeTreeSettings> pWeatherTimeFrondsColors;  // by WeatherTime
    std::vector<WeatherTimeTreeSettings> pWeatherTimeTrunksColors;  // by WeatherTime
    bool pUseDiffuse = false;  // keep the separate objects and only swap their materials

    eng::GameObject* CombineMeshes(const std::vector<eng::Ref<eng::MeshFilter>>& meshFilters,
                                   std::shared_ptr<eng::Material> sharedMat, const std::string& objectName);
    // Fronds of level lodLevel only; trunks too except at level 2. Nothing when unchanged.
    void SetLODLevel(int lodLevel);
    void SetWeatherTime(WeatherTime weatherTime);

    int CurrentLOD() const { return mCurrentLOD; }
    eng::GameObject* Frongs(int level) const { return mFrongs[static_cast<size_t>(level)].Get(); }
    eng::GameObject* Trunks(int level) const { return mTrunks[static_cast<size_t>(level)].Get(); }

protected:
    void OnCreate() override;

private:
    void Merge();
    void SetUpDiffuse();

    std::array<eng::Ref<eng::GameObject>, cLevels> mFrongs;
    std::array<eng::Ref<eng::GameObject>, cLevels> mTrunks;
    std::vector<eng::Ref<PalmGroup>> mPalmSets;
    eng::Vector3 mOriginalPosition;
    eng::Quaternion mOriginalRotation;
    std::array<std::vector<eng::Ref<eng::RendererComponent>>, cLevels> mDiffuseFronds;
    std::array<std::vector<eng::Ref<eng::RendererComponent>>, cLevels> mDiffuseTrunks;
    int mCurrentLOD = -1;  // none chosen yet
};
