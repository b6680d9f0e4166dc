/*
 * Builds OpenGL programs from the engine's shaders and feeds them their uniforms. A program is
 * compiled on first request and cached by shader, variant and fog, with its uniform locations,
 * texture units and float counts looked up once at link time. While drawing, pass-wide values are
 * sent once per program and pass, and material values are sent when the caller asks. The uniform
 * setters act on the program in use, so glUseProgram must come before them.
 */
#if KS_HAVE_EPOXY
#include "engine/core/Log.h"
#include "engine/render/Material.h"
#include "engine/render/RenderTexture.h"
#include "engine/render/Shader.h"
#include "engine/render/ShaderLibrary.h"
#include "engine/render/gl/GlBackend.h"

namespace eng {
namespace {

// Texture units: material textures from 0 up, the camera depth texture on its own unit.
constexpr int cDepthTextureUnit = 14;
// Material textures get units 0 to 13, which leaves 14 to the depth texture. Raising this without
// moving the depth unit would make the two collide.
constexpr int cMaxMaterialTextures = 14;

// The length GL reports counts the closing zero, which is stripped with any trailing newlines.
// With no log the length is 0, and the one-character buffer shrinks to an empty string.
std::string InfoLog(GLuint object, bool program) {
    GLint len = 0;
    if (program) {
        glGetProgramiv(object, GL_INFO_LOG_LENGTH, &len);
    } else {
        glGetShaderiv(object, GL_INFO_LOG_LENGTH, &len);
    }
    std::string s(static_cast<size_t>(len > 0 ? len : 1), '\0');
    if (program) {
        glGetProgramInfoLog(object, len, nullptr, s.data());
    } else {
        glGetShaderInfoLog(object, len, nullptr, s.data());
    }
    while (!s.empty() && (s.back() == '\0' || s.back() == '\n')) s.pop_back();
    return s;
}

// Returns 0 on failure, with the stage's name in front of the compiler's log in `error` and the
// shader object already deleted. On success the caller owns the object.
GLuint CompileStage(GLenum type, const std::string& source, std::string& error) {
    GLuint s = glCreateShader(type);
    const char* text = source.c_str();
    glShaderSource(s, 1, &text, nullptr);
    glCompileShader(s);
    GLint ok = 0;
    glGetShaderiv(s, GL_COMPILE_STATUS, &ok);
    if (!ok) {
        error = (type == GL_VERTEX_SHADER ? "vertex: " : "fragment: ") + InfoLog(s, false);
        glDeleteShader(s);
        return 0;
    }
    return s;
}

// A location of -1 means the linked program has no such active uniform, which is normal when a
// shader leaves a value unused.
void Uniform3(GLint loc, Vector3 v) {
    if (loc >= 0) glUniform3f(loc, v.x, v.y, v.z);
}
void UniformColor3(GLint loc, Color c) {
    if (loc >= 0) glUniform3f(loc, c.r, c.g, c.b);
}

// How many floats the linked program declares for a uniform: 1 to 4, or 0 for anything else.
int UniformComponents(GLuint prog, const std::string& name) {
    GLint count = 0;
    glGetProgramiv(prog, GL_ACTIVE_UNIFORMS, &count);
    char buffer[256];
    for (GLint i = 0; i < count; ++i) {
        GLint size = 0;
        GLenum type = 0;
        GLsizei length = 0;
        glGetActiveUniform(prog, static_cast<GLuint>(i), sizeof buffer, &length, &size, &type, buffer);
        // GL lists an array uniform as `name[0]`, so an array never matches its bare name and ends
        // as 0 components.
        if (name.compare(0, std::string::npos, buffer, static_cast<size_t>(length)) != 0) continue;
        switch (type) {
            case GL_FLOAT:
                return 1;
            case GL_FLOAT_VEC2:
                return 2;
            case GL_FLOAT_VEC3:
                return 3;
            case GL_FLOAT_VEC4:
                return 4;
            default:
                return 0;
        }
    }
    return 0;
}

void UniformFloats(GLint loc, int components, Vector4 x) {
    switch (components) {
        case 1:
            glUniform1f(loc, x.x);
            break;
        case 2:
            glUniform2f(loc, x.x, x.y);
            break;
        case 3:
            glUniform3f(loc, x.x, x.y, x.z);
            break;
        case 4:
            glUniform4f(loc, x.x, x.y, x.z, x.w);
            break;
        default:
            break;
    }
}

}  // namespace

// Fills `p` and returns true, or leaves its id at 0, stores the reason in `p.error` and returns
// false. The fragment stage is tried only once the vertex stage compiles, so the error names the
// first stage that failed.
bool GlBackend::Build(Program& p, const Shader& shader, int variant, bool fog) {
    std::string error;
    GLuint vs = CompileStage(GL_VERTEX_SHADER, BuildGlslSource(shader, variant, false, mGles, fog), error);
    GLuint fs =
        vs ? CompileStage(GL_FRAGMENT_SHADER, BuildGlslSource(shader, variant, true, mGles, fog), error) : 0;
    if (!vs || !fs) {
        if (vs) glDeleteShader(vs);
        p.error = error;
        return false;
    }
    GLuint prog = glCreateProgram();
    glAttachShader(prog, vs);
    glAttachShader(prog, fs);
    // Fixed locations let one vertex array serve any program: the sky, overlay and billboard
    // layouts use the same numbers. They take effect only at link time, so they must be bound
    // before glLinkProgram.
    glBindAttribLocation(prog, 0, "aPosition");
    glBindAttribLocation(prog, 1, "aNormal");
    glBindAttribLocation(prog, 2, "aUV");
    glBindAttribLocation(prog, 3, "aColor");
    glLinkProgram(prog);
    // GL keeps an attached shader alive until its program goes, so these calls only give up our
    // own hold on the two stages.
    glDeleteShader(vs);
    glDeleteShader(fs);
    GLint ok = 0;
    glGetProgramiv(prog, GL_LINK_STATUS, &ok);
    if (!ok) {
        p.error = "link: " + InfoLog(prog, true);
        glDeleteProgram(prog);
        return false;
    }
    p.id = prog;
    p.ok = true;
    auto loc = [prog](const char* name) { return glGetUniformLocation(prog, name); };
    p.uModel = loc("uModel");
    p.uView = loc("uView");
    p.uProj = loc("uProj");
    p.uNormalMatrix = loc("uNormalMatrix");
    p.uCameraPos = loc("uCameraPos");
    p.uSunDir = loc("uSunDir");
    p.uSunColor = loc("uSunColor");
    p.uAmbientSky = loc("uAmbientSky");
    p.uAmbientEquator = loc("uAmbientEquator");
    p.uAmbientGround = loc("uAmbientGround");
    p.uFogColor = loc("uFogColor");
    p.uFogParams = loc("uFogParams");
    p.uPixelLights = loc("uPixelLights");
    p.uViewport = loc("uViewport");
    p.uZParams = loc("uZParams");
    p.uInvViewProj = loc("uInvViewProj");
    p.uScreenSize = loc("uScreenSize");
    p.uAlphaMask = loc("uAlphaMask");
    p.uDepthTexture = loc("_CameraDepthTexture");
    // glUniform1i below writes to the program in use. A sampler's unit is stored in the program,
    // so setting it once here is enough, and later draws only bind textures to the units.
    glUseProgram(prog);
    int unit = 0;
    // The three vectors get one entry per property, even for a uniform the linker dropped, because
    // SetMaterialUniforms indexes them by the property's position.
    for (const ShaderProperty& prop : shader.Properties()) {
        const GLint l = loc(prop.name.c_str());
        p.propLocations.push_back(l);
        const int components = l >= 0 ? UniformComponents(prog, prop.name) : 0;
        p.propComponents.push_back(components);
        if (l >= 0 && prop.type != ShaderPropertyType::Texture && components == 0)
            log::Error("render",
                       "Shader property is not a float vector - " + shader.Name() + " " + prop.name);
        // A unit is used up even when the sampler is inactive. With properties texture, float,
        // texture the units are 0, -1, 1; a fifteenth texture gets -1 and is never bound.
        if (prop.type == ShaderPropertyType::Texture && unit < cMaxMaterialTextures) {
            p.textureUnits.push_back(unit);
            if (l >= 0) glUniform1i(l, unit);
            ++unit;
        } else {
            p.textureUnits.push_back(-1);
        }
    }
    if (p.uDepthTexture >= 0) glUniform1i(p.uDepthTexture, cDepthTextureUnit);
    return true;
}

// Never returns null: a failed build stays in the cache with `ok` false, so callers must test it,
// and the failure is logged once instead of at every draw. Pointers into the map stay valid as it
// grows, which lets DrawMesh compare them with the last program used.
GlBackend::Program* GlBackend::GetProgram(const Shader& shader, int variant, bool fog) {
    const auto key = std::make_tuple(shader.Index(), variant, fog);
    auto it = mPrograms.find(key);
    if (it != mPrograms.end()) return &it->second;
    Program& p = mPrograms[key];
    if (!Build(p, shader, variant, fog)) {
        log::Error("render", "Shader failed to compile; drawn with the error shader");
        log::Debug("render", shader.Name() + ": " + p.error);
    }
    return &p;
}

GlBackend::Program* GlBackend::ProgramFor(const Material& material) {
    Program* p = GetProgram(*material.GetShader(), material.Variant());
    if (p->ok) return p;
    Program* e = GetProgram(*Shader::ErrorShader(), 0);
    return e->ok ? e : nullptr;
}

// Goes through GetProgram, so what compiles here is ready for later draws. A failure reads like
// `Name [ KEY KS_FOG ] vertex: ...`, with the variant's keywords inside the brackets.
std::vector<std::string> GlBackend::CompileAllShaders() {
    std::vector<std::string> errors;
    for (const Shader* s : Shader::All())
        for (int v = 0; v < s->VariantCount(); ++v)
            for (const bool fog : {false, true}) {
                Program* p = GetProgram(*s, v, fog);
                if (p->ok) continue;
                std::string keys;
                for (const std::string& k : s->VariantKeywords(v)) keys += " " + k;
                if (fog) keys += " KS_FOG";
                errors.push_back(s->Name() + " [" + keys + " ] " + p->error);
            }
    return errors;
}

void GlBackend::SetPassUniforms(Program& p, const PassDesc& pass) {
    // RenderPass raises mPassSerial before it draws, so the first pass is 1 and a new program,
    // holding 0, gets its values. Uniforms stay in a program between draws, so a second draw in
    // the same pass can return here.
    if (p.passSerial == mPassSerial) return;
    p.passSerial = mPassSerial;
    if (p.uView >= 0) glUniformMatrix4fv(p.uView, 1, GL_FALSE, pass.view.m);
    if (p.uProj >= 0) glUniformMatrix4fv(p.uProj, 1, GL_FALSE, pass.projection.m);
    Uniform3(p.uCameraPos, pass.cameraPosition);
    const PassLighting& l = pass.lighting;
    Uniform3(p.uSunDir, l.sunDirection.Normalized());
    UniformColor3(p.uSunColor, l.sunColor);
    UniformColor3(p.uAmbientSky, l.ambientSky);
    UniformColor3(p.uAmbientEquator, l.ambientEquator);
    UniformColor3(p.uAmbientGround, l.ambientGround);
    UniformColor3(p.uFogColor, l.fogColor);
    if (p.uFogParams >= 0) glUniform3f(p.uFogParams, l.fogStart, l.fogEnd, l.fog ? 1.0f : 0.0f);
    if (p.uPixelLights >= 0) glUniform1i(p.uPixelLights, l.pixelLights);
    if (p.uViewport >= 0)
        glUniform4f(p.uViewport, static_cast<float>(pass.x), static_cast<float>(pass.y),
                    static_cast<float>(pass.width), static_cast<float>(pass.height));
    if (p.uZParams >= 0)
        glUniform3f(p.uZParams, pass.nearPlane, pass.farPlane, pass.orthographic ? 1.0f : 0.0f);
}

// Walks the shader's properties, not the material's values: a value that is missing or of another
// type falls back to the property's default. That matters because the program may still hold what
// the previous material set.
void GlBackend::SetMaterialUniforms(Program& p, const Shader& shader, const Material& material,
                                    const PassDesc* pass) {
    const auto& props = shader.Properties();
    for (size_t i = 0; i < props.size() && i < p.propLocations.size(); ++i) {
        const ShaderProperty& prop = props[i];
        const GLint loc = p.propLocations[i];
        const Material::Value* v = material.FindValue(prop.id);
        switch (prop.type) {
            case ShaderPropertyType::Float:
                // If the shader declares a wider vector for a Float property, x carries the value
                // and the other parts are 0.
                if (loc >= 0)
                    UniformFloats(
                        loc, p.propComponents[i],
                        {v && v->type == ShaderPropertyType::Float ? v->vector.x : prop.defaultValue.x, 0, 0,
                         0});
                break;
            case ShaderPropertyType::Color:
            case ShaderPropertyType::Vector: {
                // Color and Vector values stand in for each other, since both are kept as four
                // floats.
                const bool set =
                    v && (v->type == ShaderPropertyType::Color || v->type == ShaderPropertyType::Vector);
                // Uploaded as the shader declares it: a vec3 given four floats would get nothing.
                if (loc >= 0) UniformFloats(loc, p.propComponents[i], set ? v->vector : prop.defaultValue);
                break;
            }
            case ShaderPropertyType::Texture: {
                const int unit = p.textureUnits[i];
                if (unit < 0 || loc < 0) break;
                const Texture* t = v && v->type == ShaderPropertyType::Texture ? v->texture.get() : nullptr;
                // A target cannot be read while it is drawn into.
                if (t && pass && t == static_cast<const Texture*>(pass->target)) t = nullptr;
                const GLuint id = t ? TextureFor(t, true) : DefaultTexture(prop.defaultTexture);
                glActiveTexture(GL_TEXTURE0 + static_cast<GLenum>(unit));
                // A texture that yields no GPU handle is replaced by the property's default, so
                // the unit does not keep the previous material's picture.
                glBindTexture(GL_TEXTURE_2D, id ? id : DefaultTexture(prop.defaultTexture));
                break;
            }
        }
    }
    if (p.uDepthTexture >= 0) {
        glActiveTexture(GL_TEXTURE0 + cDepthTextureUnit);
        // Without a depth texture the far plane reads everywhere: the sea shows fully opaque.
        glBindTexture(GL_TEXTURE_2D, mDepthTextureForPass ? mDepthTextureForPass : mWhite);
    }
    // Leaves unit 0 selected, so a later bind that names no unit does not replace the depth
    // texture.
    glActiveTexture(GL_TEXTURE0);
}

}  // namespace eng
#endif
