// Frame time of the demonstration scene: the renderer's own work on the null backend (culling,
// callbacks, the nested reflection render, sorting), and whole frames on OpenGL drawn offscreen
// into a 1280 x 720 render texture on a private Xvfb (skipped when no X server can be had).
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <memory>

#include "engine/render/Camera.h"
#include "engine/render/RenderDemo.h"
#include "engine/render/RenderTexture.h"
#include "engine/render/Renderer.h"
#include "engine/scene/Scene.h"
#include "engine/window/VirtualDisplay.h"
#include "engine/window/Window.h"

namespace {

void BM_RenderDemoFrameNull(benchmark::State& state) {
    eng::Scene scene;
    auto renderer = eng::Renderer::CreateNull(1280, 720);
    renderer->SetDrawLists(true);  // the draw lists are what this measures
    const eng::RenderDemo demo = eng::BuildRenderDemo(scene);
    eng::DrawList2D overlay;
    for (auto _ : state) {
        demo.BuildOverlay(overlay);
        renderer->SubmitOverlay(overlay);
        renderer->RenderFrame();
    }
    state.counters["cameras"] = renderer->LastFrameStats().cameras;
    state.counters["draw_calls"] = renderer->LastFrameStats().drawCalls;
}
BENCHMARK(BM_RenderDemoFrameNull)->Unit(benchmark::kMicrosecond);

void BM_RenderDemoFrameGl(benchmark::State& state) {
    if (!eng::VirtualDisplay::Ensure() && !std::getenv("DISPLAY")) {
        state.SkipWithError("no X server could be started");
        return;
    }
    eng::WindowOptions options;
    options.width = 1280;
    options.height = 720;
    options.hidden = true;
    options.vsync = false;
    eng::Scene scene;
    auto window = eng::Window::Create(options);
    std::unique_ptr<eng::Renderer> renderer = window ? eng::Renderer::CreateOpenGL(*window) : nullptr;
    if (!renderer) {
        state.SkipWithError("no OpenGL context");
        return;
    }
    const eng::RenderDemo demo = eng::BuildRenderDemo(scene);
    demo.camera->SetTargetTexture(std::make_shared<eng::RenderTexture>(1280, 720, 24));
    eng::DrawList2D overlay;
    renderer->RenderFrame(false);  // first frame compiles the shaders
    renderer->Finish();
    for (auto _ : state) {
        demo.BuildOverlay(overlay);
        renderer->SubmitOverlay(overlay);
        renderer->RenderFrame(false);
        renderer->Finish();  // the GPU's share counts too
    }
    state.counters["fps"] =
        benchmark::Counter(static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
    state.counters["draw_calls"] = renderer->LastFrameStats().drawCalls;
    state.SetLabel(renderer->Describe());
    renderer.reset();  // before its window
}
BENCHMARK(BM_RenderDemoFrameGl)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace
