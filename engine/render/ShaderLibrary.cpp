#include "engine/render/ShaderLibrary.h"

#include "engine/render/Shader.h"

namespace eng {
namespace {

// Uniforms the renderer sets for every draw, and small helpers. Precision is spelled out so that
// uniforms shared by both stages match under GLES.
constexpr const char* cPrelude = R"(
uniform highp mat4 uModel;
uniform highp mat4 uView;
uniform highp mat4 uProj;
uniform highp mat3 uNormalMatrix;
uniform highp vec3 uCameraPos;
uniform highp vec3 uSunDir;
uniform highp vec3 uSunColor;
uniform highp vec3 uAmbientSky;
uniform highp vec3 uAmbientEquator;
uniform highp vec3 uAmbientGround;
uniform highp vec3 uFogColor;
uniform highp vec3 uFogParams;
uniform highp int uPixelLights;
uniform highp vec4 uViewport;
uniform highp vec3 uZParams;

// One blend, towards the sky or the ground: a software rasteriser works out both sides of a branch.
vec3 ksAmbient(vec3 n) {
    float up = clamp(n.y, -1.0, 1.0);
    return mix(uAmbientEquator, up >= 0.0 ? uAmbientSky : uAmbientGround, abs(up));
}
vec3 ksLight(vec3 n) { return ksAmbient(n) + uSunColor * max(dot(n, uSunDir), 0.0); }
// Programs are built with fog or without it, as the pass has it: fog that is off costs nothing.
float ksFog(vec3 worldPos) {
#ifdef KS_FOG
    float d = distance(worldPos, uCameraPos);
    return clamp((d - uFogParams.x) / max(uFogParams.y - uFogParams.x, 0.001), 0.0, 1.0);
#else
    return 0.0;
#endif
}
float ksLinearDepth(float d) {
    float n = uZParams.x;
    float f = uZParams.y;
    if (uZParams.z > 0.5) return n + d * (f - n);
    float z = d * 2.0 - 1.0;
    return 2.0 * n * f / ((f + n) - z * (f - n));
}
)";

constexpr const char* cVertexPrelude = R"(
in vec3 aPosition;
in vec3 aNormal;
in vec2 aUV;
in vec4 aColor;
)";

constexpr const char* cFragmentPrelude = R"(
out vec4 fragColor;
)";

// --- Lit diffuse: texture times colour, sun and hemisphere ambient, fog. -----------------------
constexpr const char* cDiffuseVs = R"(
out vec2 vUV;
out vec3 vNormal;
out vec3 vWorldPos;
out vec3 vVertexLight;
out vec4 vColor;
void main() {
    vec4 world = uModel * vec4(aPosition, 1.0);
    vWorldPos = world.xyz;
    vNormal = normalize(uNormalMatrix * aNormal);
    vVertexLight = ksLight(vNormal);
    vUV = aUV;
    vColor = aColor;
    gl_Position = uProj * (uView * world);
}
)";
constexpr const char* cDiffuseFs = R"(
in vec2 vUV;
in vec3 vNormal;
in vec3 vWorldPos;
in vec3 vVertexLight;
in vec4 vColor;
uniform sampler2D _MainTexture;
uniform vec4 _Color;
void main() {
    // Without pixel lights the sun is taken per vertex (the cheap path reflections use).
    vec3 light = uPixelLights > 0 ? ksLight(normalize(vNormal)) : vVertexLight;
    vec4 albedo = texture(_MainTexture, vUV) * _Color * vColor;
    vec3 col = mix(albedo.rgb * light, uFogColor, ksFog(vWorldPos));
    fragColor = vec4(col, 1.0);
}
)";

// --- Unlit: texture times colour times vertex colour (markers, lines, the transparent copy). --
constexpr const char* cUnlitVs = R"(
out vec2 vUV;
out vec4 vColor;
out vec3 vWorldPos;
void main() {
    vec4 world = uModel * vec4(aPosition, 1.0);
    vWorldPos = world.xyz;
    vUV = aUV;
    vColor = aColor;
    gl_Position = uProj * (uView * world);
}
)";
constexpr const char* cUnlitFs = R"(
in vec2 vUV;
in vec4 vColor;
in vec3 vWorldPos;
uniform sampler2D _MainTex;
uniform vec4 _Color;
void main() {
    vec4 c = texture(_MainTex, vUV) * _Color * vColor;
    fragColor = vec4(mix(c.rgb, uFogColor, ksFog(vWorldPos)), c.a);
}
)";
constexpr const char* cTransparentTextureFs = R"(
in vec2 vUV;
in vec4 vColor;
in vec3 vWorldPos;
uniform sampler2D _Texture;
uniform vec4 _Color;
uniform float _Opacity;
void main() {
    vec4 c = texture(_Texture, vUV) * _Color * vColor;
    fragColor = vec4(mix(c.rgb, uFogColor, ksFog(vWorldPos)), c.a * clamp(_Opacity, 0.0, 1.0));
}
)";

// --- Sea: procedural ripples from the wave offsets, a fresnel ramp, the planar reflection. ----
constexpr const char* cWaterVs = R"(
uniform vec4 _WaveScale4;
uniform vec4 _WaveOffset;
out vec4 vBumpUV;
out vec3 vWorldPos;
out float vViewZ;
void main() {
    vec4 world = uModel * vec4(aPosition, 1.0);
    vWorldPos = world.xyz;
    vBumpUV = world.xzxz * _WaveScale4 + _WaveOffset;
    vec4 view = uView * world;
    vViewZ = view.z;
    gl_Position = uProj * view;
}
)";
constexpr const char* cWaterFs = R"(
in vec4 vBumpUV;
in vec3 vWorldPos;
in float vViewZ;
uniform sampler2D _ReflectionTex;
uniform vec4 _RampNear;
uniform vec4 _RampFar;
uniform vec4 _RampTexels;  // x scale, y offset
uniform vec4 _WaterColor;
uniform float _ReflDistort;
#ifdef KS_DEPTH_FADE
uniform highp sampler2D _CameraDepthTexture;
uniform vec4 _FoamColor;
uniform float _DepthFade;
uniform float _FoamDepth;
#endif
// The cosine of phases given in turns, by a corrected parabola (within 0.001): a software
// rasteriser's cos costs several times as much, six times a pixel.
vec4 cosTurns(vec4 turns) {
    vec4 s = 2.0 * fract(turns + 0.75) - 1.0;
    vec4 y = 4.0 * s * (1.0 - abs(s));
    return y + 0.225 * (y * abs(y) - y);
}
vec2 cosTurns(vec2 turns) {
    vec2 s = 2.0 * fract(turns + 0.75) - 1.0;
    vec2 y = 4.0 * s * (1.0 - abs(s));
    return y + 0.225 * (y * abs(y) - y);
}
// Two crossing ripple trains stand in for a normal map; the offsets move them.
vec3 waveNormal(vec4 uv) {
    vec4 a = cosTurns(vec4(uv.xy, uv.x * 1.7 + uv.y, uv.y * 1.3 - uv.x));
    vec2 b = cosTurns(vec2(uv.w + 0.7 * uv.z, uv.z - 0.4 * uv.w));
    vec2 slope = a.xy + 0.5 * a.zw + b;
    return normalize(vec3(slope.x * 0.08, 1.0, slope.y * 0.08));
}
void main() {
    vec3 n = waveNormal(vBumpUV);
    vec3 viewDir = normalize(uCameraPos - vWorldPos);
    float fresnel = 1.0 - clamp(dot(viewDir, n), 0.0, 1.0);
    // The fresnel ramp runs straight between its two ends along its diagonal: two colours and a
    // mix read it as a bilinear fetch would (texel centres, clamped), for no texture work.
    vec4 ramp = mix(_RampNear, _RampFar, clamp(fresnel * _RampTexels.x + _RampTexels.y, 0.0, 1.0));
    vec3 base = _WaterColor.rgb * ramp.rgb * ksLight(n);
#ifdef WATER_REFLECTIVE
    // The pixel's place in the viewport, from the rasteriser: no clip position to interpolate.
    vec2 screenUV = (gl_FragCoord.xy - uViewport.xy) / uViewport.zw + n.xz * _ReflDistort;
    vec3 refl = texture(_ReflectionTex, screenUV).rgb;
    vec3 col = mix(base, refl, clamp(fresnel * ramp.a, 0.0, 1.0));
#else
    vec3 col = mix(base, uAmbientSky, clamp(fresnel * ramp.a * 0.5, 0.0, 1.0));
#endif
    vec3 h = normalize(uSunDir + viewDir);
    // The glint's power of 96 as (x^32)^3 by squaring: cheaper than pow's exp2 and log2, and exact.
    float g = max(dot(n, h), 0.0);
    float g2 = g * g;
    float g4 = g2 * g2;
    float g8 = g4 * g4;
    float g16 = g8 * g8;
    float g32 = g16 * g16;
    col += uSunColor * (g32 * g32 * g32) * 0.6;
    float alpha = 1.0;
#ifdef KS_DEPTH_FADE
    vec2 depthUV = (gl_FragCoord.xy - uViewport.xy) / uViewport.zw;
    float thickness = ksLinearDepth(texture(_CameraDepthTexture, depthUV).r) - vViewZ;
    float foam = 1.0 - clamp(thickness / max(_FoamDepth, 0.001), 0.0, 1.0);
    col = mix(col, _FoamColor.rgb, foam * _FoamColor.a);
    alpha = clamp(thickness / max(_DepthFade, 0.001), 0.0, 1.0);
#endif
    fragColor = vec4(mix(col, uFogColor, ksFog(vWorldPos)), alpha);
}
)";

// --- Sky: a full-screen triangle at the far plane; the inverse view-projection of the camera's
// rotation gives each pixel its direction. ---------------------------------------------------------
constexpr const char* cSkyVs = R"(
uniform highp mat4 uInvViewProj;
out vec3 vDir;
void main() {
    vec4 p = uInvViewProj * vec4(aPosition.xy, 1.0, 1.0);
    vDir = p.xyz / p.w;
    gl_Position = vec4(aPosition.xy, 1.0, 1.0);
}
)";
constexpr const char* cSkyFs = R"(
in vec3 vDir;
uniform vec4 _SkyColor;
uniform vec4 _HorizonColor;
uniform vec4 _GroundColor;
uniform float _Exponent;
void main() {
    float y = normalize(vDir).y;
    vec3 c = y >= 0.0 ? mix(_HorizonColor.rgb, _SkyColor.rgb, pow(y, max(_Exponent, 0.01)))
                      : mix(_HorizonColor.rgb, _GroundColor.rgb, clamp(-y * 4.0, 0.0, 1.0));
    fragColor = vec4(c, 1.0);
}
)";

// --- Land: four ground textures (sand, grass, rock, reef) blended by the vertex colour's channels,
// tiled in world space so they keep their size on every island. ------------------------------------
constexpr const char* cLandFs = R"(
in vec2 vUV;
in vec3 vNormal;
in vec3 vWorldPos;
in vec3 vVertexLight;
in vec4 vColor;
uniform sampler2D _Red;
uniform sampler2D _Green;
uniform sampler2D _Blue;
#ifndef KS_THREE_CHANNELS
uniform sampler2D _Alpha;
#endif
uniform float _Tiling;
void main() {
    vec2 uv = vWorldPos.xz / max(_Tiling, 0.01);
    vec4 w = vColor;
#ifdef KS_THREE_CHANNELS
    w.a = 0.0;
#endif
    vec3 albedo = texture(_Red, uv).rgb * w.r + texture(_Green, uv).rgb * w.g + texture(_Blue, uv).rgb * w.b;
#ifndef KS_THREE_CHANNELS
    albedo += texture(_Alpha, uv).rgb * w.a;
#endif
    albedo /= max(w.r + w.g + w.b + w.a, 0.001);
    vec3 light = uPixelLights > 0 ? ksLight(normalize(vNormal)) : vVertexLight;
    fragColor = vec4(mix(albedo * light, uFogColor, ksFog(vWorldPos)), 1.0);
}
)";

// --- Palms: a cut-out texture tinted per weather; _BaseLight keeps the shaded side from going black,
// as fronds let light through. Drawn from both sides. -------------------------------------------
constexpr const char* cPalmFs = R"(
in vec2 vUV;
in vec3 vNormal;
in vec3 vWorldPos;
in vec3 vVertexLight;
in vec4 vColor;
uniform sampler2D _MainTex;
uniform vec4 _Color;
uniform float _BaseLight;
uniform float _Cutoff;
void main() {
    vec4 albedo = texture(_MainTex, vUV) * _Color * vColor;
    if (albedo.a < _Cutoff) discard;
    vec3 n = normalize(vNormal);
    if (!gl_FrontFacing) n = -n;
    vec3 light = mix(ksLight(n), vec3(1.0), clamp(_BaseLight, 0.0, 1.0));
    fragColor = vec4(mix(albedo.rgb * light, uFogColor, ksFog(vWorldPos)), 1.0);
}
)";

// --- Billboard shrubs: a cut-out atlas cell lit by one weather colour instead of the sun, as the
// crossed quads have no useful normal. ---------------------------------------------------------------
constexpr const char* cShrubFs = R"(
in vec2 vUV;
in vec4 vColor;
in vec3 vWorldPos;
uniform sampler2D _MainTex;
uniform vec4 _LightColor;
uniform float _Cutoff;
void main() {
    vec4 c = texture(_MainTex, vUV) * vColor;
    if (c.a < _Cutoff) discard;
    fragColor = vec4(mix(c.rgb * _LightColor.rgb, uFogColor, ksFog(vWorldPos)), 1.0);
}
)";

// --- Textured sky: a dome centred on the camera and pushed to the far plane; the dome's own rotation
// (the weather's roll) turns the picture. The picture is read per vertex: a dome fine enough to
// carry its soft clouds and glow costs far less than a texture read for every pixel of the sky. ----
constexpr const char* cSkyDomeVs = R"(
uniform sampler2D _MainTex;
uniform vec4 _Tint;
out vec3 vColor;
void main() {
    vec3 offset = mat3(uModel) * aPosition;
    vec4 clip = uProj * (uView * vec4(uCameraPos + offset, 1.0));
    // Up the picture it stops at the centres of its first and last rows, which wrapping would
    // otherwise blend with each other at the horizon and the zenith.
    float halfRow = 0.5 / float(textureSize(_MainTex, 0).y);
    vec2 uv = vec2(aUV.x, clamp(aUV.y, halfRow, 1.0 - halfRow));
    vColor = textureLod(_MainTex, uv, 0.0).rgb * _Tint.rgb;
    gl_Position = clip.xyww;
}
)";
constexpr const char* cSkyDomeFs = R"(
in vec3 vColor;
void main() { fragColor = vec4(vColor, 1.0); }
)";

// --- Internal programs. -----------------------------------------------------------------------
constexpr const char* cErrorVs = R"(
void main() { gl_Position = uProj * (uView * (uModel * vec4(aPosition, 1.0))); }
)";
constexpr const char* cErrorFs = R"(
void main() { fragColor = vec4(1.0, 0.0, 1.0, 1.0); }
)";
constexpr const char* cDepthFs = R"(
void main() { fragColor = vec4(1.0); }
)";
// 2D overlay: positions in pixels, y up from the bottom of the screen.
constexpr const char* cOverlayVs = R"(
uniform highp vec2 uScreenSize;
out vec2 vUV;
out vec4 vColor;
void main() {
    gl_Position = vec4(aPosition.xy / uScreenSize * 2.0 - 1.0, 0.0, 1.0);
    vUV = aUV;
    vColor = aColor;
}
)";
constexpr const char* cOverlayFs = R"(
in vec2 vUV;
in vec4 vColor;
uniform sampler2D _MainTex;
uniform highp int uAlphaMask;
void main() {
    vec4 t = texture(_MainTex, vUV);
    fragColor = uAlphaMask != 0 ? vec4(vColor.rgb, vColor.a * t.a) : t * vColor;
}
)";

// Particle billboards: corners already in world space, facing the camera; sprite times colour.
constexpr const char* cBillboardVs = R"(
out vec2 vUV;
out vec4 vColor;
out vec3 vWorldPos;
void main() {
    vWorldPos = aPosition;
    vUV = aUV;
    vColor = aColor;
    gl_Position = uProj * (uView * vec4(aPosition, 1.0));
}
)";
constexpr const char* cBillboardFs = R"(
in vec2 vUV;
in vec4 vColor;
in vec3 vWorldPos;
uniform sampler2D _MainTex;
void main() {
    vec4 c = texture(_MainTex, vUV) * vColor;
    fragColor = vec4(mix(c.rgb, uFogColor, ksFog(vWorldPos)), c.a);
}
)";

ShaderProperty Prop(const char* name, ShaderPropertyType type, Vector4 def = {}, const char* tex = "white") {
    ShaderProperty p;
    p.name = name;
    p.type = type;
    p.defaultValue = def;
    p.defaultTexture = tex;
    return p;
}
ShaderProperty FloatProp(const char* name, float v) {
    return Prop(name, ShaderPropertyType::Float, {v, 0, 0, 0});
}
ShaderProperty ColorProp(const char* name, Vector4 c) {
    return Prop(name, ShaderPropertyType::Color, c);
}
ShaderProperty TexProp(const char* name, const char* def = "white") {
    return Prop(name, ShaderPropertyType::Texture, {}, def);
}

constexpr Vector4 cWhite{1, 1, 1, 1};

std::vector<ShaderProperty> WaterProperties(bool depthFade) {
    std::vector<ShaderProperty> p = {
        FloatProp("_WaveScale", 0.063f),  // ripples per metre
        // Speed of the four wave offsets (ripple-train lengths per 20 s of scene time).
        Prop("WaveSpeed", ShaderPropertyType::Vector, {19, 9, -16, -7}),
        Prop("_WaveOffset", ShaderPropertyType::Vector, {0, 0, 0, 0}),
        Prop("_WaveScale4", ShaderPropertyType::Vector, {0.063f, 0.063f, 0.0252f, 0.02835f}),
        TexProp("_ReflectionTex", "black"), TexProp("_ReflectiveColor", "white"),
        // The ramp's two ends and the texel mapping its fetch would use, set with the ramp.
        ColorProp("_RampNear", cWhite), ColorProp("_RampFar", cWhite),
        Prop("_RampTexels", ShaderPropertyType::Vector, {1, 0, 0, 0}),
        ColorProp("_WaterColor", {0.12f, 0.38f, 0.52f, 1}),
        FloatProp("_ReflDistort", 0.03f),  // screen fraction the ripples shift the reflection by
    };
    if (depthFade) {
        p.push_back(ColorProp("_FoamColor", {1, 1, 1, 0.8f}));
        p.push_back(FloatProp("_DepthFade", 1.5f));  // metres of water until the sea is opaque
        p.push_back(FloatProp("_FoamDepth", 0.3f));  // metres of water the foam fades over
    }
    return p;
}

// What draws when a shader is missing (Shader::ErrorShader).
void RegisterErrorShader() {
    ShaderDesc d;
    d.name = cErrorShaderName;
    d.vertexSource = cErrorVs;
    d.fragmentSource = cErrorFs;
    Shader::Register(std::move(d));
}

// Textured surfaces: lit and opaque, or unlit and see-through by an opacity.
void RegisterTexturedShaders() {
    {
        ShaderDesc d;
        d.name = "QVA Shaders/QVADiffuse";
        d.properties = {TexProp("_MainTexture"), ColorProp("_Color", cWhite)};
        d.tags = {{"RenderType", "Opaque"}};
        d.vertexSource = cDiffuseVs;
        d.fragmentSource = cDiffuseFs;
        Shader::Register(std::move(d));
    }
    {
        ShaderDesc d;
        d.name = "QVA Shaders/QVATransparentTexture";
        d.properties = {TexProp("_Texture"), FloatProp("_Opacity", 1.0f), ColorProp("_Color", cWhite)};
        d.tags = {{"RenderType", "Transparent"}, {"Queue", "Transparent"}};
        d.renderQueue = RenderQueue::Transparent;
        d.blend = BlendMode::Alpha;
        d.zWrite = false;
        d.vertexSource = cUnlitVs;
        d.fragmentSource = cTransparentTextureFs;
        Shader::Register(std::move(d));
    }
}

// The sea: opaque, or fading out over shallow water.
void RegisterWaterShaders() {
    for (bool depthFade : {false, true}) {
        ShaderDesc d;
        d.name = depthFade ? "QVA Shaders/QVAWaterDepthTrans" : "QVA Shaders/QVAWaterOpaque";
        d.properties = WaterProperties(depthFade);
        d.tags = {{"WATERMODE", "Reflective"}, {"RenderType", depthFade ? "Transparent" : "Opaque"}};
        d.keywordGroups = {{"WATER_SIMPLE", "WATER_REFLECTIVE"}};
        if (depthFade) {
            // Before other transparent objects, after every opaque one (it reads their depth).
            d.renderQueue = RenderQueue::Transparent - 100;
            d.blend = BlendMode::Alpha;
            d.zWrite = false;
            d.readsDepthTexture = true;
        } else {
            // After every other opaque draw: the depth test then skips the sea's costly pixels
            // wherever land, palms or the rider already cover them.
            d.renderQueue = RenderQueue::LastOpaque;
        }
        d.vertexSource = cWaterVs;
        d.fragmentSource = std::string(depthFade ? "#define KS_DEPTH_FADE 1\n" : "") + cWaterFs;
        Shader::Register(std::move(d));
    }
}

// Unlit textures, opaque or blended.
void RegisterUnlitShaders() {
    for (bool transparent : {false, true}) {
        ShaderDesc d;
        d.name = transparent ? cUnlitTransparentShaderName : "Unlit/Texture";
        d.properties = {TexProp("_MainTex"), ColorProp("_Color", cWhite)};
        if (transparent) {
            d.renderQueue = RenderQueue::Transparent;
            d.blend = BlendMode::Alpha;
            d.zWrite = false;
            d.cull = CullMode::Off;
        }
        d.vertexSource = cUnlitVs;
        d.fragmentSource = cUnlitFs;
        Shader::Register(std::move(d));
    }
}

// The scenery: the gradient sky, the land, palms, shrubs and the sky dome.
void RegisterSceneryShaders() {
    {
        ShaderDesc d;
        d.name = "Skybox/Gradient";
        d.properties = {ColorProp("_SkyColor", {0.25f, 0.5f, 0.85f, 1}),
                        ColorProp("_HorizonColor", {0.75f, 0.85f, 0.95f, 1}),
                        ColorProp("_GroundColor", {0.35f, 0.4f, 0.45f, 1}), FloatProp("_Exponent", 0.6f)};
        d.renderQueue = RenderQueue::Background;
        d.zWrite = false;
        d.zTest = false;
        d.cull = CullMode::Off;
        d.vertexSource = cSkyVs;
        d.fragmentSource = cSkyFs;
        Shader::Register(std::move(d));
    }
    for (bool threeChannels : {false, true}) {
        ShaderDesc d;
        d.name = threeChannels ? "QVA Shaders/QVALand3" : "QVA Shaders/QVALand";
        d.properties = {TexProp("_Red"), TexProp("_Green"), TexProp("_Blue")};
        if (!threeChannels) d.properties.push_back(TexProp("_Alpha"));
        d.properties.push_back(FloatProp("_Tiling", 8.0f));  // metres one texture repeat covers
        d.tags = {{"RenderType", "Opaque"}};
        d.vertexSource = cDiffuseVs;
        d.fragmentSource = std::string(threeChannels ? "#define KS_THREE_CHANNELS 1\n" : "") + cLandFs;
        Shader::Register(std::move(d));
    }
    {
        ShaderDesc d;
        d.name = "QVA Shaders/QVAPalm";
        d.properties = {TexProp("_MainTex"), ColorProp("_Color", cWhite), FloatProp("_BaseLight", 0.25f),
                        FloatProp("_Cutoff", 0.5f)};
        d.tags = {{"RenderType", "TransparentCutout"}};
        d.renderQueue = RenderQueue::AlphaTest;
        d.cull = CullMode::Off;
        d.vertexSource = cDiffuseVs;
        d.fragmentSource = cPalmFs;
        Shader::Register(std::move(d));
    }
    {
        ShaderDesc d;
        d.name = "QVA Shaders/QVABillboardShrub";
        d.properties = {TexProp("_MainTex"), ColorProp("_LightColor", cWhite), FloatProp("_Cutoff", 0.5f)};
        d.tags = {{"RenderType", "TransparentCutout"}};
        d.renderQueue = RenderQueue::AlphaTest;
        d.cull = CullMode::Off;
        d.vertexSource = cUnlitVs;
        d.fragmentSource = cShrubFs;
        Shader::Register(std::move(d));
    }
    {
        ShaderDesc d;
        d.name = "QVA Shaders/QVASkyDome";
        d.properties = {TexProp("_MainTex"), ColorProp("_Tint", cWhite)};
        d.renderQueue = RenderQueue::Background;
        d.zWrite = false;
        d.zTest = false;
        d.cull = CullMode::Off;
        d.vertexSource = cSkyDomeVs;
        d.fragmentSource = cSkyDomeFs;
        Shader::Register(std::move(d));
    }
}

// The renderer's own: scene depth, the overlay and billboards.
void RegisterPassShaders() {
    {
        ShaderDesc d;
        d.name = cDepthShaderName;
        d.vertexSource = cErrorVs;
        d.fragmentSource = cDepthFs;
        Shader::Register(std::move(d));
    }
    {
        ShaderDesc d;
        d.name = cOverlayShaderName;
        d.properties = {TexProp("_MainTex")};
        d.renderQueue = RenderQueue::Overlay;
        d.blend = BlendMode::Alpha;
        d.zWrite = false;
        d.zTest = false;
        d.cull = CullMode::Off;
        d.vertexSource = cOverlayVs;
        d.fragmentSource = cOverlayFs;
        Shader::Register(std::move(d));
    }
    {
        ShaderDesc d;
        d.name = cBillboardShaderName;
        d.properties = {TexProp("_MainTex")};
        d.renderQueue = RenderQueue::Transparent;
        d.blend = BlendMode::Alpha;
        d.zWrite = false;
        d.cull = CullMode::Off;
        d.vertexSource = cBillboardVs;
        d.fragmentSource = cBillboardFs;
        Shader::Register(std::move(d));
    }
}

}  // namespace

// A shader's index is its place in this order.
void RegisterBuiltinShaders() {
    RegisterErrorShader();
    RegisterTexturedShaders();
    RegisterWaterShaders();
    RegisterUnlitShaders();
    RegisterSceneryShaders();
    RegisterPassShaders();
}

std::string BuildGlslSource(const Shader& shader, int variant, bool fragmentStage, bool gles, bool fog) {
    std::string s = gles ? "#version 300 es\n" : "#version 330 core\n";
    if (gles) s += "precision highp float;\nprecision highp int;\nprecision highp sampler2D;\n";
    for (const std::string& k : shader.VariantKeywords(variant)) s += "#define " + k + " 1\n";
    if (fog) s += "#define KS_FOG 1\n";
    s += fragmentStage ? "#define KS_FRAGMENT 1\n" : "#define KS_VERTEX 1\n";
    s += cPrelude;
    s += fragmentStage ? cFragmentPrelude : cVertexPrelude;
    s += fragmentStage ? shader.Desc().fragmentSource : shader.Desc().vertexSource;
    return s;
}

}  // namespace eng
