#pragma once
// A read-out that gives way to what the player must keep in sight (the screen boxes the interface
// holds: eng::UISystem::SightBoxes). While one comes near the element, the element fades out, or
// moves up or down at once (shrinking if it must) to the nearest place clear of them; once they have
// stayed well away from its own place for a moment, it comes back. Also the parts an element that places
// itself uses to do the same: the test, the latch that keeps it from flickering, the nearest shift
// clear of the boxes.
#include <cstdint>
#include <optional>
#include <span>
#include <vector>

#include "engine/math/Geometry.h"
#include "engine/math/Vector2.h"
#include "engine/scene/Component.h"
#include "engine/scene/Object.h"

namespace eng {
class CanvasGroup;
class GameObject;
class RectTransform;
}  // namespace eng

class QVAGiveWay : public eng::Component {
public:
    // Canvas units round a box inside which an element gives way: a kite dived across the screen
    // moves up to some 20 units a frame, and the boxes an element reads may be the last frame's, so
    // an element starts out of the way a frame before the box reaches it.
    static constexpr float cNear = 24.0f;
    // Canvas units of room round its own place the element waits for before it comes back, and the
    // room a moved element takes round the boxes: wider than cNear, so that a box hovering at the
    // edge does not send it away and back every frame.
    static constexpr float cFar = 48.0f;
    static constexpr float cComeBackAfter = 0.75f;  // s its own place must stay clear
    static constexpr float cFadeOutTime =
        0.05f;                                  // s from full opacity to faded: three frames, out of the way
    static constexpr float cFadeInTime = 0.3f;  // s back

    enum class Way : uint8_t {
        Fade,  // fades to pFadedOpacity where it stands, still taking presses
        Move,  // moves up or down within its bounds, shrinking to pLeastDrawnScale where it must
    };
    Way pWay = Way::Fade;
    float pFadedOpacity = 0.0f;  // Fade, and Move's parts: the opacity kept while giving way
    float pFloor = 0.0f;         // Move: canvas units from the parent's foot its own foot stays above
    float pLowestFloor = 0.0f;   // Move: and the lowest it goes where there is no room over pFloor
    // Move: the least height (canvas units of its own) it is cut to, from its foot, before it shrinks:
    // room a panel keeps spare on some shapes; 0 keeps its height.
    float pLeastHeight = 0.0f;
    float pCeiling = 0.0f;  // Move: canvas units from the parent's top its own top stays below
    // Move: the least it shrinks to to find room, in screen pixels per canvas unit of its own (its
    // parents' scales included): a text stays as large as the player can read.
    float pLeastDrawnScale = 1.0f;
    // Move: parts drawn outside its rectangle that go with it, each at its own size however the
    // element is scaled (a caption under a panel); given with Moving, before its first frame. Where
    // there is no room for them too, the element makes room for itself and they fade meanwhile.
    std::vector<eng::Ref<eng::RectTransform>> pAlso;

    // The part on `object`, fading (its own canvas group added after any the element fades by) or
    // moving (a canvas group of its own added to each of its parts).
    static QVAGiveWay* Fading(eng::GameObject& object, float fadedOpacity = 0.0f);
    static QVAGiveWay* Moving(eng::GameObject& object, float floor, float ceiling,
                              float leastDrawnScale = 1.0f,
                              std::vector<eng::Ref<eng::RectTransform>> also = {},
                              float partsFadedOpacity = 0.1f);

    bool GivingWay() const { return mLatch.givingWay; }

    // Whether `r` meets one of `boxes` grown by `margin` on every side (all in the same units).
    static bool Meets(const eng::Rect& r, std::span<const eng::Rect> boxes, float margin);
    // The vertical shift (up positive) nearest to none that takes `r` clear of `boxes` grown by
    // `margin`, with its foot at `floor` or above and its top at `ceiling` or below; none when no
    // shift does. With `upOnly`, shifts down are not tried.
    static std::optional<float> ClearShift(const eng::Rect& r, std::span<const eng::Rect> boxes, float margin,
                                           float floor, float ceiling, bool upOnly = false);
    // Screen pixels per canvas unit where `rt` is drawn (its parents' scales included).
    static float PixelsPerUnit(const eng::RectTransform& rt);
    // The boxes the interface of `rt`'s scene keeps in sight this frame.
    static std::span<const eng::Rect> BoxesFor(const eng::RectTransform& rt);

    // Giving way at once when the element comes near a box, back only once its own place has stayed
    // clear by the wider margin for cComeBackAfter seconds.
    struct Latch {
        bool givingWay = false;
        float clearFor = 0.0f;  // s its own place has been clear by the wider margin
        // `near`: its own place meets a box by the near margin; `far`: by the wide one. True while it
        // gives way.
        bool Update(bool near, bool far, float dt);
    };

    // For an element that places its own foot: how far above it the element stands clear of the
    // boxes in the way of its place there, with the latch's hysteresis; back on its foot after.
    struct Lift {
        Latch latch;
        float up = 0.0f;  // px above its foot meanwhile
        // `atFoot`: its rectangle on its foot; `ceiling`: the screen height its top stays under.
        float Update(const eng::Rect& atFoot, std::span<const eng::Rect> boxes, float perUnit, float ceiling,
                     float dt);
    };

protected:
    void OnDisable() override;
    void OnLateFrame() override;

private:
    struct Placed {
        float shift = 0.0f;  // px up from its own place
        float scale = 1.0f;  // share of its own size
        float tall = 1.0f;   // share of its own height, before the scale
    };
    void Fade(const eng::RectTransform& rt, std::span<const eng::Rect> boxes, float perUnit, float dt);
    void Move(eng::RectTransform& rt, std::span<const eng::Rect> boxes, float perUnit, float dt);
    // The nearest place within its bounds clear of the boxes, trying smaller sizes down to the least.
    std::optional<Placed> FindRoom(const eng::RectTransform& rt, std::span<const eng::Rect> boxes,
                                   float perUnit, bool withParts, float floorUnits) const;
    // Its rectangle and (`withParts`) its parts' round them, on screen, at `p` from its own place.
    eng::Rect Reach(Placed p, bool withParts) const;
    void Apply(eng::RectTransform& rt, Placed p);
    // Fades `opacity` toward `target` over a frame of `dt`, out fast and back slower.
    static float FadeStep(float opacity, float target, float dt);
    void GoHome(eng::RectTransform& rt);

    Latch mLatch;
    eng::Ref<eng::CanvasGroup> mGroup;  // Fade: its own, folded over any the element fades by
    float mOpacity = 1.0f;
    bool mFresh = true;  // Fade: no frame yet since it came on
    // Move: its own place as whoever places it last left it, and the place given to it since, in its
    // parent's units; a change from outside makes the new one its own.
    bool mHomeKnown = false;
    eng::Vector2 mHomePosition;
    float mHomeScale = 1.0f;
    eng::Vector2 mSetPosition;
    float mSetScale = 1.0f;
    eng::Vector2 mHomeSize, mSetSize;  // its size delta, its own and as set
    Placed mTarget, mShown, mFrom;     // where it goes, where it is drawn on the way, where it set out
    float mProgress = 1.0f;            // of the way from mFrom to mTarget
    bool mTargetWithParts = true;      // mTarget keeps its parts clear too
    eng::Rect mHomeRect;               // px: its rectangle at its own place, this frame
    eng::Vector2 mHomePivot;           // px: its pivot there
    struct Part {
        eng::Rect rect;      // px, with the element at its own place
        eng::Vector2 pivot;  // the share of it that hangs from the element
        float edge;          // px: the element's edge it hangs from, at its own place
    };
    std::vector<Part> mHomeParts;
    std::vector<eng::Ref<eng::CanvasGroup>> mPartGroups;  // one on each of pAlso
    float mPartsOpacity = 1.0f;
};
