// The render demo: a window showing the engine's demonstration scene (a reflecting sea, lit and
// transparent meshes, a 2D overlay). With --frames it runs a fixed number of frames at a fixed
// time step and can save the last one, which is how the windowed smoke test drives it.
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>

#include "engine/loop/Loop.h"
#include "engine/loop/Time.h"
#include "engine/particles/ParticleSystem.h"
#include "engine/render/RenderDemo.h"
#include "engine/render/Renderer.h"
#include "engine/scene/Scene.h"
#include "engine/window/Window.h"

namespace {

void PrintHelp() {
    std::puts(
        "renderdemo - the engine's demonstration scene\n"
        "\n"
        "usage: renderdemo [options]\n"
        "  --frames N         run N frames at 1/60 s each, then exit (0: until the window closes)\n"
        "  --screenshot PATH  save the last frame to a PNG (needs --frames)\n"
        "  --width W          window width in points (default 1280)\n"
        "  --height H         window height in points (default 720)\n"
        "  --headless         use the null renderer (no window)\n"
        "  --help             show this text");
}

bool ParseInt(const char* text, int& out) {
    char* end = nullptr;
    const long v = std::strtol(text, &end, 10);
    if (!end || *end != '\0' || v < 0 || v > 100000) return false;
    out = static_cast<int>(v);
    return true;
}

}  // namespace

int main(int argc, char** argv) {
    int frames = 0, width = 1280, height = 720;
    bool headless = false;
    std::string screenshot;
    for (int i = 1; i < argc; ++i) {
        const std::string a = argv[i];
        const bool hasValue = i + 1 < argc;
        if (a == "--help") {
            PrintHelp();
            return 0;
        } else if (a == "--headless") {
            headless = true;
        } else if (a == "--frames" && hasValue && ParseInt(argv[i + 1], frames)) {
            ++i;
        } else if (a == "--width" && hasValue && ParseInt(argv[i + 1], width)) {
            ++i;
        } else if (a == "--height" && hasValue && ParseInt(argv[i + 1], height)) {
            ++i;
        } else if (a == "--screenshot" && hasValue) {
            screenshot = argv[++i];
        } else {
            std::fprintf(stderr, "renderdemo: bad option %s (see --help)\n", a.c_str());
            return 2;
        }
    }
    if (!screenshot.empty() && frames == 0) {
        std::fprintf(stderr, "renderdemo: --screenshot needs --frames\n");
        return 2;
    }

    // The scene outlives the renderer and the window (declared first, destroyed last).
    eng::Scene scene;
    eng::Loop loop(scene);
    std::unique_ptr<eng::Window> window;
    std::unique_ptr<eng::Renderer> renderer;
    if (headless) {
        renderer = eng::Renderer::CreateNull(width, height);
    } else {
        eng::WindowOptions options;
        options.title = "kitesurf render demo";
        options.width = width;
        options.height = height;
        window = eng::Window::Create(options);
        if (window) renderer = eng::Renderer::CreateOpenGL(*window);
        if (!renderer) {
            std::fprintf(stderr, "renderdemo: no window or OpenGL context\n");
            return 3;
        }
    }

    const eng::RenderDemo demo = eng::BuildRenderDemo(scene);
    eng::DrawList2D overlay;
    // Just before the renderer in the render phase: the overlay for this frame.
    loop.AddHook(
        eng::Loop::Phase::Render,
        [&] {
            demo.BuildOverlay(overlay);
            renderer->SubmitOverlay(overlay);
        },
        -1);
    eng::ParticleSystem::Attach(loop);
    renderer->Attach(loop);

    constexpr float cFixedStep = 1.0f / 60.0f;  // seconds per frame with --frames
    auto last = std::chrono::steady_clock::now();
    for (int frame = 0; frames == 0 || frame < frames; ++frame) {
        if (window) {
            window->PumpEvents();
            if (window->QuitRequested()) break;
        }
        if (!screenshot.empty() && frame == frames - 1) renderer->RequestScreenshot(screenshot);
        const auto now = std::chrono::steady_clock::now();
        const float dt = frames > 0 ? cFixedStep : std::chrono::duration<float>(now - last).count();
        last = now;
        loop.RunFrame(dt);
    }
    renderer->Detach();
    if (!screenshot.empty() && !std::filesystem::exists(screenshot)) {
        std::fprintf(stderr, "renderdemo: screenshot not saved\n");
        return 1;
    }
    return 0;
}
