#pragma once
// An authored harness: only the common equipment fields.
#include "game/UI/EquipmentSettings.h"

class HarnessSettings : public EquipmentSettings {};
