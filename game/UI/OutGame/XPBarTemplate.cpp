#include "game/UI/OutGame/XPBarTemplate.h"

#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "engine/ui/RectTransform.h"
#include "game/QVA/UIBuild.h"
#include "game/UI/General/ShapePlacement.h"
#include "game/UI/General/TermLabel.h"
#include "game/UI/OutGame/Panel_Loading.h"
#include "game/UI/OutGame/XPBar.h"
#include "game/UI/OutGame/XPBurstLabel.h"
#include "game/UI/OutGame/XPParticle.h"
#include "game/UI/OutGame/XPParticleDots.h"
#include "game/UI/OutGame/XPParticleManager.h"

namespace {
constexpr float cBarWidth = 360.0f;  // the rank names beside the figure, widths below
constexpr float cBarHeight = 64.0f;
constexpr float cEdge = 16.0f;
constexpr float cUprightEdge = 4.0f;  // canvas units: the bar above the pages' titles
static_assert(cEdge + cBarHeight == cXPBarClearance);
static_assert(cUprightEdge + cBarHeight == cXPBarUprightClearance);
constexpr float cLeft = 136.0f;  // clear of the profile page's hidden corner buttons
static_assert(cLeft + cBarWidth == cXPBarRight);
constexpr float cPad = 12.0f;    // the texts' and the track's inset from the bar's left edge
constexpr float cRight = 48.0f;  // the figure's and the track's inset from the right, clear of the "?"
// Canvas units: at the figure's size "9999 / 3100" is 97 wide and "99999 / 3100" 107, so any figure
// a profile reaches keeps the full size; the rank name takes the rest of the row (186) and shrinks
// where a language's name is longer ("Średniozaawansowany" is 228 at 20).
constexpr float cScoreWidth = 108.0f;
constexpr float cGap = 6.0f;
constexpr float cNameWidth = cBarWidth - cPad - cRight - cScoreWidth - cGap;
constexpr eng::Color cSpark{1.0f, 0.92f, 0.45f, 1.0f};
constexpr float cBurstAmountSize = 22.0f;  // canvas units: "+25" is 40 wide

// Drawn by the flight layer's XPParticleDots, so the dot itself carries no graphic.
eng::GameObject* Particle(eng::Scene& scene, eng::Transform* parent) {
    eng::RectTransform* rt =
        uibuild::Rect(scene, "XPParticle", eng::RectTransform::Of(parent->GetGameObject()),
                      {{0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {}, {12.0f, 12.0f}});
    rt->GetGameObject().AddComponent<XPParticle>();
    return &rt->GetGameObject();
}

eng::GameObject* BurstLabel(eng::Scene& scene, eng::Transform* parent) {
    eng::RectTransform* rt =
        uibuild::Rect(scene, "XPBurstLabel", eng::RectTransform::Of(parent->GetGameObject()),
                      {{0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {}, {120.0f, 40.0f}});
    rt->GetGameObject().AddComponent<eng::CanvasGroup>()->SetBlocksRaycasts(false);
    auto* label = rt->GetGameObject().AddComponent<XPBurstLabel>();
    // Three amounts side by side take no more than a banner's three stars.
    label->pXPAwarded = uibuild::Text(scene, "Amount", rt, uibuild::Fill(), "", cBurstAmountSize, cSpark);
    return &rt->GetGameObject();
}
}  // namespace

XPBar* BuildXPBar(eng::Scene& scene, eng::RectTransform* canvas, Panel_Loading* loading) {
    const uibuild::Placement landscape{
        {0.0f, 1.0f}, {0.0f, 1.0f}, {0.0f, 1.0f}, {cLeft, -cEdge}, {cBarWidth, cBarHeight}};
    eng::RectTransform* root = uibuild::Rect(scene, "XPBar", canvas, landscape);
    // An upright screen has no room beside a page's title: the bar sits centred above it.
    auto* shape = root->GetGameObject().AddComponent<ShapePlacement>();
    shape->pLandscape = landscape;
    shape->pUpright = {
        {0.5f, 1.0f}, {0.5f, 1.0f}, {0.5f, 1.0f}, {0.0f, -cUprightEdge}, {cBarWidth, cBarHeight}};
    auto* bar = root->GetGameObject().AddComponent<XPBar>();
    uibuild::Image(scene, "Backing", root, uibuild::Fill(), uibuild::cShade);
    bar->pRankName =
        uibuild::Text(scene, "RankName", root,
                      {{0.0f, 1.0f}, {0.0f, 1.0f}, {0.0f, 1.0f}, {cPad, -4.0f}, {cNameWidth, 30.0f}}, "",
                      bar->pRankNameSize, uibuild::cWhite, eng::TextAnchor::MiddleLeft);
    bar->pRankScore =
        uibuild::Text(scene, "RankScore", root,
                      {{1.0f, 1.0f}, {1.0f, 1.0f}, {1.0f, 1.0f}, {-cRight, -4.0f}, {cScoreWidth, 30.0f}}, "",
                      bar->pRankScoreSize, uibuild::cSand, eng::TextAnchor::MiddleRight);
    // One line each: the bar shrinks a text that would not fit rather than breaking it.
    bar->pRankName->SetWrap(false);
    bar->pRankScore->SetWrap(false);
    eng::RectTransform* track =
        uibuild::Rect(scene, "Track", root,
                      {{0.0f, 0.0f}, {1.0f, 0.0f}, {0.0f, 0.0f}, {cPad, 10.0f}, {-cPad - cRight, 16.0f}});
    uibuild::Image(scene, "TrackBack", track, uibuild::Fill(), uibuild::cDeepSea);
    eng::Image* fill = uibuild::Image(scene, "Fill", track, uibuild::Fill(), uibuild::cSunset);
    fill->SetType(eng::Image::Type::Filled);
    fill->SetFillMethod(eng::Image::FillMethod::Horizontal);
    bar->pFillBar = fill;

    // The info popup under the bar, and the buttons that open and close it.
    const uibuild::Placement infoBeside{
        {0.0f, 0.0f}, {0.0f, 0.0f}, {0.0f, 1.0f}, {0.0f, -8.0f}, {cBarWidth + 120.0f, 150.0f}};
    eng::RectTransform* info = uibuild::Rect(scene, "XPInfo", root, infoBeside);
    // Upright, centred under the centred bar and narrower, its text in more lines.
    auto* infoShape = info->GetGameObject().AddComponent<ShapePlacement>();
    infoShape->pShapeOf = canvas;
    infoShape->pLandscape = infoBeside;
    infoShape->pUpright = {{0.5f, 0.0f}, {0.5f, 0.0f}, {0.5f, 1.0f}, {0.0f, -8.0f}, {cBarWidth, 200.0f}};
    uibuild::Image(scene, "InfoBack", info, uibuild::Fill(), uibuild::cDeepSea);
    eng::Label* text = uibuild::Text(
        scene, "InfoText", info, {{0.0f, 0.0f}, {1.0f, 1.0f}, {0.5f, 0.5f}, {0.0f, 10.0f}, {-32.0f, -40.0f}},
        "", 20.0f, uibuild::cWhite);
    text->SetWrap(true);
    TermLabel::Speak(text, "XP/InfoText");
    uibuild::Button(scene, "XPInfoCloseButton", info,
                    {{0.5f, 0.0f}, {0.5f, 0.0f}, {0.5f, 0.0f}, {0.0f, 8.0f}, {120.0f, 32.0f}}, "OK",
                    [bar] { bar->HideXpInfoPanel(); });
    info->GetGameObject().SetActive(false);
    bar->pXPInfo = &info->GetGameObject();
    uibuild::Button(
        scene, "XPInfoButton", root,
        {{1.0f, 0.5f}, {1.0f, 0.5f}, {1.0f, 0.5f}, {-8.0f, 0.0f}, {36.0f, 36.0f}}, "?",
        [bar] { bar->ShowXpInfoPanel(); }, uibuild::cSunset, uibuild::cWhite);

    // Last, so the dots fly over the bar.
    eng::RectTransform* flight = uibuild::Rect(scene, "XPParticles", root, uibuild::Fill());
    auto* particles = flight->GetGameObject().AddComponent<XPParticleManager>();
    auto* dots = flight->GetGameObject().AddComponent<XPParticleDots>();
    dots->SetColor(cSpark);
    dots->SetRaycastTarget(false);  // the dots never take a tap meant for what they fly over
    dots->pParticles = particles;
    particles->pLoadingScreen = loading;
    particles->pXPParticleTarget = track;
    particles->pXPParticlePrefab = Particle;
    particles->pXPBurstLabelPrefab = BurstLabel;
    particles->pOnDotArrived = [bar] {
        bar->AddArrivedDot();
        bar->UpdateXP();
    };
    bar->pXpParticleManager = particles;
    root->GetGameObject().SetActive(false);
    return bar;
}
