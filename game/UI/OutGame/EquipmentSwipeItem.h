#pragma once
// One page of an equipment pager: the piece's brand artwork, its name, its colour row and the point
// under which its detailed model stands. The model travels with the page while it slides and turns
// once the page is on show.
#include <memory>
#include <string>

#include "engine/scene/Object.h"
#include "game/QVA/QVASwipeItem.h"
#include "game/Types/EquipmentSettings.h"
#include "game/Types/GameEnums.h"

namespace eng {
class Camera;
class Image;
class Label;
class RectTransform;
class Texture;
}  // namespace eng
class EquipmentColorVariants;
class UIModel3D;

class EquipmentSwipeItem : public QVASwipeItem {
public:
    // --- Authored ---
    eng::Ref<eng::Image> pEquipmentBranding_Kite;
    eng::Ref<eng::Image> pEquipmentBranding_Board;
    eng::Ref<eng::Label> pEquipmentName;
    eng::Ref<EquipmentColorVariants> pColorOptions;
    eng::Ref<eng::RectTransform> pModelLocator;

    float mModelMinZ = 9.5f;   // m in front of the camera on the widest screens
    float mModelMaxZ = 12.5f;  // m on 4:3 and narrower, where the page is narrow for the model

    // Model depth (m) for a screen of width / height `aspect`: the farthest up to 1.33, the nearest from
    // 1.8, a straight line between. A screen narrower than 1.2, laid out upright, sets the piece
    // farther back still: at least 1.3 times as far, and in step with the width below 1 : 1.3.
    static float ModelZForAspect(float aspect, float minZ = 9.5f, float maxZ = 12.5f);
    // The texture of colour `colorID`: the record's stem, the colour in decimal and, for a kite, the
    // kite size the wind calls for ("_12", "_9", "_7").
    static std::string TexturePath(const EquipmentSettings& record, int colorID, WindSpeed wind);

    using QVASwipeItem::Initialise;
    void Initialise(int itemID, UIModel3D* model, const EquipmentSettings& record, float swipeTime,
                    eng::Camera* modelCamera, int startItemID, int startColorID, WindSpeed wind);
    void Cleanup() override;
    using QVASwipeItem::Hide;
    using QVASwipeItem::Show;
    bool Show(SwipeDirection swipeDir, bool animate) override;
    bool Hide(SwipeDirection swipeDir, bool animate) override;

    int ColorVariantID() const { return mColorIdx; }
    float ModelZ() const { return mModelZ; }
    UIModel3D* Model() const { return mModel.Get(); }
    // Puts the model under the locator, mModelZ in front of the camera.
    void UpdateModelPosition();
    // The depth for the screen now, and the model placed again: after the screen changed shape.
    void FitModelToScreen();

protected:
    void OnFrame() override;
    void OnDestroy() override;

private:
    void HandleColorChosen(int itemID, int colorID);

    eng::Ref<UIModel3D> mModel;
    eng::Ref<eng::Camera> mModelCamera;
    float mModelZ = 12.5f;  // m
    EquipmentSettings mEquipmentSettings;
    int mColorIdx = 0;
    WindSpeed mWindSpeed = WindSpeed::kt24;
    bool mListening = false;
    std::shared_ptr<eng::Texture> mBrandArt;  // held while the page shows it
};
