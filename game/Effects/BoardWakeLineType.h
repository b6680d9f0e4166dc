#pragma once
// Where a wake line stands in its chain.
enum class BoardWakeLineType { StartEnd = 0, Start = 1, Middle = 2, End = 3 };
