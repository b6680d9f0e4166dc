#pragma once
// What a player sees of the game in one frame, and nothing else: the world's things as the main
// camera draws them (on screen, not hidden, not faded out), in screen pixels through the camera's
// own conversion, and the interface's drawn texts and pictures with their rectangles. The screen
// pilot reads the game only through it. A thing is known by the name of the object it is drawn
// under, as a player knows the kite or the board by its look. What the interface draws over a thing
// hides it: a text or a world thing whose middle lies under a box or panel drawn in front of it is
// not seen.
#include <string>
#include <string_view>
#include <vector>

#include "engine/math/Geometry.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"
#include "engine/scene/Object.h"

namespace eng {
class Camera;
class GameObject;
class Harness;
class RendererComponent;
}  // namespace eng

namespace ridebot {

// One thing of the world as it is drawn.
struct Sight {
    bool seen = false;
    eng::Vector2 centre;  // px, y up: the middle of its drawn box
    eng::Rect box;        // px: around every drawn piece, cut to the screen
    float depth = 0.0f;   // m in front of the camera
};

// A drawn text or picture of the interface.
struct SeenGraphic {
    std::string text;  // a label's text; empty for a picture
    std::string name;  // the element it is drawn by, as its look is known
    eng::Rect rect;    // px, y up
    float alpha = 1.0f;
    bool pressable = true;  // not greyed out by its groups
    float middle = -1.0f;  // a picture's opacity at its middle as drawn (a dot against a ring); -1 for a text
};

class ScreenView {
public:
    // Takes in the frame just made.
    void Look(const eng::Harness& harness);

    eng::Vector2 Screen() const { return mScreen; }
    // The drawn pieces of the objects named `name` and everything under them.
    Sight Of(std::string_view name) const;
    // The same for each object of that name on its own (those drawn).
    std::vector<Sight> EachOf(std::string_view name) const;
    // The screen direction (unit, px) along `localAxis` of the first drawn object named `name`,
    // through its drawn middle; zero when it is not drawn.
    eng::Vector2 AxisOf(std::string_view name, eng::Vector3 localAxis) const;
    // The screen direction of the longest side of the named object's drawn shape (either end).
    eng::Vector2 LongAxisOf(std::string_view name) const;

    const std::vector<SeenGraphic>& Graphics() const { return mGraphics; }
    // The first drawn text holding `part`, at least half opaque; null when none.
    const SeenGraphic* Text(std::string_view part) const;
    // The drawn element named `name` (a picture or a text), at least `alpha` opaque; null when none.
    const SeenGraphic* Element(std::string_view name, float alpha = 0.5f) const;

private:
    struct Known {
        std::string name;
        std::vector<eng::Ref<eng::RendererComponent>> renderers;
        std::vector<const eng::GameObject*> roots;  // the named object each renderer is under
    };
    const Known* Find(std::string_view name) const;
    // Whether a box or panel of the interface is drawn over `point`, in front of the graphic at
    // `from` (every one of them for a world thing, which the interface is drawn over).
    bool Covered(eng::Vector2 point, size_t from = 0) const;
    bool Drawn(const eng::RendererComponent& r) const;
    // Adds a renderer's drawn box to `s`; false when it is not drawn.
    bool Add(const eng::RendererComponent& r, Sight& s) const;
    eng::Vector2 DrawnAxis(const eng::RendererComponent& r, eng::Vector3 localAxis) const;

    const eng::Camera* mCamera = nullptr;
    eng::Vector2 mScreen;
    std::vector<SeenGraphic> mGraphics;
    mutable std::vector<Known> mKnown;  // renderers by object name, found once per scene change
    mutable size_t mRendererCount = 0;  // of the whole scene when `mKnown` was found
};

}  // namespace ridebot
