#pragma once
// Where a wake-trail quad stands in its segment.
enum class BoardWakeQuadType { Start = 0, Middle = 1, End = 2 };
