#pragma once
// Equipment brands. Test is the placeholder of unbranded records.
#include <cstdint>

enum class Brand : int32_t { Test = 0, Skua = 1, Marram = 2, Petrel = 3 };
