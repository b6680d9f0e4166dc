/*
 * Writes a location's place and country before sliding them in, and after each frame's update
 * shrinks the panel to the width left of the pause button.
 */
#include "game/UI/InGame/Panel_Location.h"

#include <algorithm>

#include "engine/scene/GameObject.h"
#include "engine/ui/Label.h"
#include "engine/ui/RectTransform.h"
#include "game/Terrain/LocationSettings.h"

void Panel_Location::Show(::Location location) {
    if (pPlaceName) pPlaceName->SetText(LocationSettings::GetLocationPlaceString(location));
    if (pCountryName) pCountryName->SetText(LocationSettings::GetLocationCountryString(location));
    Show(true);
}

void Panel_Location::OnLateFrame() {
    const eng::RectTransform* rt = eng::RectTransform::Of(GetGameObject());
    const eng::RectTransform* canvas = rt ? rt->ParentRect() : nullptr;
    if (!canvas || rt->SizeDelta().x <= 0.0f) return;
    const float room = canvas->Width() - pOnScreenPosition.x - cPauseRoom;
    // On a canvas 700 wide with the panel at x 20, the room is 700 - 20 - 128 = 552, so a panel
    // 600 wide is drawn at 0.92. The clamp keeps it from growing past full size.
    const float scale = std::clamp(room / rt->SizeDelta().x, 0.0f, 1.0f);
    if (GetTransform().LocalScale().x != scale) GetTransform().SetLocalScale({scale, scale, 1.0f});
}
