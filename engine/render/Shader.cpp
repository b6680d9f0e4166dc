/*
 * Keeps three process-wide tables, each a function-local static: the shaders, the interned
 * property names and the enabled global keywords. Shader lookups go through EnsureRegistry, which
 * adds the built-in shaders the first time, while Register works on the raw table. A variant is
 * one number that packs a choice from each keyword group: SelectVariant builds it and
 * VariantKeywords takes it apart, so both must walk the groups in the same order.
 */
#include "engine/render/Shader.h"

#include <algorithm>
#include <map>
#include <memory>
#include <set>

#include "engine/core/Log.h"
#include "engine/render/ShaderLibrary.h"

namespace eng {
namespace {

struct Registry {
    // Held by pointer, so the addresses that Find and Register hand out stay valid when the vector
    // grows. A shader's position here is its Index.
    std::vector<std::unique_ptr<Shader>> shaders;
    bool builtinsDone = false;
};

Registry& RawRegistry() {
    static Registry sRegistry;
    return sRegistry;
}

struct PropertyNames {
    std::map<std::string, int, std::less<>> ids;
    // Indexed by id. The entry already present makes the first interned name id 1.
    std::vector<std::string> names{""};  // id 0 is "no property"
};

PropertyNames& Names() {
    static PropertyNames sNames;
    return sNames;
}

struct GlobalKeywords {
    std::set<std::string, std::less<>> enabled;
    unsigned version = 1;
};

GlobalKeywords& Globals() {
    static GlobalKeywords sGlobals;
    return sGlobals;
}

}  // namespace

// The registry's only way to make a shader.
struct ShaderFactory {
    static std::unique_ptr<Shader> Make(ShaderDesc desc, int index);
};

static Registry& EnsureRegistry() {
    Registry& r = RawRegistry();
    if (!r.builtinsDone) {
        // Set before the call, so a lookup made while the built-ins register does not start the
        // registration again.
        r.builtinsDone = true;
        RegisterBuiltinShaders();
    }
    return r;
}

Shader::Shader(ShaderDesc desc, int index) : mDesc(std::move(desc)), mIndex(index) {
    // FindProperty compares these ids, so they must be filled in before the shader is handed out.
    for (ShaderProperty& p : mDesc.properties) p.id = PropertyToID(p.name);
}

std::unique_ptr<Shader> ShaderFactory::Make(ShaderDesc desc, int index) {
    return std::unique_ptr<Shader>(new Shader(std::move(desc), index));
}

const Shader* Shader::Find(std::string_view name) {
    for (const auto& s : EnsureRegistry().shaders)
        if (s->Name() == name) return s.get();
    return nullptr;
}

const Shader* Shader::Register(ShaderDesc desc) {
    // Built-ins register through here too, so use the raw registry to avoid recursion.
    Registry& r = RawRegistry();
    for (const auto& s : r.shaders)
        if (s->Name() == desc.name) {
            log::Error("render", "Shader registered twice; the first one stays");
            return s.get();
        }
    const int index = static_cast<int>(r.shaders.size());
    r.shaders.push_back(ShaderFactory::Make(std::move(desc), index));
    return r.shaders.back().get();
}

std::vector<const Shader*> Shader::All() {
    std::vector<const Shader*> out;
    for (const auto& s : EnsureRegistry().shaders) out.push_back(s.get());
    return out;
}

const Shader* Shader::ErrorShader() {
    return Find(cErrorShaderName);
}

int Shader::PropertyToID(std::string_view name) {
    PropertyNames& n = Names();
    auto it = n.ids.find(name);
    if (it != n.ids.end()) return it->second;
    const int id = static_cast<int>(n.names.size());
    n.names.emplace_back(name);
    n.ids.emplace(std::string(name), id);
    return id;
}

const std::string& Shader::PropertyName(int id) {
    PropertyNames& n = Names();
    // The reference points into a vector that may move its strings when PropertyToID adds a name,
    // so copy the name to keep it.
    if (id < 0 || id >= static_cast<int>(n.names.size())) return n.names[0];
    return n.names[static_cast<size_t>(id)];
}

void Shader::EnableKeyword(std::string_view keyword) {
    GlobalKeywords& g = Globals();
    // Looked up first: emplace would make (and free) a node even for a keyword already on.
    if (g.enabled.contains(keyword)) return;
    g.enabled.emplace(keyword);
    ++g.version;
}

void Shader::DisableKeyword(std::string_view keyword) {
    GlobalKeywords& g = Globals();
    auto it = g.enabled.find(keyword);
    if (it == g.enabled.end()) return;
    g.enabled.erase(it);
    ++g.version;
}

bool Shader::IsKeywordEnabled(std::string_view keyword) {
    return Globals().enabled.contains(keyword);
}

void Shader::DisableAllGlobalKeywords() {
    GlobalKeywords& g = Globals();
    g.enabled.clear();
    // Moves even when no keyword was on, unlike EnableKeyword and DisableKeyword, which leave the
    // version alone when nothing changes.
    ++g.version;
}

unsigned Shader::GlobalKeywordVersion() {
    return Globals().version;
}

std::string Shader::GetTag(std::string_view tag, std::string_view fallback) const {
    for (const auto& [k, v] : mDesc.tags)
        if (k == tag) return v;
    return std::string(fallback);
}

const ShaderProperty* Shader::FindProperty(int id) const {
    for (const ShaderProperty& p : mDesc.properties)
        if (p.id == id) return &p;
    return nullptr;
}

int Shader::VariantCount() const {
    int n = 1;
    // An empty group counts as one choice, in step with the two methods below that skip it.
    for (const auto& g : mDesc.keywordGroups) n *= std::max<int>(1, static_cast<int>(g.size()));
    return n;
}

std::vector<std::string> Shader::VariantKeywords(int variant) const {
    std::vector<std::string> out;
    // An out-of-range number falls back to variant 0, the first entry of each group.
    if (variant < 0 || variant >= VariantCount()) variant = 0;
    for (const auto& g : mDesc.keywordGroups) {
        if (g.empty()) continue;
        const int n = static_cast<int>(g.size());
        const std::string& k = g[static_cast<size_t>(variant % n)];
        // Drops this group's digit so the next group reads its own. With groups {_, A} and {_, B,
        // C}, variant 5 gives 5 % 2 = 1, so A, then 5 / 2 = 2 and 2 % 3 = 2, so C.
        variant /= n;
        if (k != "_") out.push_back(k);
    }
    return out;
}

int Shader::SelectVariant(const std::vector<std::string>& materialKeywords) const {
    int variant = 0;
    int stride = 1;
    for (const auto& g : mDesc.keywordGroups) {
        if (g.empty()) continue;
        int chosen = 0;
        for (int i = 0; i < static_cast<int>(g.size()); ++i) {
            const std::string& k = g[static_cast<size_t>(i)];
            if (k == "_") continue;
            const bool on = IsKeywordEnabled(k) || std::find(materialKeywords.begin(), materialKeywords.end(),
                                                             k) != materialKeywords.end();
            if (on) {
                chosen = i;
                break;
            }
        }
        // The first group varies fastest. In the example above, A and C enabled give 1 * 1 + 2 * 2
        // = 5.
        variant += chosen * stride;
        stride *= static_cast<int>(g.size());
    }
    return variant;
}

}  // namespace eng
