/*
 * Checks which UI elements a screen point hits and in what order they come back. Most tests build
 * a small tree on an 800 x 600 canvas, query a point and compare the names returned. The
 * group-flag test builds its own scene and UI system and compares graphic pointers instead, and
 * the nested-group test reads the combined group state without a ray cast. Within a test the order
 * of lines matters, because later expectations run on the tree that earlier lines changed.
 */
#include <gtest/gtest.h>

#include "UITestScene.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Label.h"
#include "engine/ui/RectMask.h"

using namespace eng;
using uitest::Placement;

namespace {

class HitTestTest : public uitest::UIScene {
protected:
    // Anchors and pivot all sit at the middle, so the rectangle spreads evenly about the canvas
    // centre: {100, 100} covers x 350..450 and y 250..350.
    Placement centred(Vector2 size) { return {{0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, size}; }
};

TEST_F(HitTestTest, EveryElementUnderThePointComesBackFrontFirst) {
    Canvas* canvas = MakeCanvas();
    Image* back = Panel("back", canvas, centred({400, 400}));
    Panel("a", back, centred({100, 100}));
    Image* b = Panel("b", back, centred({100, 100}));
    Panel("b-child", b, centred({50, 50}));
    Panel("elsewhere", canvas, {{0, 0}, {0, 0}, {0, 0}, {0, 0}, {10, 10}});

    // b-child covers x 375..425, so x = 400 is inside it while x = 440 reaches only b, a and back.
    // A child comes before its parent, and a later sibling before an earlier one.
    EXPECT_EQ(HitNames({400, 300}), (std::vector<std::string>{"b-child", "b", "a", "back"}));
    EXPECT_EQ(HitNames({440, 300}), (std::vector<std::string>{"b", "a", "back"}));
    EXPECT_EQ(HitNames({5, 5}), (std::vector<std::string>{"elsewhere"}));
    EXPECT_TRUE(HitNames({700, 500}).empty());

    // Sibling order is draw order.
    RectOf(b)->GetTransform().SetSiblingIndex(0);
    // At index 0 b is drawn before a, so a is now in front; both still come before their parent.
    EXPECT_EQ(HitNames({440, 300}), (std::vector<std::string>{"a", "b", "back"}));
}

TEST_F(HitTestTest, CanvasesAreHitInSortingOrderThenNewestFirst) {
    Canvas* menu = MakeCanvas("menu", {800, 600}, 0);
    Canvas* overlay = MakeCanvas("overlay", {800, 600}, 5);
    Canvas* late = MakeCanvas("late", {800, 600}, 0);
    Panel("menu-panel", menu, centred({100, 100}));
    Panel("overlay-panel", overlay, centred({100, 100}));
    Panel("late-panel", late, centred({100, 100}));
    // Sorting order 5 beats 0; the two canvases tied at 0 are told apart by creation, the later
    // one first.
    EXPECT_EQ(HitNames({400, 300}), (std::vector<std::string>{"overlay-panel", "late-panel", "menu-panel"}));
    const auto hits = ui.RaycastAll({400, 300});
    // Ends the test on a wrong count, so hits[0] is not read from an empty list.
    ASSERT_EQ(hits.size(), 3u);
    EXPECT_EQ(hits[0].canvas, overlay);
    overlay->GetGameObject().SetActive(false);
    EXPECT_EQ(HitNames({400, 300}), (std::vector<std::string>{"late-panel", "menu-panel"}));
}

TEST_F(HitTestTest, CanvasGroupsAndGraphicFlagsDecideWhatTakesHits) {
    // One row sets the group's alpha and blocking, the child's own group and the ray-cast flag of
    // both images, then says which image a hit at the centre must report.
    struct Case {
        const char* name;
        float alpha;
        bool blocks;
        bool childIgnoresParent;
        bool raycastTarget;
        bool expectParentHit;
        bool expectChildHit;
    };
    const Case cases[] = {
        {"visible", 1.0f, true, false, true, true, true},
        {"transparent still blocks", 0.0f, true, false, true, true, true},
        {"blocks off", 1.0f, false, false, true, false, false},
        {"blocks off, child group ignores parents", 1.0f, false, true, true, false, true},
        {"not a ray-cast target", 1.0f, true, false, false, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A scene and UI system per row keep the elements of one case from being hit in the next.
        Scene local;
        UISystem sys(local);
        sys.SetScreenSize({800, 600});
        RectTransform* canvasRect = CreateUIElement(local, "Canvas");
        canvasRect->GetGameObject().AddComponent<Canvas>();
        RectTransform* group = CreateUIElement(local, "group", canvasRect);
        group->SetSizeDelta({200, 200});
        auto* cg = group->GetGameObject().AddComponent<CanvasGroup>();
        cg->SetAlpha(c.alpha);
        cg->SetBlocksRaycasts(c.blocks);
        auto* parentImage = group->GetGameObject().AddComponent<Image>();
        parentImage->SetRaycastTarget(c.raycastTarget);
        RectTransform* child = CreateUIElement(local, "child", group);
        auto* childImage = child->GetGameObject().AddComponent<Image>();
        childImage->SetRaycastTarget(c.raycastTarget);
        // Without this the child has no group of its own and follows the parent's: with blocking
        // off, neither image is hit.
        if (c.childIgnoresParent)
            child->GetGameObject().AddComponent<CanvasGroup>()->SetIgnoreParentGroups(true);

        bool parentHit = false, childHit = false;
        // Results are matched by graphic pointer, so the order of parent and child plays no part
        // here.
        for (const RaycastResult& r : sys.RaycastAll({400, 300})) {
            parentHit |= r.graphic == parentImage;
            childHit |= r.graphic == childImage;
        }
        EXPECT_EQ(parentHit, c.expectParentHit);
        EXPECT_EQ(childHit, c.expectChildHit);
    }
}

TEST_F(HitTestTest, NestedGroupsMultiplyAlphaAndAllMustAllow) {
    Canvas* canvas = MakeCanvas();
    RectTransform* outer = Element("outer", canvas, centred({100, 100}));
    RectTransform* inner = Element("inner", outer, centred({100, 100}));
    auto* og = outer->GetGameObject().AddComponent<CanvasGroup>();
    auto* ig = inner->GetGameObject().AddComponent<CanvasGroup>();
    og->SetAlpha(0.5f);
    ig->SetAlpha(0.5f);
    og->SetInteractable(false);
    // The outer group alone is not interactable, and that is enough to switch off the result;
    // alpha is 0.5 * 0.5 = 0.25.
    CanvasGroup::State s = CanvasGroup::Effective(inner->GetGameObject());
    EXPECT_FLOAT_EQ(s.alpha, 0.25f);
    EXPECT_FALSE(s.interactable);
    EXPECT_TRUE(s.blocksRaycasts);
    ig->SetIgnoreParentGroups(true);
    // The state is a value taken at the time of the call, so it is fetched again after each change
    // to the groups.
    s = CanvasGroup::Effective(inner->GetGameObject());
    EXPECT_FLOAT_EQ(s.alpha, 0.5f);
    EXPECT_TRUE(s.interactable);
    // A disabled group counts for nothing.
    ig->SetIgnoreParentGroups(false);
    // Ignoring parents had to be turned off first, or the inner group would give 0.5 whether or
    // not the outer one was enabled.
    og->SetEnabled(false);
    EXPECT_FLOAT_EQ(CanvasGroup::Effective(inner->GetGameObject()).alpha, 0.5f);
}

TEST_F(HitTestTest, InactiveDisabledAndEmptyElementsTakeNoHits) {
    Canvas* canvas = MakeCanvas();
    Image* off = Panel("off", canvas, centred({100, 100}));
    Image* disabled = Panel("disabled", canvas, centred({100, 100}));
    // Zero width puts both side edges at x = 400, exactly on the probed point. As edges count as
    // inside, an empty rectangle has to be ruled out separately.
    Panel("empty", canvas, centred({0, 100}));
    Panel("label-host", canvas, centred({100, 100}))->GetGameObject().SetActive(false);
    off->GetGameObject().SetActive(false);
    disabled->SetEnabled(false);
    EXPECT_TRUE(HitNames({400, 300}).empty());
    // Edges count as inside.
    off->GetGameObject().SetActive(true);
    // (450, 350) is the exact top-right corner of the 100 x 100 panel.
    EXPECT_EQ(HitNames({450, 350}), std::vector<std::string>{"off"});
}

TEST_F(HitTestTest, RotatedElementsAreHitInTheirOwnShape) {
    Canvas* canvas = MakeCanvas();
    Image* bar = Panel("bar", canvas, centred({200, 20}));
    EXPECT_EQ(HitNames({480, 300}), std::vector<std::string>{"bar"});
    // The bar covers x 300..500, y 290..310 before the turn and x 390..410, y 200..400 after it,
    // so the two probe points swap results.
    RectOf(bar)->GetTransform().SetLocalEulerAngles({0, 0, 90});
    EXPECT_TRUE(HitNames({480, 300}).empty());
    EXPECT_EQ(HitNames({400, 380}), std::vector<std::string>{"bar"});
}

TEST_F(HitTestTest, MasksClipHitsToTheirRectangle) {
    Canvas* canvas = MakeCanvas();
    RectTransform* strip = Element("strip", canvas, centred({200, 100}));
    strip->GetGameObject().AddComponent<RectMask>();
    // An item that sticks out to the right of the strip.
    Panel("item", strip, {{0.5f, 0.5f}, {0.5f, 0.5f}, {0.0f, 0.5f}, {50, 0}, {200, 50}});
    // The item runs from x = 450 to 650 and the strip ends at 500. x = 460 is in both; x = 560 is
    // in the item but outside the mask.
    EXPECT_EQ(HitNames({460, 300}), std::vector<std::string>{"item"});
    EXPECT_TRUE(HitNames({560, 300}).empty());
}

TEST_F(HitTestTest, LabelsTakeHitsOverTheirRectangle) {
    Canvas* canvas = MakeCanvas();
    RectTransform* rt = Element("caption", canvas, centred({100, 30}));
    auto* label = rt->GetGameObject().AddComponent<Label>();
    label->SetText("Go");
    EXPECT_EQ(HitNames({400, 300}), std::vector<std::string>{"caption"});
    // The flag works on labels as it does on images: the rectangle is unchanged, but the label no
    // longer takes hits.
    label->SetRaycastTarget(false);
    EXPECT_TRUE(HitNames({400, 300}).empty());
}

}  // namespace
