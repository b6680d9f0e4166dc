// A read-out giving way to the screen boxes the interface keeps in sight: the nearest shift clear of
// them, the latch that keeps an element from flickering at a box's edge, and the component fading or
// moving an element out of the way and back.
#include "game/QVA/QVAGiveWay.h"

#include <optional>
#include <vector>

#include "QVAFrames.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UISystem.h"

namespace {

using eng::Rect;

struct ShiftCase {
    const char* name;
    Rect element;
    std::vector<Rect> boxes;
    float floor, ceiling;
    bool upOnly;
    std::optional<float> shift;
};

// A 100 x 40 element at 300..400 x 200..240, boxes grown by 10, within 0..600 unless a case says.
TEST(QVAGiveWayShift, NearestShiftClearOfTheBoxesWithinTheBounds) {
    const Rect e{300, 200, 100, 40};
    const ShiftCase cases[] = {
        {"clear already", e, {{300, 300, 50, 50}}, 0, 600, false, 0.0f},
        {"a box beside it, whatever its height", e, {{420, 0, 50, 600}}, 0, 600, false, 0.0f},
        // Box 180..230 grown to 170..240: the foot on its top is 40 up, the top under its foot 70 down.
        {"up past a box over its foot", e, {{340, 180, 20, 50}}, 0, 600, false, 40.0f},
        // Box 220..260 grown to 210..270: the foot on its top is 70 up, the top under its foot 30 down.
        {"down past a box over its top", e, {{340, 220, 20, 40}}, 0, 600, false, -30.0f},
        {"up only, though down is nearer", e, {{340, 220, 20, 40}}, 0, 600, true, 70.0f},
        // 30 down would put its foot at 170 under a floor of 180: 70 up instead.
        {"the floor sends it the other way", e, {{340, 220, 20, 40}}, 180, 600, false, 70.0f},
        // Two boxes stacked 210..270 and 270..330 grown: up past both, 130; down 30 is nearer.
        {"past two boxes in a row", e, {{340, 220, 20, 40}, {310, 280, 20, 40}}, 0, 600, false, -30.0f},
        {"past two boxes in a row, up", e, {{340, 220, 20, 40}, {310, 280, 20, 40}}, 0, 600, true, 130.0f},
        // Grown 170..250 above a floor of 170 and under a ceiling of 280: 40 high fits neither side.
        {"no room between floor and ceiling", e, {{340, 180, 20, 60}}, 170, 280, false, std::nullopt},
    };
    for (const ShiftCase& c : cases) {
        SCOPED_TRACE(c.name);
        const std::optional<float> got =
            QVAGiveWay::ClearShift(c.element, c.boxes, 10.0f, c.floor, c.ceiling, c.upOnly);
        ASSERT_EQ(got.has_value(), c.shift.has_value());
        if (got) {
            EXPECT_FLOAT_EQ(*got, *c.shift);
        }
    }
}

// At once out of the way when near; back only after cComeBackAfter seconds clear by the wide margin,
// a box hovering between the two margins holding it where it is.
TEST(QVAGiveWayLatch, AtOnceAwayAndBackOnlyAfterStayingWellClear) {
    QVAGiveWay::Latch latch;
    constexpr float dt = 0.25f;  // s: cComeBackAfter (0.75 s) is three of them
    struct Step {
        bool near, far, givingWay;
    } steps[] = {
        {false, true, false},                        // within the wide margin only: not yet
        {true, true, true},                          // near: away at once
        {false, true, true},                         // hovering at the edge
        {false, true, true},  {false, false, true},  // clear 0.25 s
        {false, false, true},                        // 0.5 s
        {false, true, true},                         // back at the edge: the wait starts again
        {false, false, true}, {false, false, true}, {false, false, false},  // 0.75 s clear: back
        {false, true, false},  // the edge alone does not send it away again
    };
    int i = 0;
    for (const Step& s : steps) {
        EXPECT_EQ(latch.Update(s.near, s.far, dt), s.givingWay) << "step " << i;
        ++i;
    }
}

// An 800 x 600 screen drawn one pixel per canvas unit, and a 100 x 40 element hung from the canvas's
// bottom-left corner at 300, 200; a box given to the interface every frame it is set.
class QVAGiveWayTest : public QVAFrames {
protected:
    QVAGiveWayTest() {
        ui.SetScreenSize({800.0f, 600.0f});
        canvas = eng::CreateUIElement(scene, "Canvas");
        canvas->GetGameObject().AddComponent<eng::Canvas>();
        canvas->GetGameObject().AddComponent<eng::CanvasScaler>()->SetReferenceResolution({800.0f, 600.0f});
        element = eng::CreateUIElement(scene, "ReadOut", &canvas->GetTransform());
        element->SetAnchors({0.0f, 0.0f}, {0.0f, 0.0f});
        element->SetPivot({0.5f, 1.0f});  // hung from its top middle, as the lessons' panels are
        element->SetSizeDelta({100.0f, 40.0f});
        element->SetAnchoredPosition({350.0f, 240.0f});
    }
    // Frames with the box given before each; none given while `box` is empty.
    void Run(int frames, std::optional<Rect> box) {
        for (int i = 0; i < frames; ++i) {
            if (box) ui.SetSightBoxes(std::vector<Rect>{*box});
            Step();
        }
    }
    float Opacity() const { return eng::CanvasGroup::Effective(element->GetGameObject()).alpha; }
    Rect Drawn() const { return element->ScreenRect(); }
    void ExpectAt(const Rect& want) const {
        const Rect got = Drawn();
        EXPECT_NEAR(got.x, want.x, 0.01f);
        EXPECT_NEAR(got.y, want.y, 0.01f);
        EXPECT_NEAR(got.width, want.width, 0.01f);
        EXPECT_NEAR(got.height, want.height, 0.01f);
    }

    eng::UISystem ui{scene};
    eng::RectTransform* canvas = nullptr;
    eng::RectTransform* element = nullptr;
    static constexpr int cComeBack = 45;  // frames in cComeBackAfter, 0.75 s
};

TEST_F(QVAGiveWayTest, FadesOutOfTheWayAndBackAfterTheBoxHasGone) {
    QVAGiveWay::Fading(element->GetGameObject(), 0.1f);
    Run(2, std::nullopt);
    EXPECT_FLOAT_EQ(Opacity(), 1.0f);
    // Come from beside it (within the near margin first) and over it: down to its faded opacity in
    // cFadeOutTime, 0.05 s, three frames of a third each.
    const Rect over{330, 190, 40, 30};
    Run(1, Rect{405, 190, 40, 30});
    Run(1, over);
    EXPECT_NEAR(Opacity(), 1.0f / 3.0f, 1e-3f);
    Run(1, over);
    EXPECT_NEAR(Opacity(), 0.1f, 1e-4f);
    // Just off its right side (400), 30 away: within the wide margin (48), not the near one (24), it
    // stays out of the way.
    const Rect edge{430, 190, 40, 30};
    Run(cComeBack + 10, edge);
    EXPECT_NEAR(Opacity(), 0.1f, 1e-4f);
    // Gone: after 0.75 s it comes back over cFadeInTime, 0.3 s, to full.
    Run(cComeBack - 2, std::nullopt);
    EXPECT_NEAR(Opacity(), 0.1f, 1e-4f);
    Run(2 + 18, std::nullopt);
    EXPECT_NEAR(Opacity(), 1.0f, 1e-4f);
    ExpectAt(Rect{300, 200, 100, 40});  // a fading read-out stays where it is
    // Over it all at once (a cut of the view): faded from that frame.
    Run(1, over);
    EXPECT_NEAR(Opacity(), 0.1f, 1e-4f);
}

TEST_F(QVAGiveWayTest, MovesToTheNearestRoomAndHomeAfter) {
    // Between a foot 50 above the canvas's bottom and a top 200 under its top (400).
    QVAGiveWay* way = QVAGiveWay::Moving(element->GetGameObject(), 50.0f, 200.0f, 0.5f);
    Run(2, std::nullopt);
    // A box over its top (220..260, the element's 200..240), kept clear by the wide margin (48): up,
    // its foot on 308, 108 up; down, its top under 172, 68 down, its foot at 132 over the floor: nearer.
    const Rect box{340, 220, 20, 40};
    Run(10, box);
    EXPECT_TRUE(way->GivingWay());
    EXPECT_NEAR(Drawn().YMax(), 172.0f, 0.5f);
    EXPECT_NEAR(Drawn().height, 40.0f, 0.5f);
    // Gone for cComeBackAfter: back home.
    Run(cComeBack + 10, std::nullopt);
    EXPECT_FALSE(way->GivingWay());
    ExpectAt(Rect{300, 200, 100, 40});
}

TEST_F(QVAGiveWayTest, ShrinksWhereNoShiftAloneMakesRoom) {
    // Room from 50 to 400; a box at 120..330 grown by the wide margin to 72..378 leaves 22 below and
    // above, too little for its 40; grown by the near margin (24) to 96..354 it leaves 46 below:
    // full size before room to spare, its top at 96.
    QVAGiveWay::Moving(element->GetGameObject(), 50.0f, 200.0f, 0.5f);
    Run(2, std::nullopt);
    Run(10, Rect{340, 120, 20, 210});
    EXPECT_NEAR(Drawn().YMax(), 96.0f, 0.5f);
    EXPECT_NEAR(Drawn().height, 40.0f, 0.5f);
    // A box at 104..394, grown by 24 to 80..418, leaves a gap of 30 from the floor (50) to 80, and
    // none above under the ceiling: hung from its top it shrinks, a fiftieth at a time, to 0.74 of
    // its 40 (29.6 high: 0.76 gives 30.4), its top at 80.
    Run(cComeBack + 10, std::nullopt);
    Run(10, Rect{340, 104, 20, 290});
    EXPECT_NEAR(Drawn().YMax(), 80.0f, 0.5f);
    EXPECT_NEAR(Drawn().height, 29.6f, 0.1f);
}

// Given a least height, it is cut to it from its foot before it shrinks: the same gap of 30 (box at
// 104..394 grown to 80..418, the floor at 50) takes it at its full width, 28 high, its top at 80.
TEST_F(QVAGiveWayTest, ShortensBeforeItShrinks) {
    QVAGiveWay::Moving(element->GetGameObject(), 50.0f, 200.0f, 0.5f)->pLeastHeight = 28.0f;
    Run(2, std::nullopt);
    Run(10, Rect{340, 104, 20, 290});
    ExpectAt(Rect{300, 52, 100, 28});
    // Gone: its own height again.
    Run(cComeBack + 10, std::nullopt);
    ExpectAt(Rect{300, 200, 100, 40});
}

TEST_F(QVAGiveWayTest, APlaceGivenFromOutsideBecomesItsOwn) {
    QVAGiveWay::Moving(element->GetGameObject(), 0.0f, 0.0f);
    Run(2, std::nullopt);
    Run(10, Rect{340, 220, 20, 40});
    ASSERT_NE(Drawn().YMax(), 240.0f) << "did not give way";
    // A turn of the screen places it anew, clear of the box: it stays there, and comes back there.
    element->SetAnchoredPosition({350.0f, 500.0f});
    Run(cComeBack + 10, Rect{340, 220, 20, 40});
    ExpectAt(Rect{300, 460, 100, 40});
}

}  // namespace
