#pragma once
// The part of the screen the on-screen controls may use, as the layout editor lets the player drag
// them: the canvas's whole width and its lower 71.875 %. A control placed from the store, or carried
// over from a window of another shape, is held inside it. Positions are canvas units from the bottom
// middle of the canvas.
#include "engine/math/Vector2.h"

namespace eng {
class RectTransform;
}

struct LayoutArea {
    eng::Vector2 size;  // canvas units; zero without a canvas

    // The area of a canvas that size.
    static LayoutArea Of(eng::Vector2 canvasSize);
    bool Valid() const { return size.x > 0.0f && size.y > 0.0f; }
    // The place nearest `at` for a box of `extent` (canvas units) whose anchored point sits `pivot` (0..1
    // each way) across it, so that the box lies inside; a box larger than the area one way is centred
    // on it that way. A box past an edge by no more than float rounding is inside, left where it is.
    eng::Vector2 Hold(eng::Vector2 at, eng::Vector2 extent, eng::Vector2 pivot) const;
    // The interface control (anchored at the canvas's bottom middle) moved to its held place, as it is
    // seen (its scale counted); true when it had to move.
    bool Hold(eng::RectTransform& control) const;
};

// Where a control stands against the screen's sides before the canvas changes width, for the place
// it takes after: its default again when it stood there, else the same distance from the side edge
// its middle is nearer, measured from its outer edge (canvas units), so a control made smaller for a
// narrow screen keeps to its side as well.
struct PlaceNote {
    bool atDefault = false;
    bool right = false;
    float edgeDistance = 0.0f;

    // From the control's seen box, [left, right] in canvas units from the middle, on a canvas that wide.
    static PlaceNote Of(float left, float right, float canvasWidth, bool atDefault);
    // The note of an interface control (anchored at the canvas's bottom middle) whose default place on
    // that canvas is `defaultAt`.
    static PlaceNote Of(const eng::RectTransform& control, eng::Vector2 defaultAt, float canvasWidth);
    // The middle of a box `width` wide on a canvas `canvasWidth` wide.
    float MiddleOn(float canvasWidth, float width) const;
    // The interface control moved to its place on the new canvas: `defaultAt` if it stood at its
    // default, else its side's distance kept, its height as it was.
    void Place(eng::RectTransform& control, eng::Vector2 defaultAt, float canvasWidth) const;
};

// An interface control's seen box across the canvas: [left, right], canvas units from the middle.
struct SeenSpan {
    float left = 0.0f, right = 0.0f;
    static SeenSpan Of(const eng::RectTransform& control);
};
