#include "game/UI/OutGame/EquipmentSwipeItem.h"

#include <algorithm>
#include <cctype>

#include "engine/core/Log.h"
#include "engine/input/Input.h"
#include "engine/render/Camera.h"
#include "engine/render/Texture.h"
#include "engine/resources/Resources.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "engine/ui/RectTransform.h"
#include "game/UI/OutGame/EquipmentColorVariants.h"
#include "game/UI/OutGame/EquipmentPageLayout.h"
#include "game/UI/OutGame/UIModel3D.h"

namespace {
constexpr float cNarrowAspect = 1.33f;  // 4:3 and narrower: the farthest depth
constexpr float cWideAspect = 1.8f;     // a little past 16:9: the nearest depth
// Upright: far enough back for the colour row and the bars below the piece, and on a screen narrower
// than 1 : 1.3 in step with its width, so the turning piece keeps its share of it between the arrows.
constexpr float cUprightAspect = EquipmentPageLayout::cUprightAspect;
constexpr float cUprightDepthShare = 1.3f;  // of the farthest landscape depth, at the least
constexpr float cTallestAspect = 0.4f;      // 9:22: the depth stops growing well inside the far clip

float ScreenAspect() {
    const int height = eng::Input::ScreenHeight();
    return height > 0 ? static_cast<float>(eng::Input::ScreenWidth()) / static_cast<float>(height) : 0.0f;
}

const char* KiteSizeSuffix(WindSpeed wind) {
    // The kite size (m^2) a rider takes out in that wind.
    switch (wind) {
        case WindSpeed::kt16:
            return "_12";
        case WindSpeed::kt32:
            return "_7";
        default:
            return "_9";
    }
}

std::string UpperCase(std::string text) {
    std::transform(text.begin(), text.end(), text.begin(),
                   [](unsigned char c) { return static_cast<char>(std::toupper(c)); });
    return text;
}
}  // namespace

float EquipmentSwipeItem::ModelZForAspect(float aspect, float minZ, float maxZ) {
    if (aspect > 0.0f && aspect < cUprightAspect)
        return maxZ * std::max(cUprightDepthShare, 1.0f / std::max(aspect, cTallestAspect));
    if (aspect < cNarrowAspect) return maxZ;
    if (aspect > cWideAspect) return minZ;
    return maxZ + (aspect - cNarrowAspect) * ((maxZ - minZ) / (cNarrowAspect - cWideAspect));
}

std::string EquipmentSwipeItem::TexturePath(const EquipmentSettings& record, int colorID, WindSpeed wind) {
    std::string path = record.HiResTextureFilePath() + std::to_string(colorID);
    if (record.IsKite()) path += KiteSizeSuffix(wind);
    return path;
}

void EquipmentSwipeItem::Initialise(int itemID, UIModel3D* model, const EquipmentSettings& record,
                                    float swipeTime, eng::Camera* modelCamera, int startItemID,
                                    int startColorID, WindSpeed wind) {
    QVASwipeItem::Initialise(itemID);
    mEquipmentSettings = record;
    mModelCamera = modelCamera;
    mModel = model;
    mWindSpeed = wind;
    mModelZ = ModelZForAspect(ScreenAspect(), mModelMinZ, mModelMaxZ);

    // The brand artwork in the slot for its kind of piece.
    eng::Image* brandSlot = record.IsKite() ? pEquipmentBranding_Kite.Get() : pEquipmentBranding_Board.Get();
    if (brandSlot && !record.NameLogo().empty()) {
        mBrandArt = eng::Resources::Load<eng::Texture>(record.NameLogo());
        brandSlot->SetTexture(mBrandArt.get());
        brandSlot->GetGameObject().SetActive(mBrandArt != nullptr);
    }
    if (eng::Label* name = pEquipmentName.Get()) name->SetText(UpperCase(record.Name()));
    SetSwipeTime(swipeTime);

    if (!mListening) EquipmentColorVariants::ColorChosen.Add(this, &EquipmentSwipeItem::HandleColorChosen);
    mListening = true;
    const size_t colours = record.ColorVariants().size();
    int colour = 0;
    if (colours >= 2 && itemID == startItemID) colour = startColorID;
    if (colour < 0 || static_cast<size_t>(colour) >= std::max<size_t>(colours, 1)) {
        // A stored colour this piece does not come in (an older list, a damaged profile).
        eng::log::Error("ui", "Stored colour is not offered; showing the first colour");
        colour = 0;
    }
    mColorIdx = 0;
    if (EquipmentColorVariants* row = pColorOptions.Get()) {
        row->GetGameObject().SetActive(colours >= 2);
        row->InitialiseColorOptions(itemID, record.ColorVariants(), colour);
    } else {
        HandleColorChosen(itemID, colour);
    }
}

void EquipmentSwipeItem::HandleColorChosen(int itemID, int colorID) {
    if (itemID != this->itemID() || colorID < 0) return;
    // A piece with no colours listed still has its colour 0.
    const size_t colours = std::max<size_t>(mEquipmentSettings.ColorVariants().size(), 1);
    if (static_cast<size_t>(colorID) >= colours) return;
    mColorIdx = colorID;
    if (UIModel3D* model = mModel.Get())
        model->ApplyTexture(TexturePath(mEquipmentSettings, colorID, mWindSpeed));
}

void EquipmentSwipeItem::Cleanup() {
    if (mListening) EquipmentColorVariants::ColorChosen.Remove(this, &EquipmentSwipeItem::HandleColorChosen);
    mListening = false;
}

void EquipmentSwipeItem::OnDestroy() {
    Cleanup();
}

bool EquipmentSwipeItem::Show(SwipeDirection swipeDir, bool animate) {
    const bool result = QVASwipeItem::Show(swipeDir, animate);
    if (UIModel3D* model = mModel.Get()) model->Reset();
    if (!animate) UpdateModelPosition();
    return result;
}

bool EquipmentSwipeItem::Hide(SwipeDirection swipeDir, bool animate) {
    const bool result = QVASwipeItem::Hide(swipeDir, animate);
    if (!animate) UpdateModelPosition();
    return result;
}

void EquipmentSwipeItem::OnFrame() {
    QVASwipeItem::OnFrame();
    if (isAnimating()) UpdateModelPosition();
    if (onShow())
        if (UIModel3D* model = mModel.Get()) model->StartAnimating();
}

void EquipmentSwipeItem::FitModelToScreen() {
    mModelZ = ModelZForAspect(ScreenAspect(), mModelMinZ, mModelMaxZ);
    UpdateModelPosition();
}

void EquipmentSwipeItem::UpdateModelPosition() {
    UIModel3D* model = mModel.Get();
    const eng::Camera* camera = mModelCamera.Get();
    const eng::RectTransform* locator = pModelLocator.Get();
    if (!model || !camera || !locator) return;
    const eng::Vector3 screen = locator->Position();
    model->GetGameObject().GetTransform().SetPosition(
        camera->ScreenToWorldPoint({screen.x, screen.y, mModelZ}));
}
