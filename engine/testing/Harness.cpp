#include "engine/testing/Harness.h"

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <system_error>
#include <utility>

#include "engine/core/Log.h"
#include "engine/input/Input.h"
#include "engine/ui/UISystem.h"

namespace eng {
namespace {
// Each harness gets its own folder, so tests never see each other's files.
std::string MakeTempDataDir() {
    std::error_code ec;
    std::filesystem::path base = std::filesystem::temp_directory_path(ec);
    if (ec) base = "/tmp";
    std::string pattern = (base / "ks-harness-XXXXXX").string();
    if (!mkdtemp(pattern.data())) {
        log::Error("testing", "Could not make the harness data folder");
        return {};
    }
    return pattern;
}
}  // namespace

Harness::Harness(const std::string& mainScene) : Harness(HarnessOptions{{mainScene}, 0, 1.0f / 60.0f}) {}

Harness::Harness(HarnessOptions options) : Harness(std::move(options), std::string()) {}

Harness::Harness(HarnessOptions options, const std::string& dataDir)
    : mDataDir(dataDir.empty() ? MakeTempDataDir() : dataDir),
      mOwnsDataDir(dataDir.empty()),
      mFrameTime(options.frameTime) {
    EngineOptions engineOptions;
    engineOptions.headless = !options.windowed;
    engineOptions.vsync = false;  // stepped frames, not the display's pace
    engineOptions.frameTime = options.frameTime;
    // The engine sets the data folder's root from this (see Engine::AddStandardServices).
    engineOptions.dataDir = mDataDir;
    engineOptions.buildList = std::move(options.buildList);
    if (!options.contentDir.empty()) engineOptions.contentDir = options.contentDir;
    mInput = std::make_unique<ScriptedInput>();
    InputBackend* const previousInput = Input::Backend();
    Input::SetBackend(mInput.get());
    mEngine = std::make_unique<Engine>(std::move(engineOptions));
    if (mEngine->DataFolderInUse()) {
        // As a second copy of the game: it neither boots nor takes the device from the holder.
        Input::SetBackend(previousInput);
        return;
    }
    Input::SetBackend(mInput.get());            // a window brings its own device: the script still rules
    mFrameTime = mEngine->Options().frameTime;  // the engine's fallback for a bad frame time
    mBooted = mEngine->Boot(options.firstScene);
}

Harness::~Harness() {
    mEngine.reset();
    mInput.reset();
    if (mOwnsDataDir && !mDataDir.empty()) {
        std::error_code ec;
        std::filesystem::remove_all(mDataDir, ec);
    }
}

void Harness::Step(int frames) {
    for (int i = 0; i < frames; ++i) {
        mEngine->RunFrame();
        ++mFrames;
    }
}

void Harness::StepSeconds(float seconds) {
    if (!(seconds > 0.0f)) return;
    // A small allowance so 1 s at 1/60 s is 60 frames, not 61 from rounding.
    Step(static_cast<int>(std::ceil(seconds / mFrameTime - 1e-4f)));
}

bool Harness::StepUntil(const std::function<bool()>& pred, int maxFrames) {
    for (int i = 0; i < maxFrames; ++i) {
        if (pred()) return true;
        Step();
    }
    return pred();
}

bool Harness::PressElement(const std::string& name) {
    return mEngine->GetUI().PressElement(name);
}

void Harness::TapScreenPoint(Vector2 point, int fingerId) {
    mInput->SetTouch(fingerId, point);
    Step();
    mInput->ReleaseTouch(fingerId);
    Step();
}

}  // namespace eng
