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
#include "game/UI/OutGame/Panel_ChallengeMode.h"
#include "game/UI/OutGame/ScrollView_ChallengeModeContent.h"

namespace {
constexpr float cCardWidth = 240.0f, cCardHeight = 320.0f;  // canvas units: five fit the reference width
constexpr int cIconSize = 64;                               // texels of the tick, padlock and stars
constexpr int cCardTexWidth = 60, cCardTexHeight = 80;      // texels of a background, stretched
constexpr float cPulseScale = 1.06f;                        // the next button swells a little, for good

// Antialiased coverage from a signed distance in texels (negative inside).
float Soft(float d) {
    return std::clamp(0.5f - d, 0.0f, 1.0f);
}

float Segment(float px, float py, float ax, float ay, float bx, float by) {
    const float dx = bx - ax, dy = by - ay;
    const float t = std::clamp(((px - ax) * dx + (py - ay) * dy) / (dx * dx + dy * dy), 0.0f, 1.0f);
    const float ex = px - ax - t * dx, ey = py - ay - t * dy;
    return std::sqrt(ex * ex + ey * ey);
}

enum class Icon { Tick, Padlock, Star };

float Coverage(Icon icon, float x, float y) {
    switch (icon) {
        case Icon::Tick:
            return Soft(std::min(Segment(x, y, 12.0f, 34.0f, 26.0f, 18.0f),
                                 Segment(x, y, 26.0f, 18.0f, 52.0f, 48.0f)) -
                        6.0f);
        case Icon::Padlock: {
            // A body with a keyhole under a shackle (an open ring above it).
            const float body = std::max(std::fabs(x - 32.0f) - 20.0f, std::fabs(y - 20.0f) - 15.0f);
            const float hole = std::hypot(x - 32.0f, y - 22.0f) - 4.0f;
            const float ring = y > 34.0f ? std::fabs(std::hypot(x - 32.0f, y - 38.0f) - 13.0f) - 4.0f
                                         : std::fabs(std::fabs(x - 32.0f) - 13.0f) - 4.0f;
            return std::max(Soft(std::max(body, -hole)), Soft(ring));
        }
        case Icon::Star: {
            // Five points: the distance to the star's outline in polar form.
            const float dx = x - 32.0f, dy = y - 30.0f;
            const float r = std::hypot(dx, dy);
            const float a = std::atan2(dx, dy);
            const float sector = 2.0f * 3.14159265f / 5.0f;
            const float f =
                std::fabs(std::fmod(a + 10.0f * sector, sector) - sector / 2.0f) / (sector / 2.0f);
            return Soft(r - (12.0f + 16.0f * f * f));
        }
    }
    return 0.0f;
}

std::shared_ptr<eng::Texture> IconArt(Icon icon, eng::Color color) {
    auto texture = std::make_shared<eng::Texture>(cIconSize, cIconSize);
    for (int y = 0; y < cIconSize; ++y)
        for (int x = 0; x < cIconSize; ++x) {
            const float a = Coverage(icon, static_cast<float>(x) + 0.5f, static_cast<float>(y) + 0.5f);
            texture->SetPixel(x, y, {color.r, color.g, color.b, color.a * a});
        }
    texture->Apply();
    return texture;
}

// A card with rounded corners, a rim and a top band in `band`.
std::shared_ptr<eng::Texture> CardArt(eng::Color body, eng::Color band) {
    auto texture = std::make_shared<eng::Texture>(cCardTexWidth, cCardTexHeight);
    const float w = static_cast<float>(cCardTexWidth), h = static_cast<float>(cCardTexHeight), radius = 6.0f;
    for (int y = 0; y < cCardTexHeight; ++y)
        for (int x = 0; x < cCardTexWidth; ++x) {
            const float px = static_cast<float>(x) + 0.5f, py = static_cast<float>(y) + 0.5f;
            const float ax = std::max(0.0f, std::fabs(px - w / 2.0f) - (w / 2.0f - radius));
            const float ay = std::max(0.0f, std::fabs(py - h / 2.0f) - (h / 2.0f - radius));
            const float inside = radius - std::hypot(ax, ay);
            const eng::Color c = inside < 1.5f ? uibuild::cDeepSea : (py > h - 14.0f ? band : body);
            texture->SetPixel(x, y, {c.r, c.g, c.b, std::clamp(inside + 0.5f, 0.0f, 1.0f)});
        }
    texture->Apply();
    return texture;
}

struct Art {
    std::shared_ptr<eng::Texture> tick = IconArt(Icon::Tick, uibuild::cWhite);  // over the green band
    std::shared_ptr<eng::Texture> padlock = IconArt(Icon::Padlock, uibuild::cDeepSea);
    std::shared_ptr<eng::Texture> starEmpty = IconArt(Icon::Star, {0.04f, 0.2f, 0.34f, 0.35f});
    std::shared_ptr<eng::Texture> starMedal = IconArt(Icon::Star, {1.0f, 0.78f, 0.1f, 1.0f});
    std::shared_ptr<eng::Texture> completed = CardArt(uibuild::cSand, {0.2f, 0.75f, 0.3f, 1.0f});
    std::shared_ptr<eng::Texture> notCompleted = CardArt(uibuild::cSand, uibuild::cSunset);
    std::shared_ptr<eng::Texture> notImplemented =
        CardArt({0.7f, 0.72f, 0.74f, 1.0f}, {0.45f, 0.47f, 0.5f, 1.0f});
};

uibuild::Placement Top(float y, float width, float height) {
    return {{0.5f, 1.0f}, {0.5f, 1.0f}, {0.5f, 1.0f}, {0.0f, y}, {width, height}};
}

eng::Image* Picture(eng::Scene& scene, const std::string& name, eng::RectTransform* parent,
                    const uibuild::Placement& p, const std::shared_ptr<eng::Texture>& texture) {
    eng::Image* image = uibuild::Image(scene, name, parent, p, uibuild::cWhite);
    image->SetTexture(texture.get());
    return image;
}

// A best label over its value, the block switched as one.
eng::Label* BestBlock(eng::Scene& scene, const std::string& name, eng::RectTransform* card,
                      eng::Ref<eng::GameObject>& block) {
    eng::RectTransform* rt = uibuild::Rect(scene, name, card, Top(-128.0f, cCardWidth - 20.0f, 64.0f));
    uibuild::Text(scene, name + " Title", rt, Top(0.0f, cCardWidth - 20.0f, 26.0f),
                  eng::Localization::Translate("ChallengeMode/Best"), 20, uibuild::cDeepSea);
    block = &rt->GetGameObject();
    return uibuild::Text(scene, name + " Value", rt, Top(-28.0f, cCardWidth - 20.0f, 34.0f), "", 28,
                         uibuild::cDeepSea);
}

eng::GameObject* ChallengeCard(eng::Scene& scene, eng::Transform* parent, const Art& art) {
    eng::RectTransform* rt = eng::CreateUIElement(scene, "ChallengeModeButton", parent);
    rt->SetAnchors({0.0f, 0.5f}, {0.0f, 0.5f});
    rt->SetSizeDelta({cCardWidth, cCardHeight});
    eng::GameObject& obj = rt->GetGameObject();
    obj.AddComponent<eng::Image>()->SetColor(uibuild::cWhite);
    obj.AddComponent<eng::CanvasGroup>();
    auto* pulse = obj.AddComponent<QVAObjectPulse>();
    pulse->pulseIndefinitely = true;
    pulse->maxPulseScale = cPulseScale;
    pulse->minPulseScale = 1.0f;
    pulse->pulseUpTime = 0.6f;
    pulse->pulseDnTime = 0.6f;
    auto* button = obj.AddComponent<ChallengeModeButton>();
    obj.AddComponent<eng::Button>()->AddClickHandler([button] { button->ChallengeModeButtonPressed(); });
    button->pImageCompleted = eng::Sprite(art.completed.get());
    button->pImageNotCompleted = eng::Sprite(art.notCompleted.get());
    button->pImageNotImplemented = eng::Sprite(art.notImplemented.get());

    button->pChallengeIdText = uibuild::Text(
        scene, "ChallengeIdText", rt, Top(-18.0f, cCardWidth - 20.0f, 48.0f), "", 44, uibuild::cDeepSea);
    button->pChallengeTypeText = uibuild::Text(
        scene, "ChallengeTypeText", rt, Top(-66.0f, cCardWidth - 16.0f, 52.0f), "", 22, uibuild::cDeepSea);
    button->pChallengeTypeText->SetWrap(true);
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
    for (int i = 0; i < 3; ++i) {
        eng::Image* star = Picture(scene, "Star" + std::to_string(i + 1), medals,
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

    button->pTick =
        Picture(scene, "Tick", rt, {{1.0f, 1.0f}, {1.0f, 1.0f}, {1.0f, 1.0f}, {-6.0f, -6.0f}, {56.0f, 56.0f}},
                art.tick);
    button->pLock =
        Picture(scene, "Lock", rt, {{0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0.0f, -40.0f}, {96.0f, 96.0f}},
                art.padlock);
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
    eng::RectTransform* row = uibuild::Rect(scene, "ChallengeModeRow", view, uibuild::Fill());
    scroll->SetContent(row);
    auto* content = row->GetGameObject().AddComponent<ScrollView_ChallengeModeContent>();
    // The art is drawn once and held by the builder for every button it makes.
    auto art = std::make_shared<const Art>();
    content->pChallengeContentItemPrefab = [art](eng::Scene& s, eng::Transform* parent) {
        return ChallengeCard(s, parent, *art);
    };
    panel->pContent = content;
    return panel;
}
