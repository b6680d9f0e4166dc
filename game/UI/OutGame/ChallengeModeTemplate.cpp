/*
 * Builds the challenge select row and supplies the function that makes each of its cards.
 * BuildChallengeModePage sets up a masked scroll view and gives its content a closure;
 * ChallengeCard runs only when that closure is called, not while the page is built. Card parts are
 * created and wired into ChallengeModeButton here, while the empty texts and the choice of look
 * are left to that component's methods.
 */
#include "game/UI/OutGame/ChallengeModeTemplate.h"

#include <algorithm>
#include <cmath>
#include <memory>
#include <string>

#include "engine/loc/Localization.h"
#include "engine/render/Texture.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "engine/ui/RectMask.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollView.h"
#include "game/QVA/QVAObjectPulse.h"
#include "game/QVA/UIBuild.h"
#include "game/UI/OutGame/ChallengeModeButton.h"
#include "game/UI/OutGame/MenuArt.h"
#include "game/UI/OutGame/Panel_ChallengeMode.h"
#include "game/UI/OutGame/ScrollView_ChallengeModeContent.h"

namespace {
// Five cards take 5 * 240 = 1200 units, gaps aside.
constexpr float cCardWidth = 240.0f, cCardHeight = 320.0f;  // canvas units: five fit the reference width
// The same 3:4 shape as the card, so each texel covers 4 by 4 units and the stretch is even.
constexpr int cCardTexWidth = 60, cCardTexHeight = 80;      // texels of a background, stretched
// At its largest a card is 320 * 1.06 = 339.2 units high; the view adds 24 to that, so the mask
// does not cut the swollen edges.
constexpr float cPulseScale = 1.06f;                        // the next button swells a little, for good

// Owns the textures. The cards' sprites are made from raw pointers to them, so an Art has to stay
// alive as long as its cards.
struct Art {
    std::shared_ptr<eng::Texture> tick =
        menuart::IconArt(menuart::Icon::Tick, uibuild::cWhite);  // over the green band
    std::shared_ptr<eng::Texture> padlock = menuart::IconArt(menuart::Icon::Padlock, uibuild::cDeepSea);
    std::shared_ptr<eng::Texture> starEmpty =
        menuart::IconArt(menuart::Icon::Star, {0.04f, 0.2f, 0.34f, 0.35f});
    std::shared_ptr<eng::Texture> starMedal =
        menuart::IconArt(menuart::Icon::Star, {1.0f, 0.78f, 0.1f, 1.0f});
    std::shared_ptr<eng::Texture> completed =
        menuart::CardArt(cCardTexWidth, cCardTexHeight, uibuild::cSand, {0.2f, 0.75f, 0.3f, 1.0f});
    std::shared_ptr<eng::Texture> notCompleted =
        menuart::CardArt(cCardTexWidth, cCardTexHeight, uibuild::cSand, uibuild::cSunset);
    std::shared_ptr<eng::Texture> notImplemented = menuart::CardArt(
        cCardTexWidth, cCardTexHeight, {0.7f, 0.72f, 0.74f, 1.0f}, {0.45f, 0.47f, 0.5f, 1.0f});
};

// Anchor and pivot are both the parent's top centre, so y places the box's top edge: -128 starts
// it 128 units below the parent's top.
uibuild::Placement Top(float y, float width, float height) {
    return {{0.5f, 1.0f}, {0.5f, 1.0f}, {0.5f, 1.0f}, {0.0f, y}, {width, height}};
}

// A best label over its value, the block switched as one.
eng::Label* BestBlock(eng::Scene& scene, const std::string& name, eng::RectTransform* card,
                      eng::Ref<eng::GameObject>& block) {
    // Both best blocks take this same place, 128 to 192 units below the card's top and just above
    // the stars at 196, so only one may be active at a time.
    eng::RectTransform* rt = uibuild::Rect(scene, name, card, Top(-128.0f, cCardWidth - 20.0f, 64.0f));
    uibuild::Text(scene, name + " Title", rt, Top(0.0f, cCardWidth - 20.0f, 26.0f),
                  eng::Localization::Translate("ChallengeMode/Best"), 20, uibuild::cDeepSea);
    // The block's object goes back through the reference for switching; the returned label is the
    // value alone, which SetLayout writes.
    block = &rt->GetGameObject();
    return uibuild::Text(scene, name + " Value", rt, Top(-28.0f, cCardWidth - 20.0f, 34.0f), "", 28,
                         uibuild::cDeepSea);
}

eng::GameObject* ChallengeCard(eng::Scene& scene, eng::Transform* parent, const Art& art) {
    eng::RectTransform* rt = eng::CreateUIElement(scene, "ChallengeModeButton", parent);
    // Hung from the middle of the parent's left edge. Only the size is set here, not the place
    // along the row.
    rt->SetAnchors({0.0f, 0.5f}, {0.0f, 0.5f});
    rt->SetSizeDelta({cCardWidth, cCardHeight});
    eng::GameObject& obj = rt->GetGameObject();
    // The image, group, pulse and button must sit on this same object, because ChallengeModeButton
    // finds them there with GetComponent.
    obj.AddComponent<eng::Image>()->SetColor(uibuild::cWhite);
    obj.AddComponent<eng::CanvasGroup>();
    auto* pulse = obj.AddComponent<QVAObjectPulse>();
    // These are settings only: ShowAsNotCompleted starts the pulse and ShowAsCompleted stops it.
    pulse->pulseIndefinitely = true;
    pulse->maxPulseScale = cPulseScale;
    pulse->minPulseScale = 1.0f;
    pulse->pulseUpTime = 0.6f;
    pulse->pulseDnTime = 0.6f;
    auto* button = obj.AddComponent<ChallengeModeButton>();
    // The captured pointer is to a component on the same object as the button that holds the
    // handler.
    obj.AddComponent<eng::Button>()->AddClickHandler([button] { button->ChallengeModeButtonPressed(); });
    button->pImageCompleted = eng::Sprite(art.completed.get());
    button->pImageNotCompleted = eng::Sprite(art.notCompleted.get());
    button->pImageNotImplemented = eng::Sprite(art.notImplemented.get());

    button->pChallengeIdText = uibuild::Text(
        scene, "ChallengeIdText", rt, Top(-18.0f, cCardWidth - 20.0f, 48.0f), "", 44, uibuild::cDeepSea);
    button->pChallengeTypeText = uibuild::Text(
        scene, "ChallengeTypeText", rt, Top(-66.0f, cCardWidth - 16.0f, 52.0f), "", 22, uibuild::cDeepSea);
    button->pChallengeTypeText->SetWrap(true);
    button->pChallengeTypeText->SetMinFitSize(16.0f);  // "CONTRE-LA-MONTRE" shrinks rather than break
    button->pDblitzCompZoneBestScoreText = BestBlock(scene, "PointsBest", rt, button->pDblitzCompZoneObj);
    button->pTimeTrialPhotoPerfectRunBestTimeText =
        BestBlock(scene, "TimeBest", rt, button->pTimeTrialPhotoPerfectRunObj);

    eng::RectTransform* conditions =
        uibuild::Rect(scene, "Conditions", rt, Top(-244.0f, cCardWidth - 20.0f, 60.0f));
    button->pConditionsObj = &conditions->GetGameObject();
    button->pConditionsText =
        uibuild::Text(scene, "ConditionsText", conditions, uibuild::Fill(), "", 18, uibuild::cDeepSea);

    eng::RectTransform* medals = uibuild::Rect(scene, "Medals", rt, Top(-196.0f, 3.0f * 48.0f, 44.0f));
    button->pMedals = &medals->GetGameObject();
    // The centres fall at 24, 72 and 120 in a row 144 wide, which leaves 4 units between the
    // 44-unit stars.
    for (int i = 0; i < 3; ++i) {
        eng::Image* star = menuart::Picture(scene, "Star" + std::to_string(i + 1), medals,
                                            {{0.0f, 0.5f},
                                             {0.0f, 0.5f},
                                             {0.5f, 0.5f},
                                             {24.0f + 48.0f * static_cast<float>(i), 0.0f},
                                             {44.0f, 44.0f}},
                                            art.starEmpty);
        button->pStars[static_cast<size_t>(i)] = star;
    }
    button->pEmptyStarSprite = eng::Sprite(art.starEmpty.get());
    button->pMedalStarSprite = eng::Sprite(art.starMedal.get());

    button->pTick = menuart::Picture(
        scene, "Tick", rt, {{1.0f, 1.0f}, {1.0f, 1.0f}, {1.0f, 1.0f}, {-6.0f, -6.0f}, {56.0f, 56.0f}},
        art.tick);
    // Spans 152 to 248 units below the card's top, over the best block and the stars, which
    // ShowAsLocked hides.
    button->pLock = menuart::Picture(
        scene, "Lock", rt, {{0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0.0f, -40.0f}, {96.0f, 96.0f}},
        art.padlock);
    // Stands 14 to 48 units above the bottom edge and overlaps the conditions block, which spans
    // 16 to 76. They do not clash, as SetState shows this label only when locked and ShowAsLocked
    // hides the conditions.
    button->pTextToImplement = uibuild::Text(
        scene, "NotImplementedText", rt,
        {{0.5f, 0.0f}, {0.5f, 0.0f}, {0.5f, 0.0f}, {0.0f, 14.0f}, {cCardWidth - 20.0f, 34.0f}},
        "<b>" + eng::Localization::Translate("ChallengeMode/NotAvailable") + "</b>", 24, uibuild::cSunset);
    return &obj;
}
}  // namespace

Panel_ChallengeMode* BuildChallengeModePage(eng::Scene& scene, eng::RectTransform* page) {
    auto* panel = page->GetGameObject().AddComponent<Panel_ChallengeMode>();
    // Centred; its width is set by the row for the whole buttons that fit the screen.
    eng::RectTransform* view = uibuild::Rect(
        scene, "ChallengeModeView", page,
        {{0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0.0f, 10.0f}, {0.0f, cCardHeight * cPulseScale + 24.0f}});
    // A faint backing so a drag between buttons still lands on the view.
    view->GetGameObject().AddComponent<eng::Image>()->SetColor(uibuild::cShade);
    view->GetGameObject().AddComponent<eng::RectMask>();
    auto* scroll = view->GetGameObject().AddComponent<eng::ScrollView>();
    // The row is a child of the masked view, so cards scrolled past its sides are cut off.
    eng::RectTransform* row = uibuild::Rect(scene, "ChallengeModeRow", view, uibuild::Fill());
    scroll->SetContent(row);
    auto* content = row->GetGameObject().AddComponent<ScrollView_ChallengeModeContent>();
    // The art is drawn once and held by the builder for every button it makes.
    auto art = std::make_shared<const Art>();
    // The closure holds its own share of the art, so the textures outlive this function and last
    // as long as the closure does.
    content->pChallengeContentItemPrefab = [art](eng::Scene& s, eng::Transform* parent) {
        return ChallengeCard(s, parent, *art);
    };
    panel->pContent = content;
    return panel;
}
