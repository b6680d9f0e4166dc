/*
 * Builds the kite-school page out of scene objects and wires them to the panel that runs it.
 * Lesson buttons and links are made alternately and joined through pNext, while the same objects
 * are handed to the chain's fit, which sets their final places and sizes. The panel keeps the
 * first element, the content's fade group, the unlock window, the bottom bar and the shared
 * textures. The sprites and pictures are given raw texture pointers, so the panel's list of
 * textures has to last as long as they do.
 */
#include "game/UI/OutGame/KiteSchoolTemplate.h"

#include <iterator>
#include <memory>
#include <string>
#include <utility>

#include "engine/particles/ParticleSystem.h"
#include "engine/render/Texture.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "engine/ui/RectTransform.h"
#include "game/QVA/QVACanvasGroup.h"
#include "game/QVA/QVAObjectPulse.h"
#include "game/QVA/UIBuild.h"
#include "game/UI/General/ShapePlacement.h"
#include "game/UI/General/TermLabel.h"
#include "game/UI/General/WidthFit.h"
#include "game/UI/OutGame/FeatureUnlockPanel.h"
#include "game/UI/OutGame/KiteSchoolButton.h"
#include "game/UI/OutGame/KiteSchoolChainFit.h"
#include "game/UI/OutGame/MenuArt.h"
#include "game/UI/OutGame/OutgameBottomBar.h"
#include "game/UI/OutGame/Panel_KiteSchool.h"
#include "game/UI/OutGame/Panel_Loading.h"
#include "game/UI/OutGame/UnlockRewardPS.h"
#include "game/UI/OutGame/XpRewardStars.h"
#include "game/UI/OutGame/XpRewardStarsTemplate.h"

namespace {
constexpr float cButtonWidth = 118.0f, cButtonHeight = 176.0f;  // canvas units: nine fit the width
// The row adds up to 9 x 118 + 8 x 16 = 1190 units, so with the fit's margin of 20 at each side it
// keeps full scale on a page at least 1230 wide.
constexpr float cLinkWidth = 16.0f;                             // canvas units between two buttons
// Rows of five or three on a narrower screen leave room for wider cards, so a long name keeps its size.
constexpr float cGridButtonWidth = 160.0f;  // canvas units: "Richtungswechsel" whole at 17
// Upright, the name's foot (118 under the top) on the stars' head: the 3 x 3 grid then scales to
// 0.75 at 600 x 700, where a name at 17 stays over 12 pixels tall.
constexpr float cUprightGridButtonHeight = 160.0f, cUprightGridGap = 10.0f;
constexpr float cNameSize = 17.0f;  // canvas units of a lesson's name
// As far as a long one shrinks: "Richtungswechsel" is 153 wide at 17, and a card on the row holds 112.
constexpr float cNameMinSize = 12.0f;
constexpr float cPulseScale = 1.06f;
// About four canvas units to a texel on the row (118 / 30 and 176 / 44); the wider grid cards
// stretch the same texture further sideways.
constexpr int cCardTexWidth = 30, cCardTexHeight = 44;  // texels of a card, stretched
constexpr float cWindowFadeSeconds = 0.3f;
constexpr float cUnlockWindowWidth = 760.0f;                      // canvas units
// The button is 64 tall, so these two go together with the fit's pRoomBottom and
// pUprightRoomBottom: raising the button here does not move the lessons out of its way.
constexpr float cBackBottom = 60.0f, cUprightBackBottom = 16.0f;  // canvas units over the bottom edge

// The order here is the order of the chain: it decides the number printed on each card and which
// lesson follows which. The names of these values also go into the object names and the text
// terms, so a new lesson needs a matching "TrainingCamp/Lesson..." term.
constexpr TutorialType cLessons[] = {
    TutorialType::KiteControl,  TutorialType::BodyDragging,    TutorialType::BoardStarts,
    TutorialType::BoardControl, TutorialType::ChangeDirection, TutorialType::CarvingTurns,
    TutorialType::FirstJumps,   TutorialType::AdvancedJumping, TutorialType::Grabs};
constexpr int cLessonCount = static_cast<int>(std::size(cLessons));

// The textures are obtained as the struct is constructed, one set for all nine buttons. Its shared
// pointers last only while the page is being built, which is why the panel takes copies of them.
struct Art {
    std::shared_ptr<eng::Texture> tick = menuart::IconArt(menuart::Icon::Tick, uibuild::cWhite);
    std::shared_ptr<eng::Texture> padlock = menuart::IconArt(menuart::Icon::Padlock, uibuild::cDeepSea);
    std::shared_ptr<eng::Texture> completed =
        menuart::CardArt(cCardTexWidth, cCardTexHeight, uibuild::cSand, {0.2f, 0.75f, 0.3f, 1.0f});
    std::shared_ptr<eng::Texture> notCompleted =
        menuart::CardArt(cCardTexWidth, cCardTexHeight, uibuild::cSand, uibuild::cSunset);
    std::shared_ptr<eng::Texture> notImplemented = menuart::CardArt(
        cCardTexWidth, cCardTexHeight, {0.7f, 0.72f, 0.74f, 1.0f}, {0.45f, 0.47f, 0.5f, 1.0f});
};

uibuild::Placement Centred(float x, float y, float w, float h) {
    return {{0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {x, y}, {w, h}};
}
// Anchor and pivot are both at the bottom middle, so `bottom` is the height of the button's foot
// and not of its centre.
uibuild::Placement BackPlace(float bottom) {
    return {{0.5f, 0.0f}, {0.5f, 0.0f}, {0.5f, 0.0f}, {0.0f, bottom}, {360.0f, 64.0f}};
}

// Placed by the chain's fit.
KiteSchoolButton* LessonButton(eng::Scene& scene, eng::RectTransform* row, int index, const Art& art) {
    // The size given here only holds until the chain is fitted; the children hang on the card's
    // edges and corners so that they follow when the fit makes it wider or shorter.
    const TutorialType lesson = cLessons[index];
    eng::RectTransform* rt = uibuild::Rect(scene, "TutorialButton_" + TutorialTypeName(lesson), row,
                                           Centred(0.0f, 0.0f, cButtonWidth, cButtonHeight));
    eng::GameObject& obj = rt->GetGameObject();
    obj.AddComponent<eng::Image>()->SetColor(uibuild::cWhite);
    obj.AddComponent<eng::CanvasGroup>();
    auto* pulse = obj.AddComponent<QVAObjectPulse>();
    pulse->pulseIndefinitely = true;
    pulse->maxPulseScale = cPulseScale;
    pulse->minPulseScale = 1.0f;
    pulse->pulseUpTime = 0.6f;
    pulse->pulseDnTime = 0.6f;
    auto* button = obj.AddComponent<KiteSchoolButton>();
    auto* press = obj.AddComponent<eng::Button>();
    // The handler holds a plain pointer, which works because the button component sits on the same
    // object as the eng::Button that calls it.
    press->AddClickHandler([button] { button->KiteSchoolButtonPressed(); });
    press->SetDisabledColor(uibuild::cWhite);  // locked is the group's alpha alone
    button->pTutorial = lesson;
    // A sprite gets only the raw texture pointer; ownership stays with the shared pointers in
    // `art` and later in the panel's list.
    button->pImageCompleted = eng::Sprite(art.completed.get());
    button->pImageNotCompleted = eng::Sprite(art.notCompleted.get());
    button->pImageNotImplemented = eng::Sprite(art.notImplemented.get());

    uibuild::Text(scene, "LessonNumber", rt,
                  {{0.0f, 1.0f}, {1.0f, 1.0f}, {0.5f, 1.0f}, {0.0f, -16.0f}, {0.0f, 44.0f}},
                  "<b>" + std::to_string(index + 1) + "</b>", 40, uibuild::cDeepSea);
    // The label is 6 narrower than the card, which leaves 112 on the row and 154 in the grid. It
    // starts 62 under the top and is 56 tall, so its foot is at 118.
    eng::Label* name = uibuild::Text(
        scene, "LessonName", rt, {{0.0f, 1.0f}, {1.0f, 1.0f}, {0.5f, 1.0f}, {0.0f, -62.0f}, {-6.0f, 56.0f}},
        "", cNameSize, uibuild::cDeepSea);
    TermLabel::Speak(name, "TrainingCamp/Lesson" + TutorialTypeName(lesson));
    name->SetWrap(true);
    name->SetMinFitSize(cNameMinSize);  // a long word shrinks rather than breaks
    // The stars reach from 10 to 42 above the card's foot. On a 160-tall card that puts their head
    // 118 under the top, just touching the name; on a 176-tall one there are 16 units between
    // them.
    button->pRewardStars = BuildXpRewardStars(
        scene, rt, {{0.5f, 0.0f}, {0.5f, 0.0f}, {0.5f, 0.0f}, {0.0f, 10.0f}, {110.0f, 32.0f}});
    // Centred on a point near the corner, so the tick overhangs the card by 9 units at the right
    // and 11 at the top, whereas the padlock below stays inside.
    eng::Image* tick = menuart::Picture(
        scene, "Tick", rt, {{1.0f, 1.0f}, {1.0f, 1.0f}, {0.5f, 0.5f}, {-8.0f, -6.0f}, {34.0f, 34.0f}},
        art.tick);
    button->pTick = &tick->GetGameObject();
    // In the top corner, where a finished lesson's tick goes: clear of the number and the name.
    eng::Image* lock = menuart::Picture(
        scene, "Lock", rt, {{1.0f, 1.0f}, {1.0f, 1.0f}, {1.0f, 1.0f}, {-4.0f, -6.0f}, {36.0f, 36.0f}},
        art.padlock);
    button->pLock = &lock->GetGameObject();
    return button;
}

// The link from a button to the next: a rope that turns green behind a completed lesson. Placed by
// the chain's fit.
KiteSchoolElement* Link(eng::Scene& scene, eng::RectTransform* row) {
    eng::Image* rope = uibuild::Image(scene, "KiteSchoolLink", row,
                                      Centred(0.0f, 0.0f, cLinkWidth + 4.0f, 8.0f), uibuild::cDeepSea);
    auto* link = rope->GetGameObject().AddComponent<KiteSchoolElement>();
    // Covers the whole rope, so switching this child on is what turns the link green; the rope's
    // own colour is left alone.
    eng::Image* tick = uibuild::Image(scene, "Tick", eng::RectTransform::Of(rope->GetGameObject()),
                                      uibuild::Fill(), {0.2f, 0.75f, 0.3f, 1.0f});
    link->pTick = &tick->GetGameObject();
    return link;
}

QVACanvasGroup* FadeGroupOn(eng::RectTransform* rt) {
    rt->GetGameObject().AddComponent<eng::CanvasGroup>();
    auto* group = rt->GetGameObject().AddComponent<QVACanvasGroup>();
    group->pFadeTime = cWindowFadeSeconds;
    return group;
}

// Builds the window and leaves it hidden. It is a child of the page and not of the content, so
// fading the lessons does not fade it too.
FeatureUnlockPanel* UnlockWindow(eng::Scene& scene, eng::RectTransform* page, Panel_KiteSchool* panel) {
    eng::Image* back = uibuild::Image(scene, "FeatureUnlockWindow", page,
                                      Centred(0.0f, 0.0f, cUnlockWindowWidth, 340.0f), uibuild::cSand);
    eng::RectTransform* rt = eng::RectTransform::Of(back->GetGameObject());
    rt->GetGameObject().AddComponent<WidthFit>()->pWidth = cUnlockWindowWidth;
    rt->GetGameObject().AddComponent<eng::CanvasGroup>();
    auto* window = rt->GetGameObject().AddComponent<FeatureUnlockPanel>();
    window->pFadeTime = cWindowFadeSeconds;
    // The four messages share one rectangle and each starts inactive, so just one should be
    // switched on at a time or their texts would overlap. The lambda captures locals by reference
    // and must not outlive this function.
    auto message = [&](const char* name, const char* term) {
        eng::Label* text =
            uibuild::Text(scene, name, rt, Centred(0.0f, 50.0f, 700.0f, 160.0f), "", 32, uibuild::cDeepSea);
        TermLabel::Speak(text, term);
        text->SetWrap(true);
        text->GetGameObject().SetActive(false);
        return &text->GetGameObject();
    };
    window->pFreeride = message("UnlockFreeride", "TrainingCamp/UnlockedFreeride");
    window->pJumps = message("UnlockJumps", "TrainingCamp/UnlockedJumps");
    window->pGrabs_ChallengeMode = message("UnlockGrabsChallenges", "TrainingCamp/UnlockedGrabsChallenges");
    window->pToeside = message("UnlockToeside", "TrainingCamp/UnlockedToeside");
    eng::Button* next = uibuild::Button(
        scene, "UnlockContinueButton", rt,
        {{0.5f, 0.0f}, {0.5f, 0.0f}, {0.5f, 0.0f}, {0.0f, 30.0f}, {300.0f, 64.0f}}, "",
        [panel] { panel->UnlockButtonPressed(); }, uibuild::cSunset, uibuild::cWhite);
    TermLabel::Speak(next->GetGameObject().GetComponentInChildren<eng::Label>(true),
                     "TrainingCamp/UnlockContinue", "<b>", "</b>");

    // A burst of sparks from behind the window while it is up.
    eng::GameObject* sparks = scene.CreateObject("UnlockRewardParticles", &rt->GetTransform());
    auto* ps = sparks->AddComponent<eng::ParticleSystem>();
    // Nothing plays until the effect is started. Each one-second cycle then brings a burst of 40
    // and a steady 30, and as a spark lives 1.2 seconds the last ones of a cycle overlap the next
    // burst.
    ps->SetPlayOnAwake(false);
    ps->SetLooping(true);
    ps->SetDuration(1.0f);
    ps->SetStartLifetime(1.2f);
    ps->SetStartSpeed(3.0f);
    ps->SetStartSize(0.15f);
    ps->SetConeAngle(60.0f);
    ps->SetEmissionRate(30.0f);
    ps->AddBurst(0.0f, 40);
    ps->SetStartColor({1.0f, 0.78f, 0.1f, 1.0f});
    ps->SetGravity({0.0f, -4.0f, 0.0f});
    sparks->AddComponent<UnlockRewardPS>();
    // Comes last, when the messages, button and sparks are all in place, so the page first appears
    // without the window.
    window->HideImmediate();
    return window;
}
}  // namespace

Panel_KiteSchool* BuildKiteSchoolPage(eng::Scene& scene, eng::RectTransform* page, eng::Label* title,
                                      Panel_Loading* loading, std::function<void()> onBack) {
    auto* panel = page->GetGameObject().AddComponent<Panel_KiteSchool>();
    panel->pLoadingScreen = loading;
    auto art = std::make_shared<const Art>();
    // These copies keep the textures alive once `art` goes out of scope at the end of this
    // function; a texture added to Art and used by a sprite has to be listed here too.
    panel->pPictures = {art->tick, art->padlock, art->completed, art->notCompleted, art->notImplemented};

    eng::RectTransform* content = uibuild::Rect(scene, "KiteSchoolContent", page, uibuild::Fill());
    panel->pMainContent = FadeGroupOn(content);
    // Position and size are provisional, since Fit overwrites both. The anchors stay centred,
    // which the fit's offsets rely on.
    eng::RectTransform* row =
        uibuild::Rect(scene, "KiteSchoolChain", content, Centred(0.0f, 10.0f, cButtonWidth, cButtonHeight));
    auto* fit = row->GetGameObject().AddComponent<KiteSchoolChainFit>();
    // pGridGap is not set and keeps its default of 20, which applies to grids that are not
    // upright.
    fit->pCardSize = {cButtonWidth, cButtonHeight};
    fit->pGridCardWidth = cGridButtonWidth;
    fit->pUprightGridCardHeight = cUprightGridButtonHeight;
    fit->pUprightGridGap = cUprightGridGap;
    fit->pLinkLength = cLinkWidth;
    fit->pRowY = 10.0f;
    // `previous` is the tail of the chain. The first button becomes pFirstElement, and from then
    // on each new element is hung on the tail: button 0, link 0, button 1 and so on to button 8,
    // 17 elements in all. No link follows the last button, so its pNext stays unset and ends the
    // chain.
    KiteSchoolElement* previous = nullptr;
    for (int i = 0; i < cLessonCount; ++i) {
        KiteSchoolElement* button = LessonButton(scene, row, i, *art);
        fit->pCards.emplace_back(eng::RectTransform::Of(button->GetGameObject()));
        if (previous)
            previous->pNext = button;
        else
            panel->pFirstElement = button;
        previous = button;
        if (i + 1 < cLessonCount) {
            KiteSchoolElement* link = Link(scene, row);
            fit->pLinks.emplace_back(eng::RectTransform::Of(link->GetGameObject()));
            previous->pNext = link;
            previous = link;
        }
    }
    // Needs the cards and links to be in their lists already; a fit made while the card list was
    // empty would have placed nothing.
    fit->Fit();

    panel->pUnlockWindow = UnlockWindow(scene, page, panel);

    eng::RectTransform* barRect = uibuild::Rect(
        scene, "KiteSchoolBottomBar", page, {{0.0f, 0.0f}, {1.0f, 0.0f}, {0.5f, 0.0f}, {}, {0.0f, 120.0f}});
    auto* bar = barRect->GetGameObject().AddComponent<OutgameBottomBar>();
    bar->pTitle = title;
    // onBack is moved into the button, so it must not be used after this line.
    bar->pBackButton = uibuild::Button(scene, "KiteSchoolBackButton", barRect, BackPlace(cBackBottom), "",
                                       std::move(onBack));
    // Upright, lower: a goal's banner stands between it and the lessons.
    auto* backShape = bar->pBackButton->GetGameObject().AddComponent<ShapePlacement>();
    backShape->pShapeOf = page;
    backShape->pLandscape = BackPlace(cBackBottom);
    backShape->pUpright = BackPlace(cUprightBackBottom);
    TermLabel::Speak(bar->pBackButton->GetGameObject().GetComponentInChildren<eng::Label>(true),
                     "TrainingCamp/Back", "<b>", "</b>");
    panel->pBottomBar = bar;
    return panel;
}
