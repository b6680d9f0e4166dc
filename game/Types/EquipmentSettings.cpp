/*
 * Maps a record's brand to fixed text; the switch has no default, so unlisted values reach the
 * final return.
 */
#include "game/Types/EquipmentSettings.h"

std::string EquipmentSettings::BrandName() const {
    switch (pBrand) {
        case Brand::Test:
            return "Test";
        case Brand::Skua:
            return "Skua";
        case Brand::Marram:
            return "Marram";
        case Brand::Petrel:
            return "Petrel";
    }
    return "Unknown";
}
