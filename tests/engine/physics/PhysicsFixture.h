#pragma once
// A scene, its loop and a physics world stepped by it, with helpers to build bodies and colliders
// and a component that records the notifications it gets.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/loop/Loop.h"
#include "engine/loop/Time.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/MeshCollider.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"
#include "engine/scene/Scene.h"

namespace physics_test {

using namespace eng;

// Appends "<object>:<event>:<other object>" for every notification its object gets.
class ContactLog : public Component {
public:
    explicit ContactLog(std::vector<std::string>& out) : mOut(&out) {}
    void OnTriggerEnter(Collider& o) override { Add("enter", o); }
    void OnTriggerStay(Collider& o) override { Add("stay", o); }
    void OnTriggerExit(Collider& o) override { Add("exit", o); }
    void OnCollisionStart(Collider& o) override { Add("start", o); }

private:
    void Add(const char* what, Collider& o) {
        mOut->push_back(GetGameObject().Name() + ":" + what + ":" + o.GetGameObject().Name());
    }
    std::vector<std::string>* mOut;
};

class PhysicsFixture : public ::testing::Test {
protected:
    PhysicsFixture() {
        Time::Reset();
        world.Attach(loop);
    }
    ~PhysicsFixture() override { Time::Reset(); }

    // One frame of exactly one physics step.
    void Steps(int n) {
        for (int i = 0; i < n; ++i) loop.RunFrame(Time::cFixedDeltaTime);
    }

    GameObject* Object(const std::string& name, Vector3 position, Transform* parent = nullptr) {
        GameObject* go = scene.CreateObject(name, parent);
        go->GetTransform().SetPosition(position);
        go->AddComponent<ContactLog>(log);
        return go;
    }
    BoxCollider* Box(GameObject* go, Vector3 size, bool trigger = false) {
        auto* box = go->AddComponent<BoxCollider>();
        box->SetSize(size);
        box->SetTrigger(trigger);
        return box;
    }
    Rigidbody* Body(GameObject* go, bool kinematic, bool gravity = false) {
        auto* rb = go->AddComponent<Rigidbody>();
        rb->SetKinematic(kinematic);
        rb->SetUseGravity(gravity);
        return rb;
    }
    // A flat square of two triangles in the xz plane at height y, half width `half` (m), facing up.
    MeshCollider* Ground(GameObject* go, float half, float y = 0.0f) {
        auto* mesh = go->AddComponent<MeshCollider>();
        mesh->SetMesh({{-half, y, -half}, {half, y, -half}, {half, y, half}, {-half, y, half}},
                      {0, 2, 1, 0, 3, 2});
        return mesh;
    }
    // Log lines of one object, in order.
    std::vector<std::string> LinesOf(const std::string& name) const {
        std::vector<std::string> out;
        for (const auto& l : log)
            if (l.rfind(name + ":", 0) == 0) out.push_back(l);
        return out;
    }
    int Count(const std::string& line) const {
        int n = 0;
        for (const auto& l : log) n += l == line;
        return n;
    }

    Scene scene;
    Loop loop{scene};
    PhysicsWorld world;
    std::vector<std::string> log;
};

}  // namespace physics_test
