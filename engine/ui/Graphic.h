#pragma once
// Base of everything the canvas draws and hits: images, labels and invisible hit areas. A graphic
// fills a mesh in its rectangle's local space (canvas units, origin at the pivot); the canvas walk
// moves it to screen pixels and folds in the canvas-group alpha and the button tint.
#include <vector>

#include "engine/math/Color.h"
#include "engine/math/Geometry.h"
#include "engine/math/Matrix4x4.h"
#include "engine/render/DrawList2D.h"
#include "engine/ui/UIBehaviour.h"

namespace eng {

class Texture;

struct UIVertex {
    Vector2 position;  // local canvas units
    Vector2 uv;
    Color color;
};

// Triangles of one graphic, three vertices each.
struct UIMesh {
    std::vector<UIVertex> vertices;
    void Clear() { vertices.clear(); }
    // Corners and uvs bottom-left, top-left, top-right, bottom-right.
    void AddQuad(const Vector2 corners[4], const Vector2 uvs[4], Color color);
    void AddTriangle(const UIVertex& a, const UIVertex& b, const UIVertex& c);
};

struct UIMeshContext {
    Rect rect;                    // the graphic's rectangle, local units
    Matrix4x4 localToScreen;      // local units to screen pixels
    float pixelsPerUnit = 1.0f;   // screen pixels per local unit, vertically
    Color tint = Color::White();  // button tint with the canvas-group alpha; multiply every colour by it
};

class Graphic : public UIBehaviour {
public:
    UIKind Kind() const final { return UIKind::Graphic; }

    Color GetColor() const { return mColor; }
    void SetColor(Color c) { mColor = c; }
    float Alpha() const { return mColor.a; }
    void SetAlpha(float a) { mColor.a = a; }
    bool RaycastTarget() const { return mRaycastTarget; }
    void SetRaycastTarget(bool v) { mRaycastTarget = v; }

    // Set by a button that targets this graphic; multiplies the colour.
    Color StateTint() const { return mStateTint; }
    void SetStateTint(Color c) { mStateTint = c; }

    virtual void PopulateMesh(UIMesh& mesh, const UIMeshContext& ctx);
    virtual const Texture* MainTexture() const { return nullptr; }
    virtual Draw2DMode DrawMode() const { return Draw2DMode::Textured; }
    // A hit inside the rectangle may still be refused (local units).
    virtual bool IsRaycastLocationValid(Vector2 /*localPoint*/) const { return true; }

protected:
    Color mColor = Color::White();
    Color mStateTint = Color::White();
    bool mRaycastTarget = true;
};

// Draws nothing and catches touches over its rectangle.
class HitArea : public Graphic {
public:
    void PopulateMesh(UIMesh& /*mesh*/, const UIMeshContext& /*ctx*/) override {}
};

}  // namespace eng
