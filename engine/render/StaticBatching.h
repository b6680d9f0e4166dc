#pragma once
// Static batching: mesh renderers on objects marked static that share their materials and layer
// are merged into one world-space mesh per group. Each renderer then draws its own slice of the
// merged mesh (so it can still be switched on and off) and neighbouring slices draw as one call.
// Batched objects no longer move with their transforms.
#include <vector>

namespace eng {

class GameObject;
class MeshRenderer;

class StaticBatching {
public:
    // Batches the static objects under `root` (itself included) not batched yet. Returns the number
    // of merged meshes made.
    static int Combine(GameObject& root);
    // Batches every active static renderer not batched yet; the renderer runs this before each frame.
    static int CombinePending();

private:
    static int Build(const std::vector<MeshRenderer*>& candidates);
};

}  // namespace eng
