// The shared equipment material: the kite, bar, board, rider and harness textures pasted into one
// atlas, so all the equipment draws with one material and one texture.
#include <algorithm>
#include <cstring>

#include "engine/render/Material.h"
#include "engine/render/Texture.h"
#include "engine/resources/Resources.h"
#include "game/KiteSurf/Character/CharacterManager.h"
#include "game/KiteSurf/Character/EquipmentModels.h"
#include "game/KiteSurf/Kite/KiteManager.h"
#include "game/KiteSurf/KiteSurfManager.h"
#include "game/Types/GameParameters.h"

namespace {
// Pastes a loaded source at its origin, then releases the resource it came from.
void PasteAndRelease(eng::Texture& atlas, AtlasRegion at, const std::shared_ptr<eng::Texture>& tex,
                     const std::string& path) {
    if (!tex) return;
    KiteSurfManager::PasteTextureIntoBase(atlas, at.x, at.y, *tex);
    if (!path.empty()) eng::Resources::Unload(path);
}
}  // namespace

void KiteSurfManager::PasteTextureIntoBase(eng::Texture& baseTex, int x, int y, const eng::Texture& tex) {
    // Row by row, clipped to the atlas: a source too big for its region never writes past the edge.
    const int c0 = std::max(0, -x);
    const int c1 = std::min(tex.Width(), baseTex.Width() - x);
    if (c1 <= c0) return;
    const size_t rowBytes = static_cast<size_t>(c1 - c0) * 4;
    const std::vector<uint8_t>& src = tex.Pixels();
    std::vector<uint8_t>& dst = baseTex.MutablePixels();
    for (int r = std::max(0, -y); r < tex.Height() && y + r < baseTex.Height(); ++r) {
        const size_t from =
            (static_cast<size_t>(r) * static_cast<size_t>(tex.Width()) + static_cast<size_t>(c0)) * 4;
        const size_t to = (static_cast<size_t>(y + r) * static_cast<size_t>(baseTex.Width()) +
                           static_cast<size_t>(x + c0)) *
                          4;
        std::memcpy(&dst[to], &src[from], rowBytes);
    }
}

std::shared_ptr<eng::Material> KiteSurfManager::CreateSharedKiteSurferMaterial(
    const GameParameters& settings) {
    KiteManager* kite = pKiteManager.Get();
    CharacterManager* rider = pCharacterManager.Get();
    // The last session released the textures it pasted.
    RegisterEquipmentTextures();
    auto atlas = std::make_shared<eng::Texture>(cAtlasSize, cAtlasSize);
    const int kiteID = kite ? kite->ValidKiteID(settings.KiteID()) : 0;
    if (kite) {
        const std::string path =
            kite->KiteTexturePath(kiteID, settings.KiteColorID(), kite->SessionWindSpeed());
        PasteAndRelease(*atlas, cKiteRegion, kite->LoadTexture(kiteID, settings.KiteColorID()), path);
    }
    if (rider) {
        const std::string barPath = GetBarTexturePathForKite(kiteID);
        PasteAndRelease(*atlas, cBarRegion, rider->LoadBarTexture(barPath), barPath);
        PasteAndRelease(*atlas, cBoardRegion, rider->LoadBoardTexture(settings.BoardID()),
                        rider->BoardTexturePath(settings.BoardID()));
        PasteAndRelease(*atlas, cRiderRegion, rider->LoadCharacterTexture(settings.CharacterID()),
                        rider->CharacterTexturePath(settings.CharacterID()));
        PasteAndRelease(*atlas, cHarnessRegion, rider->LoadHarnessTexture(settings.HarnessID()),
                        rider->HarnessTexturePath(settings.HarnessID()));
    }
    atlas->Apply();
    atlas->Compress(false);
    atlas->Apply();
    auto material = eng::Material::Create("QVA Shaders/QVADiffuse");
    material->SetName("SharedKitesurfer");
    material->SetTexture("_MainTexture", atlas);
    if (kite) kite->ApplySharedMaterial(kiteID, material);
    if (rider) rider->ApplySharedMaterial(material);
    return material;
}
