#pragma once
// An authored rider character: only the common equipment fields.
#include "game/UI/EquipmentSettings.h"

class CharacterSettings : public EquipmentSettings {};
