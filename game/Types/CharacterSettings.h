#pragma once
// An authored rider character: only the common equipment fields.
#include "game/Types/EquipmentSettings.h"

class CharacterSettings : public EquipmentSettings {};
