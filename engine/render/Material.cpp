/*
 * Stores property values by id on top of a shader's declared defaults, together with a list of
 * enabled keywords. Setters first check the value's type against the shader, then write to a slot
 * and raise the version. Getters look at the stored value first and at the shader second. The
 * version also tells Variant() when its cached choice is stale. The shader pointer is never null,
 * since constructors fall back to the error shader and SetShader() refuses null.
 */
#include "engine/render/Material.h"

#include <algorithm>

#include "engine/core/Log.h"
#include "engine/render/Texture.h"

namespace eng {
namespace {

bool IsVec(ShaderPropertyType t) {
    return t == ShaderPropertyType::Color || t == ShaderPropertyType::Vector;
}

// Colour and vector share storage; float and texture stand alone.
bool SameKind(ShaderPropertyType a, ShaderPropertyType b) {
    // Float against Color fails here, while Color against Vector passes.
    return a == b || (IsVec(a) && IsVec(b));
}

}  // namespace

Material::Material(const Shader* shader) {
    if (!shader) {
        log::Error("render", "Material made without a shader; using the error shader");
        shader = Shader::ErrorShader();
    }
    mShader = shader;
    mName = shader->Name();
}

Material::Material(std::string_view shaderName) {
    const Shader* s = Shader::Find(shaderName);
    if (!s) {
        log::Error("render", "Shader not found; using the error shader");
        s = Shader::ErrorShader();
    }
    mShader = s;
    mName = s->Name();
}

std::shared_ptr<Material> Material::Create(std::string_view shaderName) {
    return std::make_shared<Material>(shaderName);
}

std::shared_ptr<Material> Material::Create(const Material& source) {
    // The copy shares texture pointers with the source but owns its value list, so later sets on
    // one do not reach the other.
    return std::make_shared<Material>(source);
}

void Material::SetShader(const Shader* shader) {
    if (!shader) {
        log::Error("render", "Material given a null shader; keeping its shader");
        return;
    }
    mShader = shader;
    // The new version makes Variant() choose again, as the cached index belongs to the old shader.
    ++mVersion;
}

const Material::Value* Material::FindValue(int id) const {
    for (const Value& v : mValues)
        if (v.id == id) return &v;
    return nullptr;
}

bool Material::Accepts(int id, ShaderPropertyType type) const {
    // A name the shader does not declare passes, so a value can be stored before a shader that
    // uses it is set.
    if (const ShaderProperty* p = mShader->FindProperty(id); p && !SameKind(p->type, type)) {
        log::Warning("render", "Material property set with the wrong type; ignored");
        return false;
    }
    return true;
}

// Finds the stored value for an id, adding one if `create` is set. The pointer is good only until
// the next value is added, since that may move the vector's storage.
Material::Value* Material::Slot(int id, ShaderPropertyType type, bool create) {
    for (Value& v : mValues)
        if (v.id == id) {
            if (!SameKind(v.type, type)) {
                if (!create) return nullptr;
                v.type = type;  // an undeclared name reused with another type: the last write wins
            }
            return &v;
        }
    if (!create) return nullptr;
    mValues.push_back({id, type, {}, nullptr});
    return &mValues.back();
}

float Material::GetFloat(int id) const {
    // A stored value of another type is passed over, as can happen after a shader change, and the
    // declared default is tried next.
    if (const Value* v = FindValue(id); v && v->type == ShaderPropertyType::Float) return v->vector.x;
    if (const ShaderProperty* p = mShader->FindProperty(id); p && p->type == ShaderPropertyType::Float)
        return p->defaultValue.x;
    // The warning is for ids that are neither stored nor declared; an id known under another type
    // gives zero silently.
    if (!FindValue(id) && !mShader->HasProperty(id))
        log::Warning("render", "Material has no such float property");
    return 0.0f;
}

void Material::SetFloat(int id, float value) {
    if (!Accepts(id, ShaderPropertyType::Float)) return;
    // A float lives in x of the shared vector storage, which is where GetFloat() reads both stored
    // values and defaults.
    Slot(id, ShaderPropertyType::Float, true)->vector = {value, 0, 0, 0};
    ++mVersion;
}

Vector4 Material::GetVector(int id) const {
    if (const Value* v = FindValue(id); v && IsVec(v->type)) return v->vector;
    if (const ShaderProperty* p = mShader->FindProperty(id); p && IsVec(p->type)) return p->defaultValue;
    if (!FindValue(id) && !mShader->HasProperty(id))
        log::Warning("render", "Material has no such vector property");
    return {};
}

void Material::SetVector(int id, Vector4 value) {
    if (!Accepts(id, ShaderPropertyType::Vector)) return;
    Value* v = Slot(id, ShaderPropertyType::Vector, true);
    v->vector = value;
    ++mVersion;
}

Color Material::GetColor(int id) const {
    if (const Value* v = FindValue(id); v && IsVec(v->type))
        return {v->vector.x, v->vector.y, v->vector.z, v->vector.w};
    if (const ShaderProperty* p = mShader->FindProperty(id); p && IsVec(p->type)) {
        const Vector4 d = p->defaultValue;
        return {d.x, d.y, d.z, d.w};
    }
    if (!FindValue(id) && !mShader->HasProperty(id))
        log::Warning("render", "Material has no such colour property");
    return Color::Clear();
}

void Material::SetColor(int id, Color c) {
    if (!Accepts(id, ShaderPropertyType::Color)) return;
    Value* v = Slot(id, ShaderPropertyType::Color, true);
    v->vector = {c.r, c.g, c.b, c.a};
    ++mVersion;
}

std::shared_ptr<Texture> Material::GetTexture(int id) const {
    // A texture stored as null returns null here without a warning, because the id counts as
    // known.
    if (const Value* v = FindValue(id); v && v->type == ShaderPropertyType::Texture) return v->texture;
    if (!FindValue(id) && !mShader->HasProperty(id))
        log::Warning("render", "Material has no such texture property");
    return nullptr;
}

void Material::SetTexture(int id, std::shared_ptr<Texture> t) {
    if (!Accepts(id, ShaderPropertyType::Texture)) return;
    Slot(id, ShaderPropertyType::Texture, true)->texture = std::move(t);
    ++mVersion;
}

// Picks the property id that MainTexture() and SetMainTexture() both use, so they agree for a
// given shader.
static int MainTextureId(const Shader& s) {
    static const int mainTex = Shader::PropertyToID("_MainTex");
    static const int mainTexture = Shader::PropertyToID("_MainTexture");
    if (s.HasProperty(mainTex)) return mainTex;
    if (s.HasProperty(mainTexture)) return mainTexture;
    for (const ShaderProperty& p : s.Properties())
        if (p.type == ShaderPropertyType::Texture) return p.id;
    // With no texture property declared, the id of "_MainTex" is still returned, so a texture set
    // through it is stored and can be read back.
    return mainTex;
}

std::shared_ptr<Texture> Material::MainTexture() const {
    return GetTexture(MainTextureId(*mShader));
}

void Material::SetMainTexture(std::shared_ptr<Texture> t) {
    SetTexture(MainTextureId(*mShader), std::move(t));
}

void Material::EnableKeyword(std::string_view keyword) {
    // Leaving early keeps the list free of duplicates, so one DisableKeyword() is enough, and does
    // not raise the version for nothing.
    if (IsKeywordEnabled(keyword)) return;
    mKeywords.emplace_back(keyword);
    ++mVersion;
}

void Material::DisableKeyword(std::string_view keyword) {
    auto it = std::find(mKeywords.begin(), mKeywords.end(), keyword);
    if (it == mKeywords.end()) return;
    mKeywords.erase(it);
    ++mVersion;
}

bool Material::IsKeywordEnabled(std::string_view keyword) const {
    return std::find(mKeywords.begin(), mKeywords.end(), keyword) != mKeywords.end();
}

int Material::Variant() const {
    const unsigned g = Shader::GlobalKeywordVersion();
    // The material version starts at 1 and the cached one at 0, so the first call always selects.
    // After that, a change to this material or to the global keywords triggers a new selection;
    // plain value changes do too, as they share the counter.
    if (mVariantMaterialVersion != mVersion || mVariantGlobalVersion != g) {
        mCachedVariant = mShader->SelectVariant(mKeywords);
        mVariantMaterialVersion = mVersion;
        mVariantGlobalVersion = g;
    }
    return mCachedVariant;
}

}  // namespace eng
