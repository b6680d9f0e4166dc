#pragma once
// A polyline drawn as a camera-facing strip, its width and colour blended from start to end.
#include <memory>
#include <vector>

#include "engine/math/Color.h"
#include "engine/render/RendererComponent.h"

namespace eng {

class Mesh;

class LineRenderer : public RendererComponent {
public:
    // Starts with a shared unlit transparent material that shows the vertex colours.
    LineRenderer();

    int PositionCount() const { return static_cast<int>(mPositions.size()); }
    void SetPositionCount(int n);
    // Out-of-range indices read zero and write nothing.
    Vector3 GetPosition(int i) const;
    void SetPosition(int i, Vector3 p);
    const std::vector<Vector3>& Positions() const { return mPositions; }
    void SetPositions(std::vector<Vector3> p) { mPositions = std::move(p); }

    float StartWidth() const { return mStartWidth; }  // metres
    float EndWidth() const { return mEndWidth; }      // metres
    void SetWidth(float startMetres, float endMetres) {
        mStartWidth = startMetres;
        mEndWidth = endMetres;
    }
    Color StartColor() const { return mStartColor; }
    Color EndColor() const { return mEndColor; }
    void SetColors(Color start, Color end) {
        mStartColor = start;
        mEndColor = end;
    }
    // Positions in world space (default) or in the object's local space.
    bool UseWorldSpace() const { return mWorldSpace; }
    void SetUseWorldSpace(bool w) { mWorldSpace = w; }

    Bounds WorldBounds() const override;
    bool HasGeometry() const override { return mPositions.size() >= 2; }
    void AppendDrawItems(const Camera& camera, const Matrix4x4& view, std::vector<DrawItem>& out) override;
    size_t MaxDrawItems() const override { return 1; }

private:
    std::vector<Vector3> mPositions;
    float mStartWidth = 0.1f;  // metres
    float mEndWidth = 0.1f;    // metres
    Color mStartColor = Color::White();
    Color mEndColor = Color::White();
    bool mWorldSpace = true;
    std::shared_ptr<Mesh> mMesh;  // rebuilt for each camera that draws it
};

}  // namespace eng
