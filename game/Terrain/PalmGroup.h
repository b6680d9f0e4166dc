#pragma once
// One palm set below a palm batch: its fronds and trunk meshes at detail levels 0 (finest) to 2.
#include <vector>

#include "engine/render/MeshFilter.h"
#include "engine/scene/Component.h"
#include "engine/scene/Object.h"

class PalmGroup : public eng::Component {
public:
    std::vector<eng::Ref<eng::MeshFilter>> frongs_lod0;
    std::vector<eng::Ref<eng::MeshFilter>> frongs_lod1;
    std::vector<eng::Ref<eng::MeshFilter>> frongs_lod2;
    std::vector<eng::Ref<eng::MeshFilter>> trunks_lod0;
    std::vector<eng::Ref<eng::MeshFilter>> trunks_lod1;
    std::vector<eng::Ref<eng::MeshFilter>> trunks_lod2;
};
