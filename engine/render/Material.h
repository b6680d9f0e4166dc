#pragma once
// A shader with values for its properties and a set of keywords. Materials are shared by pointer;
// a renderer makes its own instance (a copy) on first request, so that changing it touches no other
// renderer.
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/math/Color.h"
#include "engine/math/Vector3.h"
#include "engine/render/Shader.h"

namespace eng {

class Texture;

class Material {
public:
    // A missing shader logs an error and takes the error shader (drawn magenta).
    explicit Material(const Shader* shader);
    explicit Material(std::string_view shaderName);
    // A copy: same shader, values, keywords and queue (the instance a renderer makes).
    Material(const Material& other) = default;
    Material& operator=(const Material& other) = default;
    static std::shared_ptr<Material> Create(std::string_view shaderName);
    static std::shared_ptr<Material> Create(const Material& source);

    const std::string& Name() const { return mName; }
    void SetName(std::string name) { mName = std::move(name); }

    const Shader* GetShader() const { return mShader; }
    // Values set so far are kept, also for properties the new shader lacks. A null shader is ignored.
    void SetShader(const Shader* shader);

    // Whether the shader declares the property (a value set without a declaration does not count).
    bool HasProperty(std::string_view name) const { return HasProperty(Shader::PropertyToID(name)); }
    bool HasProperty(int id) const { return mShader->HasProperty(id); }

    // Reads give the value set, else the shader's default, else zero (logged) for unknown names.
    // Colour and vector values are interchangeable; a float set on a vector property is refused.
    float GetFloat(std::string_view name) const { return GetFloat(Shader::PropertyToID(name)); }
    float GetFloat(int id) const;
    void SetFloat(std::string_view name, float v) { SetFloat(Shader::PropertyToID(name), v); }
    void SetFloat(int id, float v);
    Color GetColor(std::string_view name) const { return GetColor(Shader::PropertyToID(name)); }
    Color GetColor(int id) const;
    void SetColor(std::string_view name, Color c) { SetColor(Shader::PropertyToID(name), c); }
    void SetColor(int id, Color c);
    Vector4 GetVector(std::string_view name) const { return GetVector(Shader::PropertyToID(name)); }
    Vector4 GetVector(int id) const;
    void SetVector(std::string_view name, Vector4 v) { SetVector(Shader::PropertyToID(name), v); }
    void SetVector(int id, Vector4 v);
    std::shared_ptr<Texture> GetTexture(std::string_view name) const {
        return GetTexture(Shader::PropertyToID(name));
    }
    std::shared_ptr<Texture> GetTexture(int id) const;
    // A null texture clears the property (the shader's default texture shows).
    void SetTexture(std::string_view name, std::shared_ptr<Texture> t) {
        SetTexture(Shader::PropertyToID(name), std::move(t));
    }
    void SetTexture(int id, std::shared_ptr<Texture> t);

    // "_Color", and the main texture: "_MainTex", else "_MainTexture", else the first texture property.
    Color GetMainColor() const { return GetColor("_Color"); }
    void SetMainColor(Color c) { SetColor("_Color", c); }
    std::shared_ptr<Texture> MainTexture() const;
    void SetMainTexture(std::shared_ptr<Texture> t);

    void EnableKeyword(std::string_view keyword);
    void DisableKeyword(std::string_view keyword);
    bool IsKeywordEnabled(std::string_view keyword) const;
    const std::vector<std::string>& Keywords() const { return mKeywords; }
    // Variant of the shader for this material's and the global keywords (cached).
    int Variant() const;

    // The shader's queue unless set; -1 goes back to the shader's.
    int RenderQueue() const { return mRenderQueue >= 0 ? mRenderQueue : mShader->RenderQueueValue(); }
    void SetRenderQueue(int queue) { mRenderQueue = queue < 0 ? -1 : queue; }

    // Tag of the shader (such as "WATERMODE"), or `fallback`.
    std::string GetTag(std::string_view tag, std::string_view fallback = "") const {
        return mShader->GetTag(tag, fallback);
    }

    // Every change moves this, so backends re-send values only when needed.
    unsigned Version() const { return mVersion; }

    struct Value {
        int id = 0;
        ShaderPropertyType type = ShaderPropertyType::Float;
        Vector4 vector;
        std::shared_ptr<Texture> texture;
    };
    // The stored value of a property, or null when none was set.
    const Value* FindValue(int id) const;

private:
    Value* Slot(int id, ShaderPropertyType type, bool create);
    bool Accepts(int id, ShaderPropertyType type) const;

    const Shader* mShader = nullptr;
    std::string mName;
    std::vector<Value> mValues;
    std::vector<std::string> mKeywords;
    int mRenderQueue = -1;
    unsigned mVersion = 1;
    mutable int mCachedVariant = 0;
    mutable unsigned mVariantMaterialVersion = 0;
    mutable unsigned mVariantGlobalVersion = 0;
};

}  // namespace eng
