/*
 * Builds the kite page and the board page as objects under the menus' canvas and wires them to the
 * menu flow. BuildEquipmentPages makes one shared model camera, then for either page works out a
 * layout, draws the disc artwork, loads the records, and adds the pager, the stat bars and the
 * footer buttons in that order. Later steps read what earlier ones stored on the panel, so the
 * order matters. The pager gets a factory with which it makes its own items, while drags, arrows
 * and colour presses go back to their owners through Refs tested on use. An EquipmentPageFit on
 * the page keeps the parts it must move when the shape changes.
 */
#include "game/UI/OutGame/EquipmentPagesTemplates.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/render/Camera.h"
#include "engine/render/Texture.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "engine/ui/PointerEventTrigger.h"
#include "engine/ui/RectTransform.h"
#include "game/QVA/QVACanvasGroup.h"
#include "game/QVA/QVANonDrawingGraphic.h"
#include "game/QVA/UIBuild.h"
#include "game/Shared/EquipmentLoader.h"
#include "game/UI/General/TermLabel.h"
#include "game/UI/General/TitleFit.h"
#include "game/UI/OutGame/EquipmentColorButton.h"
#include "game/UI/OutGame/EquipmentColorVariants.h"
#include "game/UI/OutGame/EquipmentPageLayout.h"
#include "game/UI/OutGame/EquipmentSelectionModels.h"
#include "game/UI/OutGame/EquipmentStatsBar.h"
#include "game/UI/OutGame/EquipmentSwipeItem.h"
#include "game/UI/OutGame/MenuPage.h"
#include "game/UI/OutGame/Panel_BoardSelection3D.h"
#include "game/UI/OutGame/Panel_EquipmentStats.h"
#include "game/UI/OutGame/Panel_EquipmentSwipeView.h"
#include "game/UI/OutGame/Panel_KiteSelection3D.h"
#include "game/UI/OutGame/UIManager_OutGame.h"

using uibuild::Placement;

namespace {
// Short names for the layout's own sizes, so that what is built here and what the layout reckons
// with come from the same numbers.
constexpr float cColorButtonSize = EquipmentPageLayout::cColorButtonSize;
constexpr float cColorButtonStep = EquipmentPageLayout::cColorButtonStep;
constexpr float cArrowSize = EquipmentPageLayout::cArrowSize;
constexpr float cBrandSize = EquipmentPageLayout::cBrandSize;
constexpr float cNameHeight = 60.0f, cStatHeight = 18.0f;
// Passed both to EquipmentPageLayout::For and to StatsPanel; the two must agree, or the layout
// would be worked out for a different number of rows than the panel holds.
constexpr int cKiteBars = 5, cBoardBars = 4;
// Given to the pager as its animation time and to its items as their swipe time, so both run for
// the same length.
constexpr float cPageSwipeSeconds = 0.35f;  // s: quick enough to page through on a whim
constexpr int cDiscArtSize = 64;            // px

// The menus' 3D camera: a narrow lens so the models keep their shape, and nothing but their layer.
constexpr float cModelCameraFieldOfView = 30.0f;  // degrees
constexpr float cModelCameraDepth = 5.0f;         // draws after the scenery's cameras
// Far below the world, so the parked models (at -100, 0, 0) are never in its view.
constexpr eng::Vector3 cModelCameraPosition{0.0f, -300.0f, 0.0f};
constexpr float cModelCameraPitch = 20.0f;  // degrees down: the turning pieces seen from a little above

// The pages' drawn pictures, kept alive as long as the page.
class EquipmentPageArt : public eng::Component {
public:
    // The order is fixed: SwipeView takes index 0 as the plain disc and index 1 as the ring.
    std::vector<std::shared_ptr<eng::Texture>> pArt;
};

// A soft-edged white disc (ring: only its rim), tinted by its image.
std::shared_ptr<eng::Texture> DiscArt(bool ring) {
    auto texture = std::make_shared<eng::Texture>(cDiscArtSize, cDiscArtSize);
    const float half = cDiscArtSize * 0.5f;
    for (int y = 0; y < cDiscArtSize; ++y)
        for (int x = 0; x < cDiscArtSize; ++x) {
            // Measured from the pixel's centre, hence the half, so the disc comes out symmetric
            // about the texture's middle.
            const float dx = static_cast<float>(x) + 0.5f - half, dy = static_cast<float>(y) + 0.5f - half;
            const float r = std::sqrt(dx * dx + dy * dy);
            // Signed distance to the disc's edge, negative inside. With a 64 px texture half is 32
            // and the edge lies at radius 31, which leaves a pixel of margin for the soft edge.
            const float outside = r - (half - 1.0f);
            // The ring also counts as outside whatever is nearer the middle than radius 26, so a
            // rim 5 px wide remains, from 26 to 31. At r = 28.5 both distances are -2.5, well
            // inside; at r = 20 the inner one is 6, so the pixel is clear.
            const float d = ring ? std::max(outside, (half - 6.0f) - r) : outside;
            // Alpha falls from 1 to 0 over one pixel across the edge: at r = 30.5 it is 1, at 31
            // it is 0.5, at 31.5 it is 0. Colour stays white throughout so that the image's tint
            // shows unchanged.
            texture->SetPixel(x, y, {1.0f, 1.0f, 1.0f, std::clamp(0.5f - d, 0.0f, 1.0f)});
        }
    texture->Apply();
    return texture;
}

// Anchors and pivot all sit at the parent's middle, so x and y are offsets from the parent's
// centre to this part's centre.
Placement Centre(float x, float y, float width, float height) {
    return {{0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {x, y}, {width, height}};
}

// The button is made with an empty caption and its label is then handed to TermLabel with the term
// and bold tags. The proceed flag picks only the colours; the side comes from the right flag.
eng::Button* FooterButton(eng::Scene& scene, const std::string& name, eng::RectTransform* page,
                          const EquipmentPageLayout& layout, bool right, const std::string& term,
                          std::function<void()> onClick, bool proceed) {
    // The pair is mirrored about the page's centre line, so one footerX serves both.
    const float x = right ? layout.footerX : -layout.footerX;
    eng::Button* button = uibuild::Button(
        scene, name, page, {{0.5f, 0.0f}, {0.5f, 0.0f}, {0.5f, 0.0f}, {x, layout.footerY}, layout.footerSize},
        "", std::move(onClick), proceed ? uibuild::cSunset : uibuild::cSand,
        proceed ? uibuild::cWhite : uibuild::cDeepSea);
    if (eng::Label* label = button->GetGameObject().GetComponentInChildren<eng::Label>(true))
        TermLabel::Speak(label, term, "<b>", "</b>");
    return button;
}

// One colour choice: an invisible press target over the tinted disc and its ring.
EquipmentColorButton* ColorButton(eng::Scene& scene, eng::RectTransform* row, int index, int count,
                                  EquipmentColorVariants* variants, eng::Texture* disc, eng::Texture* ring) {
    // Centres the row on its parent whatever the count: three buttons stand at -70, 0 and 70, four
    // at -105, -35, 35 and 105.
    const float x = (static_cast<float>(index) - 0.5f * static_cast<float>(count - 1)) * cColorButtonStep;
    // The target is as large as the ring, 54 + 12 = 66 units, against a step of 70, so neighbours
    // keep 4 units between them. Widening it past the step would make presses overlap.
    eng::RectTransform* rt =
        uibuild::Rect(scene, "ColorButton" + std::to_string(index), row,
                      Centre(x, 0.0f, cColorButtonSize + 12.0f, cColorButtonSize + 12.0f));
    // This is the graphic that receives the press, as the disc and the ring below are both taken
    // out of raycasts.
    rt->GetGameObject().AddComponent<QVANonDrawingGraphic>();
    auto* button = rt->GetGameObject().AddComponent<eng::Button>();
    // Held as a Ref and tested at the press, so the handler does nothing once the row it belongs
    // to is gone.
    eng::Ref<EquipmentColorVariants> owner(variants);
    button->AddClickHandler([owner, index] {
        if (owner) owner.Get()->ColorButtonPressed(index);
    });
    auto* choice = rt->GetGameObject().AddComponent<EquipmentColorButton>();
    eng::Image* fill = uibuild::Image(
        scene, "ColorFill", rt, Centre(0.0f, 0.0f, cColorButtonSize, cColorButtonSize), uibuild::cWhite);
    fill->SetTexture(disc);
    fill->SetRaycastTarget(false);
    eng::Image* border = uibuild::Image(
        scene, "ColorBorder", rt, Centre(0.0f, 0.0f, cColorButtonSize + 12.0f, cColorButtonSize + 12.0f),
        uibuild::cWhite);
    border->SetTexture(ring);
    border->SetRaycastTarget(false);
    choice->pFill = fill;
    choice->pBorder = border;
    return choice;
}

// One page of the pager: brand artwork, name, the model's locator and the colour row.
eng::GameObject* SwipeItem(eng::Scene& scene, eng::Transform* parent, int colourButtons, eng::Texture* disc,
                           eng::Texture* ring) {
    // Run by the pager through its prefab function, possibly long after the page was built, so the
    // layout is worked out afresh from the parent's present size instead of being captured with
    // the artwork.
    eng::RectTransform* rt = eng::CreateUIElement(scene, "EquipmentSwipeItem", parent);
    auto* item = rt->GetGameObject().AddComponent<EquipmentSwipeItem>();
    const eng::RectTransform* parentRect = eng::RectTransform::Of(parent->GetGameObject());
    // No bars are counted because they belong to the page and not to its items. A parent without a
    // RectTransform gives a zero size.
    const EquipmentPageLayout layout =
        EquipmentPageLayout::For(parentRect ? parentRect->Size() : eng::Vector2{}, 0);
    eng::Image* kiteBrand =
        uibuild::Image(scene, "KiteBrand", rt, Centre(0.0f, 0.0f, cBrandSize, cBrandSize), uibuild::cWhite);
    eng::Image* boardBrand =
        uibuild::Image(scene, "BoardBrand", rt, Centre(0.0f, 0.0f, cBrandSize, cBrandSize), uibuild::cWhite);
    for (eng::Image* brand : {kiteBrand, boardBrand}) {
        brand->SetRaycastTarget(false);
        brand->GetGameObject().SetActive(false);  // shown once a piece names its artwork
    }
    item->pEquipmentBranding_Kite = kiteBrand;
    item->pEquipmentBranding_Board = boardBrand;
    // Made with no width and no offset; the layout supplies them at the end of this function.
    item->pEquipmentName = uibuild::Text(scene, "EquipmentName", rt, Centre(0.0f, 0.0f, 0.0f, cNameHeight),
                                         "", 44.0f, uibuild::cWhite);
    item->pModelLocator = uibuild::Rect(scene, "ModelLocator", rt, Centre(0.0f, 0.0f, 8.0f, 8.0f));
    eng::RectTransform* row = uibuild::Rect(scene, "ColorOptions", rt, Centre(0.0f, 0.0f, 0.0f, 0.0f));
    auto* variants = row->GetGameObject().AddComponent<EquipmentColorVariants>();
    // The count is the largest number of colours found in the page's records, so one row has
    // enough buttons for whichever piece the item shows.
    for (int k = 0; k < colourButtons; ++k)
        variants->pColorButtons.emplace_back(ColorButton(scene, row, k, colourButtons, variants, disc, ring));
    item->pColorOptions = variants;
    item->SetSwipeTime(cPageSwipeSeconds);
    // Comes last because it is handed nothing but the item, and so can reach the parts only after
    // the item's fields have been set.
    PlaceSwipeItem(layout, *item);
    return &rt->GetGameObject();
}

// The bars' panel, placed for the page's shape by PlaceStats.
Panel_EquipmentStats* StatsPanel(eng::Scene& scene, eng::RectTransform* page, const std::string& prefix,
                                 int bars, const EquipmentPageLayout& layout) {
    // The panel, its rows and their captions start at zero size and get their real measures from
    // PlaceStats below.
    eng::RectTransform* rt = uibuild::Rect(scene, prefix + "Stats", page, Centre(0.0f, 0.0f, 0.0f, 0.0f));
    // A shade behind the bars keeps their captions readable over a bright sky.
    uibuild::Image(scene, prefix + "StatsBacking", rt,
                   {{0.0f, 0.0f}, {1.0f, 1.0f}, {0.5f, 0.5f}, {}, {40.0f, 16.0f}}, uibuild::cShade)
        ->SetRaycastTarget(false);
    auto* stats = rt->GetGameObject().AddComponent<Panel_EquipmentStats>();
    for (int i = 0; i < bars; ++i) {
        eng::RectTransform* barRoot =
            uibuild::Rect(scene, prefix + "StatBar" + std::to_string(i), rt, Centre(0.0f, 0.0f, 0.0f, 0.0f));
        auto* bar = barRoot->GetGameObject().AddComponent<EquipmentStatsBar>();
        bar->pStatName = uibuild::Text(scene, "StatName", barRoot, Centre(0.0f, 0.0f, 0.0f, 0.0f), "", 24.0f,
                                       uibuild::cWhite, eng::TextAnchor::MiddleLeft);
        // Made before the fill so that the fill is drawn over it, just as the backing is made
        // before the rows.
        uibuild::Image(scene, "StatTrack", barRoot, Centre(0.0f, 0.0f, 0.0f, cStatHeight), uibuild::cShade)
            ->SetRaycastTarget(false);
        eng::Image* fill = uibuild::Image(scene, "StatFill", barRoot, Centre(0.0f, 0.0f, 0.0f, cStatHeight),
                                          uibuild::cSunset);
        // A filled image shows a share of its full width, so a value changes the fill amount and
        // leaves the rectangle alone. It starts empty at 0.
        fill->SetType(eng::Image::Type::Filled);
        fill->SetFillMethod(eng::Image::FillMethod::Horizontal);
        fill->SetFillAmount(0.0f);
        fill->SetRaycastTarget(false);
        bar->pFillImage = fill;
        // Rows are stored from index 0 upward, in the order they were made.
        stats->pStatBars.emplace_back(bar);
    }
    // Must follow the loop: the panel is the only thing passed along with the layout, so rows not
    // yet in pStatBars could not be found through it.
    PlaceStats(layout, *stats);
    return stats;
}

// An arrow at either side of the screen, faded out at the end of the list it points to.
QVACanvasGroup* PageArrow(eng::Scene& scene, eng::RectTransform* page, const std::string& name, bool next,
                          Panel_EquipmentSwipeView* pager, const EquipmentPageLayout& layout) {
    eng::Ref<Panel_EquipmentSwipeView> ref(pager);
    // Anchored to the right edge for next and the left edge for previous. The inset is measured
    // inward from that edge, hence its sign flips with the side.
    const float edge = next ? 1.0f : 0.0f;
    eng::Button* button = uibuild::Button(
        scene, name, page,
        {{edge, 0.5f},
         {edge, 0.5f},
         {0.5f, 0.5f},
         {next ? -layout.arrowInset : layout.arrowInset, layout.arrowY},
         {cArrowSize, cArrowSize}},
        next ? "<b>></b>" : "<b><</b>",
        [ref, next] {
            if (!ref) return;
            if (next)
                ref.Get()->RightArrowPressed();
            else
                ref.Get()->LeftArrowPressed();
        },
        uibuild::cShade, uibuild::cWhite);
    eng::GameObject& obj = button->GetGameObject();
    obj.AddComponent<eng::CanvasGroup>();
    auto* group = obj.AddComponent<QVACanvasGroup>();
    group->pFadeTime = 0.2f;  // s
    group->pUpdateInteractability = true;
    // Starts hidden; the returned group is what the pager holds to show and fade the arrow.
    obj.SetActive(false);
    return group;
}

// The pager over the whole page: a sideways drag anywhere on it turns the page.
Panel_EquipmentSwipeView* SwipeView(eng::Scene& scene, eng::RectTransform* page, const std::string& name,
                                    int colourButtons, EquipmentPageArt* art,
                                    const EquipmentPageLayout& layout) {
    // Built before the arrows, the stat bars and the footer buttons, so those lie in front of this
    // page-wide drag area and can still be pressed.
    eng::RectTransform* rt = uibuild::Rect(scene, name, page, uibuild::Fill());
    rt->GetGameObject().AddComponent<QVANonDrawingGraphic>();
    auto* pager = rt->GetGameObject().AddComponent<Panel_EquipmentSwipeView>();
    pager->pAnimationTime = cPageSwipeSeconds;
    pager->pCycleSwipeItems = false;  // the list has ends: a drag past the last piece stays on it
    // Plain pointers that the prefab function below keeps for later. The art component owns the
    // textures, so pArt must already be filled here and must not be emptied or replaced while the
    // pager can still make items.
    eng::Texture* disc = art->pArt[0].get();
    eng::Texture* ring = art->pArt[1].get();
    pager->pEquipmentSwipeItemPrefab = [colourButtons, disc, ring](eng::Scene& s, eng::Transform* parent) {
        return SwipeItem(s, parent, colourButtons, disc, ring);
    };
    auto* trigger = rt->GetGameObject().AddComponent<eng::PointerEventTrigger>();
    eng::Ref<Panel_EquipmentSwipeView> ref(pager);
    trigger->onPointerDown = [ref](const eng::PointerEventData&) {
        if (ref) ref.Get()->OnPointerDown();
    };
    trigger->onDrag = [ref](const eng::PointerEventData&) {
        if (ref) ref.Get()->OnPointerDrag();
    };
    trigger->onPointerUp = [ref](const eng::PointerEventData&) {
        if (ref) ref.Get()->OnPointerUpOrExit();
    };
    // The pager names its arrows by the drag they stand for: the "left" one brings the next piece.
    pager->pLeftArrow = PageArrow(scene, page, name + "NextButton", true, pager, layout);
    pager->pRightArrow = PageArrow(scene, page, name + "PrevButton", false, pager, layout);
    return pager;
}

// Gives 0 for an empty list, in which case the items are built without colour buttons.
template <class T>
size_t MostColours(const std::vector<T>& records) {
    size_t most = 0;
    for (const T& r : records) most = std::max(most, r.ColorVariants().size());
    return most;
}

// Lays the page out again whenever the screen changes shape.
void FitOnEveryShape(EquipmentSelectionPage& panel, eng::Button* back, eng::Button* proceed) {
    // Copies references out of the panel, so pStatsPanel and pSwipeView must be set before this is
    // called. Both buttons are used without a test and must not be null.
    auto* fit = panel.GetGameObject().AddComponent<EquipmentPageFit>();
    EquipmentPageParts& parts = fit->pParts;
    parts.stats = panel.pStatsPanel;
    // The title is taken from the page's TitleFit; without one, or without a title in it, the part
    // stays empty.
    if (const auto* titleFit = panel.GetGameObject().GetComponent<TitleFit>(); titleFit && titleFit->pTitle)
        parts.title = eng::RectTransform::Of(titleFit->pTitle->GetGameObject());
    parts.pager = panel.pSwipeView;
    if (Panel_EquipmentSwipeView* pager = panel.pSwipeView.Get()) {
        // The names cross over here: the pager's left arrow is the one that brings the next piece,
        // so it goes to nextArrow.
        if (pager->pLeftArrow) parts.nextArrow = eng::RectTransform::Of(pager->pLeftArrow->GetGameObject());
        if (pager->pRightArrow)
            parts.previousArrow = eng::RectTransform::Of(pager->pRightArrow->GetGameObject());
    }
    parts.backButton = eng::RectTransform::Of(back->GetGameObject());
    parts.continueButton = eng::RectTransform::Of(proceed->GetGameObject());
}

// Shared by both pages. Its culling mask matches the layer that the selection models put on their
// objects, so a model on another layer would not show.
eng::Camera* ModelCamera(eng::Scene& scene, eng::Transform* parent) {
    eng::GameObject* obj = scene.CreateObject("Menu Models Camera", parent);
    obj->GetTransform().SetPosition(cModelCameraPosition);
    obj->GetTransform().SetEulerAngles({cModelCameraPitch, 0.0f, 0.0f});
    auto* camera = obj->AddComponent<eng::Camera>();
    camera->SetFieldOfView(cModelCameraFieldOfView);
    camera->SetNearClipPlane(1.0f);
    // The view reaches 40 units from y = -300, while the parked models are some 200 units above,
    // far beyond it. Moving the camera or lengthening this range has to keep that gap.
    camera->SetFarClipPlane(40.0f);
    // Clears depth but not colour, so the picture from the earlier cameras stays and the models
    // are drawn over it.
    camera->SetClearFlags(eng::CameraClearFlags::Depth);
    camera->SetDepth(cModelCameraDepth);
    camera->SetCullingMask(1 << cMenuModelLayer);
    obj->SetActive(false);  // on while a kite or board page is open
    return camera;
}
}  // namespace

void BuildEquipmentPages(eng::Scene& scene, eng::RectTransform* canvas, UIManager_OutGame* menus) {
    UIManager_OutGame* m = menus;
    // Turns a menu handler into a click callback. The inner lambda copies both the pointer and the
    // handler, so it stays valid after this function returns, but the menus object must outlive
    // the buttons.
    auto on = [m](void (UIManager_OutGame::*handler)()) { return [m, handler] { (m->*handler)(); }; };
    // Placed beside the canvas, under the same parent, and not inside it.
    eng::Camera* camera = ModelCamera(scene, canvas->GetGameObject().GetTransform().Parent());

    eng::RectTransform* kite = TitledPage(scene, canvas, "KiteSelect", "KiteSelect/Title");
    const EquipmentPageLayout kiteLayout = EquipmentPageLayout::For(kite->Size(), cKiteBars);
    auto* kiteArt = kite->GetGameObject().AddComponent<EquipmentPageArt>();
    // Plain disc first, ring second, and before SwipeView, which reads both.
    kiteArt->pArt = {DiscArt(false), DiscArt(true)};
    auto* kitePanel = kite->GetGameObject().AddComponent<Panel_KiteSelection3D>();
    // Loaded before the pager is built, as its number of colour buttons is counted from these
    // records.
    kitePanel->pKites = LoadKites();
    kitePanel->pCameraUI3D = camera;
    kitePanel->pSwipeView = SwipeView(scene, kite, "KiteSwipeView",
                                      static_cast<int>(MostColours(kitePanel->pKites)), kiteArt, kiteLayout);
    kitePanel->pStatsPanel = StatsPanel(scene, kite, "Kite", cKiteBars, kiteLayout);
    // The footer buttons are made as arguments, and C++ leaves open which of the two is made
    // first. Nothing depends on it, since their places come from the layout.
    FitOnEveryShape(*kitePanel,
                    FooterButton(scene, "KiteBackButton", kite, kiteLayout, false, "KiteSelect/Back",
                                 on(&UIManager_OutGame::KiteSelectBackRequested), false),
                    FooterButton(scene, "KiteContinueButton", kite, kiteLayout, true, "KiteSelect/Continue",
                                 on(&UIManager_OutGame::KiteSelectContinueRequested), true));
    menus->pMenuKiteSelect = &kite->GetGameObject();
    menus->pPanelKiteSelection = kitePanel;

    eng::RectTransform* board = TitledPage(scene, canvas, "BoardSelect", "BoardSelect/Title");
    // Worked out separately from the kite page's because this page has four bars, not five.
    const EquipmentPageLayout boardLayout = EquipmentPageLayout::For(board->Size(), cBoardBars);
    auto* boardArt = board->GetGameObject().AddComponent<EquipmentPageArt>();
    // A second pair, so that either page owns the textures its own pager uses.
    boardArt->pArt = {DiscArt(false), DiscArt(true)};
    auto* boardPanel = board->GetGameObject().AddComponent<Panel_BoardSelection3D>();
    boardPanel->pBoards = LoadBoards();
    boardPanel->pCameraUI3D = camera;
    boardPanel->pSwipeView =
        SwipeView(scene, board, "BoardSwipeView", static_cast<int>(MostColours(boardPanel->pBoards)),
                  boardArt, boardLayout);
    boardPanel->pStatsPanel = StatsPanel(scene, board, "Board", cBoardBars, boardLayout);
    FitOnEveryShape(*boardPanel,
                    FooterButton(scene, "BoardBackButton", board, boardLayout, false, "BoardSelect/Back",
                                 on(&UIManager_OutGame::BoardSelectBackRequested), false),
                    FooterButton(scene, "BoardContinueButton", board, boardLayout, true, "BoardSelect/Ride",
                                 on(&UIManager_OutGame::BoardSelectContinueRequested), true));
    // The menus object gets both the page's object and its panel, as for the kites.
    menus->pMenuBoardSelect = &board->GetGameObject();
    menus->pPanelBoardSelection = boardPanel;
}
