#pragma once
// The engine's built-in shaders and the GLSL assembly shared by the GPU backends (engine-internal).
#include <string>

namespace eng {

class Shader;

inline constexpr const char* cErrorShaderName = "Hidden/InternalError";
inline constexpr const char* cDepthShaderName = "Hidden/Engine/Depth";
inline constexpr const char* cOverlayShaderName = "Hidden/Engine/Overlay";
inline constexpr const char* cUnlitTransparentShaderName = "Unlit/Transparent";
inline constexpr const char* cBillboardShaderName = "Hidden/Engine/Billboard";

// Called once, the first time the shader registry is used.
void RegisterBuiltinShaders();

// Full source of one stage of one variant: version line, precision (ES), the variant's defines,
// the engine prelude and the shader's own body. Without `fog` the prelude's fog is none at all.
std::string BuildGlslSource(const Shader& shader, int variant, bool fragmentStage, bool gles, bool fog);

}  // namespace eng
