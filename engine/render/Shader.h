#pragma once
// Shaders by name: the properties a material may set, tags the game can query, keyword groups that
// pick a compiled variant, the fixed pipeline state and the GLSL. The GLSL is written once for both
// OpenGL 3.3 core and OpenGL ES 3.0; the backend adds the version line and the defines.
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/math/Vector3.h"

namespace eng {

struct ShaderFactory;

enum class ShaderPropertyType { Float, Color, Vector, Texture };

struct ShaderProperty {
    std::string name;
    ShaderPropertyType type = ShaderPropertyType::Float;
    Vector4 defaultValue;                  // floats use x
    std::string defaultTexture = "white";  // "white", "black" or "grey": what an unset texture reads
    int id = 0;                            // filled in at registration
};

enum class BlendMode { Opaque, Alpha, Additive };
enum class CullMode { Back, Front, Off };

// Draw order buckets: lower draws first; from Transparent on, back to front.
namespace RenderQueue {
inline constexpr int Background = 1000;
inline constexpr int Geometry = 2000;
inline constexpr int AlphaTest = 2450;
inline constexpr int LastOpaque = 2500;  // queues above this sort back to front
inline constexpr int Transparent = 3000;
inline constexpr int Overlay = 4000;
}  // namespace RenderQueue

struct ShaderDesc {
    std::string name;
    std::vector<ShaderProperty> properties;
    std::vector<std::pair<std::string, std::string>> tags;
    // One variant per combination of one entry from each group. "_" is the empty entry. The first
    // enabled entry of a group (material or global keyword) wins; with none enabled, the first.
    std::vector<std::vector<std::string>> keywordGroups;
    int renderQueue = RenderQueue::Geometry;
    BlendMode blend = BlendMode::Opaque;
    bool zWrite = true;
    bool zTest = true;
    CullMode cull = CullMode::Back;
    bool readsDepthTexture = false;  // samples _CameraDepthTexture
    std::string vertexSource;        // GLSL without #version; see ShaderLibrary.cpp for the prelude
    std::string fragmentSource;
};

class Shader {
public:
    // Null when no shader of that name exists (no log: callers decide).
    static const Shader* Find(std::string_view name);
    // Adds a shader; a duplicate name logs an error and returns the existing one.
    static const Shader* Register(ShaderDesc desc);
    // Every shader, built-in ones first, in registration order.
    static std::vector<const Shader*> All();
    // The magenta shader a material falls back to when its shader is missing.
    static const Shader* ErrorShader();

    // Property names interned to small integers, for fast material lookups.
    static int PropertyToID(std::string_view name);
    static const std::string& PropertyName(int id);

    // Global keywords, seen by every material's variant choice.
    static void EnableKeyword(std::string_view keyword);
    static void DisableKeyword(std::string_view keyword);
    static bool IsKeywordEnabled(std::string_view keyword);
    static void DisableAllGlobalKeywords();
    // Moves whenever a global keyword changes (materials cache their variant by it).
    static unsigned GlobalKeywordVersion();

    const std::string& Name() const { return mDesc.name; }
    // Value of a tag such as "WATERMODE", or `fallback` when the shader has no such tag.
    std::string GetTag(std::string_view tag, std::string_view fallback = "") const;
    const ShaderProperty* FindProperty(int id) const;
    bool HasProperty(int id) const { return FindProperty(id) != nullptr; }
    const std::vector<ShaderProperty>& Properties() const { return mDesc.properties; }
    const ShaderDesc& Desc() const { return mDesc; }
    int RenderQueueValue() const { return mDesc.renderQueue; }
    bool IsTransparent() const { return mDesc.blend != BlendMode::Opaque; }
    // Registration index: a small stable key for backend caches.
    int Index() const { return mIndex; }

    int VariantCount() const;
    // The defines of a variant ("_" entries give none).
    std::vector<std::string> VariantKeywords(int variant) const;
    // The variant for a material's own keywords plus the global ones.
    int SelectVariant(const std::vector<std::string>& materialKeywords) const;

private:
    friend struct ShaderFactory;
    Shader(ShaderDesc desc, int index);
    ShaderDesc mDesc;
    int mIndex;
};

}  // namespace eng
