#pragma once
// The library and class names the game writes its recordings under, so the bytes the tests build
// and expect are those of the game's own files.
#include <string_view>

#include "engine/io/nrbf/NrbfTypes.h"

namespace nrbf_test {

inline constexpr std::string_view cGameLibrary =
    "KiteSurf, Version=1.0.0.0, Culture=neutral, PublicKeyToken=null";
// The 3-vector and quaternion sit apart from the game's classes, as a maths library's would.
inline constexpr std::string_view cMathLibrary =
    "KiteSurf.Math, Version=1.0.0.0, Culture=neutral, PublicKeyToken=null";
inline constexpr std::string_view cVector3Class = "KiteSurf.Math.Vector3";
inline constexpr std::string_view cQuaternionClass = "KiteSurf.Math.Quaternion";
inline constexpr eng::nrbf::LibraryNames cGameNames{cGameLibrary, cMathLibrary, cVector3Class,
                                                    cQuaternionClass};

}  // namespace nrbf_test
