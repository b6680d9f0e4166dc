#pragma once
// A scene and loop stepped in fixed 1/60 s frames, for the toolkit's self-animating components.
#include <gtest/gtest.h>

#include "engine/loop/Loop.h"
#include "engine/loop/Time.h"
#include "engine/scene/Scene.h"

class QVAFrames : public ::testing::Test {
protected:
    static constexpr float cFrame = 1.0f / 60.0f;  // s

    QVAFrames() { eng::Time::Reset(); }
    ~QVAFrames() override { eng::Time::Reset(); }

    void Step(int frames = 1) {
        for (int i = 0; i < frames; ++i) loop.RunFrame(cFrame);
    }
    eng::GameObject* Make(const char* name, eng::Transform* parent = nullptr) {
        return scene.CreateObject(name, parent);
    }

    eng::Scene scene;
    eng::Loop loop{scene};
};
