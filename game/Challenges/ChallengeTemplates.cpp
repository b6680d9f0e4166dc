#include "game/Challenges/ChallengeTemplates.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <functional>
#include <initializer_list>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "engine/loc/Localization.h"
#include "engine/math/Vector2.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/SphereCollider.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshBuilder.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Texture.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Templates.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "engine/ui/RectMask.h"
#include "engine/ui/RectTransform.h"
#include "game/Challenges/ChallengeTopBand.h"
#include "game/Challenges/Challenge_CompZone.h"
#include "game/Challenges/Challenge_Dblitz.h"
#include "game/Challenges/Challenge_OnDemand.h"
#include "game/Challenges/Challenge_TimeTrial.h"
#include "game/Challenges/Panel_ChallengeFailedScore.h"
#include "game/Challenges/Panel_ChallengeFailedTime.h"
#include "game/Challenges/Panel_ChallengeRules.h"
#include "game/Challenges/Panel_ChallengeScoreRequirements.h"
#include "game/Challenges/Panel_ChallengeScoreSummary.h"
#include "game/Challenges/Panel_ChallengeStart.h"
#include "game/Challenges/Panel_ChallengeSuccess.h"
#include "game/Challenges/Panel_PowerUp.h"
#include "game/Challenges/Panel_ScoringInfo.h"
#include "game/Challenges/Panel_SessionStats.h"
#include "game/Challenges/Panel_TimeScoreboard.h"
#include "game/Challenges/Panel_TrickRequest.h"
#include "game/Challenges/Panel_TrickScoreboard.h"
#include "game/Challenges/ScoreBoardTemplates.h"
#include "game/Challenges/TimeTrialGate.h"
#include "game/Challenges/VZLChallenge_UI.h"
#include "game/QVA/QVA321Go.h"
#include "game/QVA/QVA3dObjectFade.h"
#include "game/QVA/QVAAutoSwipeView_ItemList.h"
#include "game/QVA/QVACanvasGroup.h"
#include "game/QVA/QVACountdownTimer.h"
#include "game/QVA/QVAGiveWay.h"
#include "game/QVA/QVAMeshCombinerAllChildren.h"
#include "game/QVA/QVAObjectMarker.h"
#include "game/QVA/QVAOffscreenMarker3D.h"
#include "game/QVA/QVAStopWatch.h"
#include "game/QVA/UIBuild.h"
#include "game/Shared/CommonStrings.h"
#include "game/Shared/Constants.h"
#include "game/Shared/PhysicsLayers.h"
#include "game/Terrain/TerrainBoundary.h"
#include "game/UI/General/ChallengeMedals.h"
#include "game/UI/General/TitleFit.h"
#include "game/UI/General/WidthFit.h"

namespace {
using uibuild::Placement;

constexpr int cChallengeCanvasOrder = 15;  // over the in-game interface (10), under the pause menu
constexpr float cPageWidth = 760.0f;       // canvas units: room for two columns of statistics
// The title band and the foot buttons take 120 each; the body between them keeps a margin of 10 to
// each: 120 + 10 + 280 + 10 + 120.
constexpr float cPageHeight = 540.0f;
constexpr float cBodyWidth = cPageWidth - 40.0f;  // the pager and the start page's two panels
constexpr float cBodyHeight = 280.0f;
constexpr float cBodyY = 0.0f;  // canvas units above the page's centre
// Canvas units from the page's centre: the title band's lower edge (40 down from the top, 80 high)
// and the foot buttons' upper edge (50 up from the bottom, 70 high).
constexpr float cBandBottom = 0.5f * cPageHeight - 120.0f;
constexpr float cFootTop = -0.5f * cPageHeight + 120.0f;
constexpr float cTextMargin = 10.0f;      // canvas units kept clear above and below a page's text
constexpr float cClockSlideTime = 0.3f;   // s, the countdown and stopwatch sliding in and out
constexpr float cPageTurnSeconds = 4.0f;  // s a result page's pager rests on each page: time to read it
// A page scales down whole to a screen narrower than it (to 0.48 on a 9:16 one): its smallest text,
// the statistics, is 20 there, and no text shrinks below 19 to fit its box.
constexpr float cStatsSize = 20.0f;  // canvas units
constexpr float cMinFit = 19.0f;     // canvas units

// A line that shrinks to its box (or, wrapped, to its box's height) rather than spill.
eng::Label* Fitted(eng::Label* label, bool wrap = false) {
    label->SetWrap(wrap);
    label->SetMinFitSize(std::min(cMinFit, label->FontSize()));
    return label;
}

Placement At(eng::Vector2 anchor, eng::Vector2 position, eng::Vector2 size) {
    return {anchor, anchor, anchor, position, size};
}
Placement Centred(eng::Vector2 position, eng::Vector2 size) {
    return At({0.5f, 0.5f}, position, size);
}
std::string Term(const char* key) {
    return eng::Localization::Translate(key);
}

// A row of n small medals, the mark of a star requirement.
void MedalMark(eng::Scene& scene, const std::string& name, eng::RectTransform* parent, eng::Vector2 at, int n,
               const StarPictures& pictures) {
    constexpr float cMark = 28.0f;
    for (int i = 0; i < n; ++i) {
        eng::Image* star = uibuild::Image(
            scene, name + " " + std::to_string(i + 1), parent,
            Centred({at.x + static_cast<float>(i) * (cMark + 2.0f), at.y}, {cMark, cMark}), cMedalGold);
        star->SetRaycastTarget(false);
        star->SetSprite(eng::Sprite(pictures.medal.get()));
    }
}

// A swipe page's heading along its top; its body starts a gap under the heading's foot.
constexpr float cHeadingTop = 20.0f, cHeadingHeight = 36.0f;  // canvas units under the page's top
constexpr float cHeadingFoot = cHeadingTop + cHeadingHeight + 8.0f;

// A page of a pager, or of the start page: a swipe item on its own rectangle.
template <class Item>
Item* SwipePage(eng::Scene& scene, const std::string& name, eng::RectTransform* parent, const Placement& at,
                const std::string& heading) {
    eng::RectTransform* rt = uibuild::Rect(scene, name, parent, at);
    auto* item = rt->GetGameObject().AddComponent<Item>();
    item->pSlideTime = 0.4f;
    item->pStayActiveWhenHidden = true;
    Fitted(uibuild::Text(scene, name + " Heading", rt,
                         At({0.5f, 1.0f}, {0.0f, -cHeadingTop}, {at.size.x - 20.0f, cHeadingHeight}),
                         "<b>" + heading + "</b>", 26, uibuild::cSand));
    return item;
}

Panel_ChallengeRules* Rules(eng::Scene& scene, const std::string& name, eng::RectTransform* parent,
                            const Placement& at) {
    auto* rules = SwipePage<Panel_ChallengeRules>(scene, name, parent, at, Term("ChallengeMode/PageRules"));
    auto* rt = rules->GetGameObject().GetComponent<eng::RectTransform>();
    // From under the heading down to the page's foot, less a margin.
    const float height = at.size.y - cHeadingFoot - cTextMargin;
    rules->pRulesText = Fitted(uibuild::Text(scene, name + " Text", rt,
                                             Centred({0.0f, 0.5f * at.size.y - cHeadingFoot - 0.5f * height},
                                                     {at.size.x - 30.0f, height}),
                                             "", 22, uibuild::cWhite, eng::TextAnchor::UpperLeft),
                               true);
    return rules;
}

Panel_ChallengeScoreRequirements* Requirements(eng::Scene& scene, const std::string& name,
                                               eng::RectTransform* parent, const Placement& at,
                                               const StarPictures& pictures) {
    auto* req = SwipePage<Panel_ChallengeScoreRequirements>(scene, name, parent, at,
                                                            Term("ChallengeMode/PageRequirements"));
    auto* rt = req->GetGameObject().GetComponent<eng::RectTransform>();
    const std::array<eng::Ref<eng::Label>*, 3> thresholds = {
        &req->p1starPointsRequiredText, &req->p2starPointsRequiredText, &req->p3starPointsRequiredText};
    for (int i = 0; i < 3; ++i) {
        const float y = 70.0f - 38.0f * static_cast<float>(i);
        MedalMark(scene, name + " Mark" + std::to_string(i + 1), rt, {-110.0f, y}, i + 1, pictures);
        *thresholds[static_cast<size_t>(i)] = Fitted(uibuild::Text(
            scene, name + " Stars" + std::to_string(i + 1), rt, Centred({70.0f, y}, {180.0f, 34.0f}), "", 24,
            uibuild::cWhite, eng::TextAnchor::MiddleRight));
    }
    // Caption and value share the row, the caption from the left edge, the value from the right.
    Fitted(uibuild::Text(scene, name + " TimeLimitLabel", rt, Centred({-50.0f, -45.0f}, {220.0f, 30.0f}),
                         Term("ChallengeMode/PageTimeLimit"), 20, uibuild::cSand,
                         eng::TextAnchor::MiddleLeft));
    req->pTimeRequiredText =
        Fitted(uibuild::Text(scene, name + " TimeLimit", rt, Centred({110.0f, -45.0f}, {100.0f, 30.0f}), "",
                             22, uibuild::cWhite, eng::TextAnchor::MiddleRight));
    Fitted(uibuild::Text(scene, name + " BestLabel", rt, Centred({-50.0f, -80.0f}, {220.0f, 30.0f}),
                         Term("ChallengeMode/PageBest"), 20, uibuild::cSand, eng::TextAnchor::MiddleLeft));
    req->pBestScoreText =
        Fitted(uibuild::Text(scene, name + " Best", rt, Centred({110.0f, -80.0f}, {100.0f, 30.0f}), "", 22,
                             uibuild::cWhite, eng::TextAnchor::MiddleRight));
    req->pBestStars =
        BuildMedals(scene, name + " BestStars", rt, Centred({0.0f, -115.0f}, {180.0f, 40.0f}), pictures);
    req->pBestStars->HideStars();  // until there is a best
    return req;
}

Panel_ChallengeScoreSummary* Summary(eng::Scene& scene, const std::string& name, eng::RectTransform* parent,
                                     const Placement& at, const StarPictures& pictures) {
    auto* summary =
        SwipePage<Panel_ChallengeScoreSummary>(scene, name, parent, at, Term("ChallengeMode/PageScore"));
    auto* rt = summary->GetGameObject().GetComponent<eng::RectTransform>();
    const std::array<std::pair<const char*, eng::Ref<eng::Label>*>, 3> rows = {
        {{"ChallengeMode/PagePoints", &summary->pPointsScoredText},
         {"ChallengeMode/PageTimeBonus", &summary->pTimeBonusText},
         {"ChallengeMode/PageTotal", &summary->pTotalScoreText}}};
    for (size_t i = 0; i < rows.size(); ++i) {
        const float y = 75.0f - 36.0f * static_cast<float>(i);
        Fitted(uibuild::Text(scene, name + " Label" + std::to_string(i), rt,
                             Centred({-120.0f, y}, {260.0f, 32.0f}), Term(rows[i].first), 22, uibuild::cSand,
                             eng::TextAnchor::MiddleLeft));
        *rows[i].second = Fitted(uibuild::Text(scene, name + " Value" + std::to_string(i), rt,
                                               Centred({140.0f, y}, {220.0f, 32.0f}), "", 24, uibuild::cWhite,
                                               eng::TextAnchor::MiddleRight));
    }
    summary->pStars =
        BuildMedals(scene, name + " Stars", rt, Centred({0.0f, -50.0f}, {200.0f, 56.0f}), pictures);
    eng::Label* record =
        Fitted(uibuild::Text(scene, name + " NewRecord", rt, Centred({0.0f, -105.0f}, {400.0f, 36.0f}),
                             "<b>" + Term("ChallengeMode/PageNewRecord") + "</b>", 28, uibuild::cSunset));
    summary->pNewRecord = &record->GetGameObject();
    record->GetGameObject().SetActive(false);
    return summary;
}

Panel_SessionStats* Stats(eng::Scene& scene, const std::string& name, eng::RectTransform* parent,
                          const Placement& at) {
    auto* stats = SwipePage<Panel_SessionStats>(scene, name, parent, at, Term("ChallengeMode/PageStats"));
    auto* rt = stats->GetGameObject().GetComponent<eng::RectTransform>();
    stats->pWideVersion = true;    // the result pages are wide
    constexpr float cRow = 24.0f;  // canvas units between rows
    const float columnHeight = 9.0f * cRow;
    eng::RectTransform* left =
        uibuild::Rect(scene, name + " Labels", rt, Centred({-200.0f, -12.0f}, {300.0f, columnHeight}));
    // The values' column is placed by its right edge, where the figures end: the languages' places
    // for it stay inside the page, with room for the widest figures to their left.
    eng::RectTransform* right =
        uibuild::Rect(scene, name + " Values", rt,
                      {{0.5f, 0.5f}, {0.5f, 0.5f}, {1.0f, 0.5f}, {240.0f, -12.0f}, {200.0f, columnHeight}});
    stats->pLeftColumnRoot = left;
    stats->pRightColumnRoot = right;
    const std::array<std::pair<const char*, eng::Ref<eng::Label>*>, 9> rows = {
        {{"Stats/SessionTime", &stats->pSessionTime},
         {"Stats/Distance", &stats->pDistanceCovered},
         {"Stats/MaxSpeed", &stats->pMaxSpeed},
         {"Stats/AveSpeed", &stats->pAveSpeed},
         {"Stats/MaxJump", &stats->pMaxJump},
         {"Stats/MaxHangTime", &stats->pMaxHangTime},
         {"Stats/Jumps", &stats->pNumberOfJumps},
         {"Stats/TotalHeight", &stats->pTotalHeight},
         {"Stats/TotalHangTime", &stats->pTotalHangTime}}};
    for (size_t i = 0; i < rows.size(); ++i) {
        const float y = 0.5f * columnHeight - cRow * (static_cast<float>(i) + 0.5f);
        Fitted(uibuild::Text(scene, name + " Label" + std::to_string(i), left,
                             Centred({0.0f, y}, {300.0f, cRow}), Term(rows[i].first), cStatsSize,
                             uibuild::cSand, eng::TextAnchor::MiddleLeft));
        *rows[i].second = Fitted(uibuild::Text(scene, name + " Value" + std::to_string(i), right,
                                               Centred({0.0f, y}, {200.0f, cRow}), "", cStatsSize,
                                               uibuild::cWhite, eng::TextAnchor::MiddleRight));
    }
    return stats;
}

// A page fading over the ride: a shaded box with a title, hidden until shown.
template <class PageType>
PageType* Page(eng::Scene& scene, const std::string& name, eng::RectTransform* canvas,
               const std::string& title) {
    eng::RectTransform* rt = uibuild::Rect(scene, name, canvas, Centred({}, {cPageWidth, cPageHeight}));
    rt->GetGameObject().AddComponent<WidthFit>()->pWidth = cPageWidth;
    rt->GetGameObject().AddComponent<eng::CanvasGroup>();
    // Not "<page> Back": that is the name of a page's BACK button.
    uibuild::Image(scene, name + " Backdrop", rt, uibuild::Fill(), uibuild::cShade);
    uibuild::Image(scene, name + " Band", rt, At({0.5f, 1.0f}, {0.0f, -40.0f}, {cPageWidth, 80.0f}),
                   uibuild::cDeepSea);
    eng::Label* heading = Fitted(uibuild::Text(scene, name + " Title", rt,
                                               At({0.5f, 1.0f}, {0.0f, -40.0f}, {cPageWidth - 40.0f, 80.0f}),
                                               "<b>" + title + "</b>", 40, uibuild::cWhite));
    auto* page = rt->GetGameObject().AddComponent<PageType>();
    if constexpr (requires { page->pTitle; }) page->pTitle = heading;
    page->pUpdateInteractability = true;
    page->HideImmediate();  // off, so a hidden page takes no presses
    return page;
}

eng::RectTransform* RectOf(eng::Component* c) {
    return c->GetGameObject().GetComponent<eng::RectTransform>();
}

// One or two buttons at the foot of a page, the first on the right.
void FootButtons(eng::Scene& scene, eng::Component* page, const std::string& name,
                 std::initializer_list<std::pair<const char*, std::function<void()>>> buttons) {
    const bool two = buttons.size() > 1;
    float x = two ? 130.0f : 0.0f;
    for (const auto& [label, onClick] : buttons) {
        const std::string term = Term(label);
        const std::string suffix = std::string(label).substr(std::string("ChallengeMode/Page").size());
        uibuild::Button(scene, name + " " + (suffix == "Ok" ? std::string("OK") : suffix), RectOf(page),
                        At({0.5f, 0.0f}, {x, 50.0f}, {220.0f, 70.0f}), term, onClick);
        x -= 260.0f;
    }
}

// The self-turning pager of a result page, over the given pages in order.
QVAAutoSwipeView_ItemList* Pager(eng::Scene& scene, const std::string& name, eng::RectTransform* page) {
    eng::RectTransform* rt =
        uibuild::Rect(scene, name + " Pager", page, Centred({0.0f, cBodyY}, {cBodyWidth, cBodyHeight}));
    rt->GetGameObject().AddComponent<eng::RectMask>();  // waiting pages stay out of sight
    auto* pager = rt->GetGameObject().AddComponent<QVAAutoSwipeView_ItemList>();
    pager->pCycleSwipeItems = true;
    pager->pShowNextItemTime = cPageTurnSeconds;
    return pager;
}
eng::RectTransform* PagerRect(QVAAutoSwipeView_ItemList* pager) {
    return RectOf(pager);
}
const Placement cPagerItem = Centred({}, {cBodyWidth, cBodyHeight});

QVA321Go* ThreeTwoOneGo(eng::Scene& scene, eng::RectTransform* canvas) {
    constexpr float cBackWidth = 340.0f;  // canvas units: a digit or the word, with a margin
    eng::RectTransform* rt = uibuild::Rect(scene, "321Go", canvas, Centred({}, {360.0f, 260.0f}));
    rt->GetGameObject().AddComponent<eng::CanvasGroup>();
    auto* go = rt->GetGameObject().AddComponent<QVA321Go>();
    // A shaded box behind the digits so they read over a bright sky.
    uibuild::Image(scene, "321Go Back", rt, Centred({}, {cBackWidth, 240.0f}), uibuild::cShade)
        ->SetRaycastTarget(false);
    go->pLabel = uibuild::Text(scene, "321Go Count", rt, Centred({}, {cBackWidth - 40.0f, 260.0f}), "", 160,
                               uibuild::cSunset);
    // The word at the end is wider than a digit: it shrinks to stay inside the box.
    auto* fit = rt->GetGameObject().AddComponent<TitleFit>();
    fit->pTitle = go->pLabel;
    fit->pMaxWidth = cBackWidth - 40.0f;
    fit->pFontSize = 160.0f;
    // Over the kite and the rider waiting for the start: it stands in the room between or beside
    // them, shrunk as it must (its 160-unit digits no smaller than 48 pixels), under the widgets'
    // top band and over the bottom controls.
    QVAGiveWay::Moving(rt->GetGameObject(), 120.0f, 150.0f, 48.0f / 160.0f)->pLowestFloor = 20.0f;
    return go;
}

// A clock at the top of the screen, its six digits in a row: mm:ss.hh.
template <class Clock>
Clock* ClockPanel(eng::Scene& scene, const std::string& name, eng::RectTransform* canvas) {
    const eng::Vector3 onScreen{0.0f, -20.0f, 0.0f};
    const eng::Vector3 offScreen{0.0f, 140.0f, 0.0f};
    eng::RectTransform* rt =
        uibuild::Rect(scene, name, canvas, At({0.5f, 1.0f}, {0.0f, 140.0f}, {300.0f, 80.0f}));
    uibuild::Image(scene, name + " Back", rt, uibuild::Fill(), uibuild::cShade);
    auto* clock = rt->GetGameObject().AddComponent<Clock>();
    clock->pOnScreenPosition = onScreen;
    clock->pOffScreenPosition = offScreen;
    clock->pSlideTime = cClockSlideTime;
    clock->pStayActiveWhenHidden = true;
    const std::array<eng::Ref<eng::Label>*, 6> digits = {&clock->pMinutesTens,    &clock->pMinutesUnits,
                                                         &clock->pSecondsTens,    &clock->pSecondsUnits,
                                                         &clock->pHundredthsTens, &clock->pHundredthsUnits};
    // Pairs of digits with room for the separators between them.
    const std::array<float, 6> x = {-110.0f, -80.0f, -25.0f, 5.0f, 60.0f, 90.0f};
    for (size_t i = 0; i < digits.size(); ++i)
        *digits[i] = uibuild::Text(scene, name + " Digit " + std::to_string(i), rt,
                                   Centred({x[i], 0.0f}, {30.0f, 70.0f}), "-", 48, uibuild::cWhite);
    uibuild::Text(scene, name + " Colon", rt, Centred({-52.0f, 0.0f}, {20.0f, 70.0f}), ":", 48,
                  uibuild::cWhite);
    uibuild::Text(scene, name + " Point", rt, Centred({32.0f, 0.0f}, {20.0f, 70.0f}), ".", 48,
                  uibuild::cWhite);
    return clock;
}

eng::GameObject* BuildOnDemand(eng::Scene& scene, eng::Transform* parent) {
    eng::GameObject* root = scene.CreateObject("Challenge_OnDemand", parent);
    auto* kind = root->AddComponent<Challenge_OnDemand>();
    eng::RectTransform* canvas =
        uibuild::Canvas(scene, "ChallengeInterface", &root->GetTransform(), cChallengeCanvasOrder);
    VZLChallenge_UI* ui = BuildChallengeInterface(*kind, canvas);
    eng::RectTransform* widgets = ui->pRemovePanelsWhenPaused.Get();
    ui->pTimeScoreboard = BuildTimeScoreboard(scene, widgets, ui->pCountdownTimer.Get());
    ui->pTrickRequester = BuildTrickRequest(scene, widgets);
    return root;
}
// ---------------------------------------------------------------- the time trial

// The course pieces, in metres: a gate is two buoys 12 m apart under a banner, its trigger a 12 m
// square so the rider counts it from whichever side the course comes; the finish line is wider.
constexpr float cGateHalfWidth = 6.0f;
constexpr float cFinishHalfWidth = 8.0f;
constexpr float cTriggerHeight = 6.0f;  // from 1.5 m under the sea up
constexpr float cPostHeight = 3.5f;
constexpr float cBuoyRadius = 0.7f;
constexpr float cArrowHeight = 4.4f;  // over the banner, so the arrows show above it
constexpr eng::Color cCourseColour{1.0f, 0.55f, 0.1f, 1.0f};
constexpr eng::Color cMarkerColour{1.0f, 0.9f, 0.2f, 1.0f};

std::shared_ptr<eng::Material> CourseMaterial() {
    auto material = eng::Material::Create("QVA Shaders/QVADiffuse");
    material->SetColor("_Color", cCourseColour);
    return material;
}

// A flat arrow pointing along +z, centred on the origin: a shaft and a head, `thick` through in y,
// showing from above and below.
std::shared_ptr<eng::Mesh> ArrowMesh(float length, float width, float thick) {
    const float l = length * 0.5f, w = width * 0.5f, shaft = width * 0.2f, neck = length * 0.05f;
    const std::vector<eng::Vector2> outline = {{0.0f, l},    {w, neck},      {shaft, neck}, {shaft, -l},
                                               {-shaft, -l}, {-shaft, neck}, {-w, neck}};
    std::vector<eng::Vector3> v;
    std::vector<int> tris;
    // Each face twice, once per winding, on vertices of its own so each copy keeps its own normal.
    for (float y : {thick * 0.5f, -thick * 0.5f}) {
        for (bool flip : {false, true}) {
            const int base = static_cast<int>(v.size());
            for (const eng::Vector2& p : outline) v.push_back({p.x, y, p.y});
            // The head, then the shaft's two halves.
            for (const std::array<int, 3> t : {std::array<int, 3>{0, 1, 6}, {2, 3, 4}, {2, 4, 5}})
                for (int i : {t[0], flip ? t[2] : t[1], flip ? t[1] : t[2]}) tris.push_back(base + i);
        }
    }
    auto mesh = std::make_shared<eng::Mesh>();
    mesh->SetVertices(std::move(v));
    mesh->SetTriangles(std::move(tris));
    mesh->RecalculateNormals();
    mesh->RecalculateBounds();
    return mesh;
}

eng::GameObject* MeshPart(eng::Scene& scene, const std::string& name, eng::Transform* parent,
                          std::shared_ptr<eng::Mesh> mesh, eng::Vector3 position,
                          const std::shared_ptr<eng::Material>& material) {
    eng::GameObject* part = scene.CreateObject(name, parent);
    part->GetTransform().SetLocalPosition(position);
    part->AddComponent<eng::MeshFilter>()->SetSharedMesh(std::move(mesh));
    part->AddComponent<eng::MeshRenderer>()->SetSharedMaterial(material);
    return part;
}

// A tagged trigger box on `obj`, on the layer the rider's trigger meets.
void Trigger(eng::GameObject& obj, const char* tag, eng::Vector3 size) {
    obj.SetTag(tag);
    obj.SetLayer(PhysicsLayers::Default);
    auto* box = obj.AddComponent<eng::BoxCollider>();
    box->SetSize(size);
    box->SetCenter({0.0f, cTriggerHeight * 0.5f - 1.5f, 0.0f});
    box->SetTrigger(true);
}

// Two posts with a banner across, buoys at their feet.
void PostsAndBanner(eng::Scene& scene, eng::Transform* parent, float halfWidth, const char* buoyTag) {
    const auto material = CourseMaterial();
    for (float side : {-1.0f, 1.0f}) {
        MeshPart(scene, "Post", parent, eng::MeshBuilder::Cylinder(0.25f, cPostHeight, 8),
                 {side * halfWidth, cPostHeight * 0.5f, 0.0f}, material);
        eng::GameObject* buoy =
            eng::Templates::Instantiate(scene, std::string(cTimeTrialGateBuoyTemplate), parent);
        if (!buoy) continue;
        buoy->GetTransform().SetLocalPosition({side * halfWidth, 0.0f, 0.0f});
        buoy->SetTag(buoyTag);
    }
    MeshPart(scene, "Banner", parent, eng::MeshBuilder::Box({2.0f * halfWidth, 0.6f, 0.15f}),
             {0.0f, cPostHeight, 0.0f}, material);
}

eng::GameObject* BuildGateBuoy(eng::Scene& scene, eng::Transform* parent) {
    eng::GameObject* buoy = MeshPart(scene, "TimeTrialGateBuoy", parent,
                                     eng::MeshBuilder::Sphere(cBuoyRadius, 12, 8), {}, CourseMaterial());
    buoy->SetTag(Constants::TAG_TERRAIN_TIME_TRIAL_GATE_BUOY);
    buoy->SetLayer(PhysicsLayers::Default);
    auto* sphere = buoy->AddComponent<eng::SphereCollider>();
    sphere->SetRadius(cBuoyRadius);
    sphere->SetTrigger(true);
    return buoy;
}

eng::GameObject* BuildGate(eng::Scene& scene, eng::Transform* parent) {
    eng::GameObject* root = scene.CreateObject("TimeTrialGate", parent);
    Trigger(*root, Constants::TAG_TERRAIN_TIME_TRIAL_GATE,
            {2.0f * cGateHalfWidth, cTriggerHeight, 2.0f * cGateHalfWidth});
    PostsAndBanner(scene, &root->GetTransform(), cGateHalfWidth, Constants::TAG_TERRAIN_TIME_TRIAL_GATE_BUOY);
    auto* gate = root->AddComponent<TimeTrialGate>();
    const auto material = CourseMaterial();
    // Flat arrows pointing along +z until the gate turns them.
    for (float side : {-1.0f, 1.0f}) {
        eng::GameObject* arrow = MeshPart(scene, side < 0.0f ? "Arrow1" : "Arrow2", &root->GetTransform(),
                                          ArrowMesh(3.2f, 2.4f, 0.4f),
                                          {side * cGateHalfWidth * 0.5f, cArrowHeight, 0.0f}, material);
        (side < 0.0f ? gate->pArrow1 : gate->pArrow2) = arrow;
    }
    return root;
}

eng::GameObject* BuildTimeTrialFinishLine(eng::Scene& scene, eng::Transform* parent) {
    eng::GameObject* root = scene.CreateObject("TimeTrialFinishLine", parent);
    Trigger(*root, Constants::TAG_TERRAIN_FINISH_LINE, {2.0f * cFinishHalfWidth, cTriggerHeight, 3.0f});
    PostsAndBanner(scene, &root->GetTransform(), cFinishHalfWidth, Constants::TAG_TERRAIN_FINISH_LINE_BUOY);
    return root;
}

// A faded pointer mesh under a QVA3dObjectFade pivot.
QVA3dObjectFade* MarkerPivot(eng::Scene& scene, eng::Transform* parent, eng::Vector3 scale,
                             eng::Vector3 euler) {
    eng::GameObject* pivot = scene.CreateObject("Pivot", parent);
    auto* fade = pivot->AddComponent<QVA3dObjectFade>();
    fade->pMaxOpacity = 0.9f;
    fade->pFadeTime = 0.3f;
    auto material = eng::Material::Create("QVA Shaders/QVATransparentTexture");
    material->SetColor("_Color", cMarkerColour);
    eng::GameObject* arrow =
        MeshPart(scene, "Arrow", &pivot->GetTransform(), ArrowMesh(1.0f, 1.0f, 0.1f), {}, material);
    arrow->GetTransform().SetLocalScale(scale);
    arrow->GetTransform().SetLocalEulerAngles(euler);
    return fade;
}

eng::GameObject* BuildObjectMarker(eng::Scene& scene, eng::Transform* parent) {
    eng::GameObject* root = scene.CreateObject("TimeTrialObjectMarker", parent);
    auto* marker = root->AddComponent<QVAObjectMarker>();
    marker->pWcPositionOffset = {0.0f, 8.0f, 0.0f};
    marker->pFadeInDistance = 15.0f;
    marker->pFadeOutDistance = 10.0f;
    marker->pScaleMinMax = {1.5f, 4.0f};
    marker->pDistanceMinMax = {15.0f, 150.0f};
    marker->pAnimateMarker = true;
    marker->pAnimDistance = 1.0f;
    // An arrow head pointing down, its face toward the camera the marker turns to.
    marker->pPivot = MarkerPivot(scene, &root->GetTransform(), {1.2f, 0.3f, 1.6f}, {90.0f, 0.0f, 0.0f});
    return root;
}

eng::GameObject* BuildOffscreenMarker(eng::Scene& scene, eng::Transform* parent) {
    eng::GameObject* root = scene.CreateObject("TimeTrialOffscreenMarker", parent);
    auto* marker = root->AddComponent<QVAOffscreenMarker3D>();
    marker->pAnimatePointer = true;
    marker->pAnimDistance = 0.5f;
    marker->pPivot = MarkerPivot(scene, &root->GetTransform(), {0.6f, 0.1f, 1.2f}, {});
    return root;
}

eng::GameObject* BuildTimeTrial(eng::Scene& scene, eng::Transform* parent) {
    eng::GameObject* root = scene.CreateObject("Challenge_TimeTrial", parent);
    auto* kind = root->AddComponent<Challenge_TimeTrial>();
    kind->pFinishLinePrefab = std::string(cTimeTrialFinishLineTemplate);
    kind->pTimeTrialGate = std::string(cTimeTrialGateTemplate);
    kind->pObjectMarkerPrefab = std::string(cTimeTrialObjectMarkerTemplate);
    kind->pOffscreenMarkerPrefab = std::string(cTimeTrialOffscreenMarkerTemplate);

    // The course is merged in world space: its root stays where the challenge is, untransformed.
    eng::GameObject* gateRoot = scene.CreateObject("GateRoot", &root->GetTransform());
    gateRoot->AddComponent<eng::MeshFilter>();
    gateRoot->AddComponent<eng::MeshRenderer>();
    auto* combiner = gateRoot->AddComponent<QVAMeshCombinerAllChildren>();
    combiner->pCombinedMaterial = CourseMaterial();
    combiner->pLocalPosition = {};
    combiner->pLocalRotation = {};
    kind->pGateRoot = combiner;

    eng::RectTransform* canvas =
        uibuild::Canvas(scene, "ChallengeInterface", &root->GetTransform(), cChallengeCanvasOrder);
    VZLChallenge_UI* ui = BuildChallengeInterface(*kind, canvas);
    eng::RectTransform* widgets = ui->pRemovePanelsWhenPaused.Get();
    ui->pTrickScoreboard = BuildTrickScoreboard(scene, widgets);
    ui->pPowerUpPanel = BuildPowerUp(scene, widgets, true);
    return root;
}

// ---------------------------------------------------------------- course pieces

constexpr float cFinishLineLength = 100.0f;  // m along the line, buoy to buoy
constexpr float cContactHeight = 4.0f;       // m of the contact volumes, from 1 m under the water up

std::shared_ptr<eng::Material> Paint(eng::Color colour) {
    auto material = eng::Material::Create("QVA Shaders/QVADiffuse");
    material->SetColor("_Color", colour);
    return material;
}

eng::GameObject* Shape(eng::Scene& scene, const std::string& name, eng::Transform* parent,
                       std::shared_ptr<eng::Mesh> mesh, eng::Color colour) {
    eng::GameObject* obj = scene.CreateObject(name, parent);
    obj->AddComponent<eng::MeshFilter>()->SetSharedMesh(std::move(mesh));
    obj->AddComponent<eng::MeshRenderer>()->SetSharedMaterial(Paint(colour));
    return obj;
}

// A contact volume the rider's trigger meets (default layer), tagged for the challenge to hear.
void Contact(eng::GameObject& obj, const char* tag, eng::Vector3 size) {
    obj.SetTag(tag);
    auto* box = obj.AddComponent<eng::BoxCollider>();
    box->SetSize(size);
    box->SetCenter({0.0f, cContactHeight / 2.0f - 1.0f, 0.0f});
    box->SetTrigger(true);
}

// The finish: a floating rope along local x between two buoys; the blitz turns it across the course.
eng::GameObject* BuildFinishLine(eng::Scene& scene, eng::Transform* parent) {
    // The rope on the root: the markers aim at the root's collider.
    eng::GameObject* root =
        Shape(scene, "FinishLine", parent, eng::MeshBuilder::Box({cFinishLineLength, 0.25f, 0.4f}),
              {0.95f, 0.2f, 0.15f, 1.0f});
    Contact(*root, Constants::TAG_TERRAIN_FINISH_LINE, {cFinishLineLength, cContactHeight, 1.0f});
    for (const float side : {-1.0f, 1.0f}) {
        eng::GameObject* buoy = Shape(scene, side < 0.0f ? "Buoy A" : "Buoy B", &root->GetTransform(),
                                      eng::MeshBuilder::Cylinder(0.6f, 1.6f, 16), {1.0f, 0.55f, 0.1f, 1.0f});
        buoy->GetTransform().SetLocalPosition({side * (cFinishLineLength / 2.0f + 0.6f), 0.3f, 0.0f});
        Contact(*buoy, Constants::TAG_TERRAIN_FINISH_LINE_BUOY, {1.4f, cContactHeight, 1.4f});
    }
    return root;
}

// One buoy of a zone's ring: a small float with a band, rolled at random by its Buoy.
eng::GameObject* BuildZoneBuoy(eng::Scene& scene, eng::Transform* parent) {
    eng::GameObject* root =
        Shape(scene, "ZoneBuoy", parent, eng::MeshBuilder::Sphere(0.45f, 10, 6), {1.0f, 0.85f, 0.1f, 1.0f});
    root->AddComponent<Buoy>();
    return root;
}

// Pointers at the target: an arrow near the rider while it is off screen, a marker over it.
eng::GameObject* BuildOffscreenTargetMarker(eng::Scene& scene, eng::Transform* parent) {
    eng::GameObject* root = scene.CreateObject("OffscreenTargetMarker", parent);
    auto* marker = root->AddComponent<QVAOffscreenMarker3D>();
    eng::GameObject* pivot = scene.CreateObject("Pivot", &root->GetTransform());
    marker->pPivot = pivot->AddComponent<QVA3dObjectFade>();
    // A flat head pointing along +z.
    eng::GameObject* arrow =
        Shape(scene, "Arrow", &pivot->GetTransform(), ArrowMesh(1.2f, 0.6f, 0.1f), {1.0f, 0.85f, 0.1f, 1.0f});
    marker->pRenderer = arrow->GetComponent<eng::MeshRenderer>();
    marker->pAnimatePointer = true;
    return root;
}

eng::GameObject* BuildTargetMarker(eng::Scene& scene, eng::Transform* parent) {
    eng::GameObject* root = scene.CreateObject("TargetMarker", parent);
    auto* marker = root->AddComponent<QVAObjectMarker>();
    eng::GameObject* pivot = scene.CreateObject("Pivot", &root->GetTransform());
    marker->pPivot = pivot->AddComponent<QVA3dObjectFade>();
    // A downward cone over the target.
    eng::GameObject* cone = Shape(scene, "Cone", &pivot->GetTransform(),
                                  eng::MeshBuilder::Cylinder(0.8f, 1.6f, 4), {1.0f, 0.85f, 0.1f, 1.0f});
    marker->pRenderer = cone->GetComponent<eng::MeshRenderer>();
    marker->pWcPositionOffset = {0.0f, 6.0f, 0.0f};
    marker->pFadeInDistance = 30.0f;
    marker->pFadeOutDistance = 20.0f;
    marker->pScaleMinMax = {1.0f, 4.0f};
    marker->pDistanceMinMax = {20.0f, 200.0f};
    marker->pAnimateMarker = true;
    return root;
}

eng::GameObject* BuildZoneBoundary(eng::Scene& scene, eng::Transform* parent) {
    return &TerrainBoundary::Create(scene, parent)->GetGameObject();
}

// The challenge's interface over the ride, on a canvas of its own.
void CourseInterface(eng::Scene& scene, eng::GameObject* root, VZLChallenge& kind) {
    eng::RectTransform* canvas =
        uibuild::Canvas(scene, "ChallengeInterface", &root->GetTransform(), cChallengeCanvasOrder);
    VZLChallenge_UI* ui = BuildChallengeInterface(kind, canvas);
    eng::RectTransform* widgets = ui->pRemovePanelsWhenPaused.Get();
    ui->pTrickScoreboard = BuildTrickScoreboard(scene, widgets);
    ui->pPowerUpPanel = BuildPowerUp(scene, widgets, false);
}

eng::GameObject* BuildDownwindBlitz(eng::Scene& scene, eng::Transform* parent) {
    eng::GameObject* root = scene.CreateObject("Challenge_Dblitz", parent);
    auto* kind = root->AddComponent<Challenge_Dblitz>();
    kind->pFinishLinePrefab = std::string(cFinishLineTemplate);
    kind->pObjectMarkerPrefab = std::string(cTargetMarkerTemplate);
    kind->pOffscreenMarkerPrefab = std::string(cOffscreenTargetMarkerTemplate);
    CourseInterface(scene, root, *kind);
    return root;
}

eng::GameObject* BuildCompZone(eng::Scene& scene, eng::Transform* parent) {
    eng::GameObject* root = scene.CreateObject("Challenge_CompZone", parent);
    auto* kind = root->AddComponent<Challenge_CompZone>();
    kind->pBoundaryBuoyPrefab = std::string(cZoneBuoyTemplate);
    kind->pCompZoneBoundaryPrefab = std::string(cZoneBoundaryTemplate);
    // The ring is merged in world space, so its root stays at the origin, unturned.
    eng::GameObject* ring = scene.CreateObject("ZoneBuoys", &root->GetTransform());
    ring->AddComponent<eng::MeshFilter>();
    ring->AddComponent<eng::MeshRenderer>()->SetEnabled(false);
    auto* combiner = ring->AddComponent<QVAMeshCombinerAllChildren>();
    combiner->pCombinedMaterial = Paint({1.0f, 0.85f, 0.1f, 1.0f});
    combiner->pLocalPosition = eng::Vector3::Zero();
    combiner->pLocalRotation = eng::Vector3::Zero();
    kind->pBoundaryRoot = combiner;
    CourseInterface(scene, root, *kind);
    return root;
}
}  // namespace

VZLChallenge_UI* BuildChallengeInterface(VZLChallenge& kind, eng::RectTransform* canvas) {
    eng::Scene& scene = canvas->GetGameObject().GetScene();
    VZLChallenge* k = &kind;
    auto* ui = kind.GetGameObject().AddComponent<VZLChallenge_UI>();
    kind.pUIManager = ui;
    kind.GetGameObject().AddComponent<ChallengeTopBand>()->pUI = ui;
    const StarPictures pictures;

    // The run's widgets, taken off the screen while the game is paused; the pages stay under the
    // pause, hidden.
    ui->pHideWhenPaused = canvas->GetGameObject().AddComponent<eng::CanvasGroup>();
    eng::RectTransform* widgets = uibuild::Rect(scene, "ChallengeWidgets", canvas, uibuild::Fill());
    // Read-outs only: a tap on one goes through to the pause button or the controls under it.
    widgets->GetGameObject().AddComponent<eng::CanvasGroup>()->SetBlocksRaycasts(false);
    ui->pRemovePanelsWhenPaused = widgets;
    ui->p321Go = ThreeTwoOneGo(scene, widgets);
    ui->pCountdownTimer = ClockPanel<QVACountdownTimer>(scene, "Countdown", widgets);
    ui->pCountdownTimer->Hide(false);
    ui->pStopwatch = ClockPanel<QVAStopWatch>(scene, "Stopwatch", widgets);
    ui->pStopwatch->Hide(false);

    // The start page: rules on the left, what the stars take on the right.
    auto* start = Page<Panel_ChallengeStart>(scene, "ChallengeStart", canvas, "");
    const float half = 0.5f * cBodyWidth - 10.0f;
    start->pRulesPanel = Rules(scene, "ChallengeStart Rules", RectOf(start),
                               Centred({-0.25f * cBodyWidth, cBodyY}, {half, cBodyHeight}));
    start->pScoreRequirementsPanel =
        Requirements(scene, "ChallengeStart Requirements", RectOf(start),
                     Centred({0.25f * cBodyWidth, cBodyY}, {half, cBodyHeight}), pictures);
    FootButtons(scene, start, "ChallengeStart",
                {{"ChallengeMode/PageOk", [k] { k->OkButtonPressed(); }},
                 {"ChallengeMode/PageScoring", [k] { k->ScoringInfoRequested(); }}});
    ui->pStartPanel = start;

    auto* info = Page<Panel_ScoringInfo>(scene, "ScoringInfo", canvas, "");
    // Between the title's band and the foot buttons.
    Fitted(uibuild::Text(scene, "ScoringInfo Text", RectOf(info),
                         Centred({0.0f, 0.5f * (cBandBottom + cFootTop)},
                                 {cBodyWidth, cBandBottom - cFootTop - 2.0f * cTextMargin}),
                         Term("ChallengeMode/ScoringInfo"), 22, uibuild::cWhite, eng::TextAnchor::UpperLeft),
           true);
    FootButtons(scene, info, "ScoringInfo",
                {{"ChallengeMode/PageBack", [k] { k->ScoringInfoBackRequested(); }}});
    ui->pScoringInfo = info;

    auto* success =
        Page<Panel_ChallengeSuccess>(scene, "ChallengeSuccess", canvas, Term("ChallengeMode/PageSuccess"));
    QVAAutoSwipeView_ItemList* pager = Pager(scene, "ChallengeSuccess", RectOf(success));
    success->pMultiPanelContentView = pager;
    success->pScoreSummaryPanel =
        Summary(scene, "ChallengeSuccess Summary", PagerRect(pager), cPagerItem, pictures);
    success->pScoreRequirementsPanel =
        Requirements(scene, "ChallengeSuccess Requirements", PagerRect(pager), cPagerItem, pictures);
    success->pSessionStatsPanel = Stats(scene, "ChallengeSuccess Stats", PagerRect(pager), cPagerItem);
    pager->pSwipeItems = {success->pScoreSummaryPanel.Get(), success->pScoreRequirementsPanel.Get(),
                          success->pSessionStatsPanel.Get()};
    FootButtons(scene, success, "ChallengeSuccess",
                {{"ChallengeMode/PageOk", [k] { k->OkButtonPressed(); }},
                 {"ChallengeMode/PageRetry", [k] { k->RetryButtonPressed(); }}});
    ui->pSuccessPanel = success;

    auto* failedScore = Page<Panel_ChallengeFailedScore>(scene, "ChallengeFailedScore", canvas,
                                                         Term("ChallengeMode/PageFailedScore"));
    pager = Pager(scene, "ChallengeFailedScore", RectOf(failedScore));
    failedScore->pMultiPanelContentView = pager;
    failedScore->pScoreSummaryPanel =
        Summary(scene, "ChallengeFailedScore Summary", PagerRect(pager), cPagerItem, pictures);
    failedScore->pRulesPanel = Rules(scene, "ChallengeFailedScore Rules", PagerRect(pager), cPagerItem);
    failedScore->pScoreRequirementsPanel =
        Requirements(scene, "ChallengeFailedScore Requirements", PagerRect(pager), cPagerItem, pictures);
    failedScore->pSessionStatsPanel =
        Stats(scene, "ChallengeFailedScore Stats", PagerRect(pager), cPagerItem);
    pager->pSwipeItems = {failedScore->pScoreSummaryPanel.Get(), failedScore->pRulesPanel.Get(),
                          failedScore->pScoreRequirementsPanel.Get(), failedScore->pSessionStatsPanel.Get()};
    FootButtons(scene, failedScore, "ChallengeFailedScore",
                {{"ChallengeMode/PageOk", [k] { k->OkButtonPressed(); }},
                 {"ChallengeMode/PageRetry", [k] { k->RetryButtonPressed(); }}});
    ui->pFailedPanel_Score = failedScore;

    auto* failedTime = Page<Panel_ChallengeFailedTime>(scene, "ChallengeFailedTime", canvas,
                                                       Term("ChallengeMode/PageFailedTime"));
    pager = Pager(scene, "ChallengeFailedTime", RectOf(failedTime));
    failedTime->pMultiPanelContentView = pager;
    failedTime->pRulesPanel = Rules(scene, "ChallengeFailedTime Rules", PagerRect(pager), cPagerItem);
    failedTime->pScoreRequirementsPanel =
        Requirements(scene, "ChallengeFailedTime Requirements", PagerRect(pager), cPagerItem, pictures);
    failedTime->pSessionStatsPanel = Stats(scene, "ChallengeFailedTime Stats", PagerRect(pager), cPagerItem);
    // The run's figures first: a timed-out run has no score to show, and the rules were read before.
    pager->pSwipeItems = {failedTime->pSessionStatsPanel.Get(), failedTime->pScoreRequirementsPanel.Get(),
                          failedTime->pRulesPanel.Get()};
    FootButtons(scene, failedTime, "ChallengeFailedTime",
                {{"ChallengeMode/PageOk", [k] { k->OkButtonPressed(); }},
                 {"ChallengeMode/PageRetry", [k] { k->RetryButtonPressed(); }}});
    ui->pFailedPanel_Time = failedTime;
    return ui;
}

void RegisterChallengeTemplates() {
    eng::Templates::Register(std::string(cOnDemandChallengeTemplate), BuildOnDemand);
    RegisterScoreBoardTemplates();
    eng::Templates::Register(std::string(cTimeTrialChallengeTemplate), BuildTimeTrial);
    eng::Templates::Register(std::string(cTimeTrialGateTemplate), BuildGate);
    eng::Templates::Register(std::string(cTimeTrialGateBuoyTemplate), BuildGateBuoy);
    eng::Templates::Register(std::string(cTimeTrialFinishLineTemplate), BuildTimeTrialFinishLine);
    eng::Templates::Register(std::string(cTimeTrialObjectMarkerTemplate), BuildObjectMarker);
    eng::Templates::Register(std::string(cTimeTrialOffscreenMarkerTemplate), BuildOffscreenMarker);
    eng::Templates::Register(std::string(cDownwindBlitzChallengeTemplate), BuildDownwindBlitz);
    eng::Templates::Register(std::string(cCompZoneChallengeTemplate), BuildCompZone);
    eng::Templates::Register(std::string(cFinishLineTemplate), BuildFinishLine);
    eng::Templates::Register(std::string(cZoneBuoyTemplate), BuildZoneBuoy);
    eng::Templates::Register(std::string(cZoneBoundaryTemplate), BuildZoneBoundary);
    eng::Templates::Register(std::string(cTargetMarkerTemplate), BuildTargetMarker);
    eng::Templates::Register(std::string(cOffscreenTargetMarkerTemplate), BuildOffscreenTargetMarker);
}
