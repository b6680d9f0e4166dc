#include "game/UI/InGame/Panel_Location.h"

#include "engine/ui/Label.h"
#include "game/Terrain/LocationSettings.h"

void Panel_Location::Show(::Location location) {
    if (pPlaceName) pPlaceName->SetText(LocationSettings::GetLocationPlaceString(location));
    if (pCountryName) pCountryName->SetText(LocationSettings::GetLocationCountryString(location));
    Show(true);
}
