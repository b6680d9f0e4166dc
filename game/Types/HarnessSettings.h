#pragma once
// An authored harness: only the common equipment fields.
#include "game/Types/EquipmentSettings.h"

class HarnessSettings : public EquipmentSettings {};
