/*
 * Draws the two star pictures pixel by pixel, lays out a row of three images and switches each
 * between medal and empty place. BuildMedals leaves all three places empty; ShowStars then picks
 * the sprites by count and switches the object on, while HideStars switches the whole object off.
 * Both pictures are white with their shape in the alpha, so the gold comes from the images' tint.
 * Displays given the same StarPictures share its textures.
 */
#include "game/UI/General/ChallengeMedals.h"

#include <algorithm>
#include <array>
#include <cmath>

#include "engine/core/Assert.h"
#include "engine/math/Vector2.h"
#include "engine/render/Texture.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "game/QVA/UIBuild.h"

void ChallengeMedals::ShowStars(int numStars) {
    GetGameObject().SetActive(true);
    const std::array<eng::Image*, 3> stars = {pStar1.Get(), pStar2.Get(), pStar3.Get()};
    // A count of 2 makes stars 1 and 2 medals and star 3 an empty place; a star without an image
    // is passed over.
    for (int i = 0; i < 3; ++i)
        if (eng::Image* star = stars[static_cast<size_t>(i)])
            star->SetSprite(numStars >= i + 1 ? pMedalSprite : pEmptySprite);
}

void ChallengeMedals::HideStars() {
    GetGameObject().SetActive(false);
}

eng::Vector3 ChallengeMedals::StarPosition(int starIdx) const {
    const std::array<const eng::Image*, 3> stars = {pStar1.Get(), pStar2.Get(), pStar3.Get()};
    // The range is tested before the array is read, so a bad index never reaches it; a failed
    // check returns the zero vector.
    if (!KS_VERIFY(starIdx >= 0 && starIdx <= 2 && stars[static_cast<size_t>(starIdx)],
                   "a star index is 0, 1 or 2 of a display with three stars"))
        return eng::Vector3::Zero();
    return stars[static_cast<size_t>(starIdx)]->GetGameObject().GetTransform().Position();
}

namespace {
constexpr int cStarPixels = 64;     // texture side of the medal pictures
constexpr float cStarSize = 48.0f;  // canvas units of one star
constexpr float cStarGap = 6.0f;    // canvas units between two stars

// Share of a pixel inside a five-pointed star centred in the texture, softened over one pixel.
float StarCoverage(float x, float y) {
    const float c = 0.5f * static_cast<float>(cStarPixels);
    const float dx = x - c, dy = y - c;
    const float r = std::sqrt(dx * dx + dy * dy);
    const float outer = 0.47f * static_cast<float>(cStarPixels), inner = 0.4f * outer;
    constexpr float cPi = 3.14159265f;
    // The angle from straight up, folded into one of the ten half-arms.
    const float arm = 2.0f * cPi / 5.0f;
    // atan2 can be negative and fmod keeps the sign, so a full turn is added first to land in 0 to
    // 72 degrees.
    float a = std::fmod(std::atan2(dx, dy) + 2.0f * cPi, arm);
    a = std::fabs(a - 0.5f * arm) / (0.5f * arm);  // 0 mid-way between two tips, 1 at a tip
    // The edge's radius runs from 12.03 pixels at a notch to 30.08 at a tip: 30 pixels straight up
    // from the centre, the coverage is 30.08 - 30 + 0.5 = 0.58.
    const float edge = inner + (outer - inner) * a;
    return std::clamp(edge - r + 0.5f, 0.0f, 1.0f);
}

// A star picture: filled for a medal, a ring-shaped outline for an empty place.
std::shared_ptr<eng::Texture> StarPicture(bool filled) {
    auto texture = std::make_shared<eng::Texture>(cStarPixels, cStarPixels);
    for (int y = 0; y < cStarPixels; ++y)
        for (int x = 0; x < cStarPixels; ++x) {
            const float px = static_cast<float>(x) + 0.5f, py = static_cast<float>(y) + 0.5f;
            float a = StarCoverage(px, py);
            if (!filled) {
                // The outline: the star less a smaller star inside it.
                const float c = 0.5f * static_cast<float>(cStarPixels);
                const float shrink = 1.25f;
                // Sampling 1.25 times further out gives a star 0.8 times the size, so the outline
                // is about 6 pixels thick at the tips and 2.4 at the notches.
                a = std::min(a, 1.0f - StarCoverage(c + (px - c) * shrink, c + (py - c) * shrink));
            }
            texture->SetPixel(x, y, {1.0f, 1.0f, 1.0f, a});
        }
    texture->Apply();
    return texture;
}
}  // namespace

StarPictures::StarPictures() : medal(StarPicture(true)), empty(StarPicture(false)) {}

ChallengeMedals* BuildMedals(eng::Scene& scene, const std::string& name, eng::RectTransform* parent,
                             const uibuild::Placement& placement, const StarPictures& pictures) {
    eng::RectTransform* rt = uibuild::Rect(scene, name, parent, placement);
    auto* medals = rt->GetGameObject().AddComponent<ChallengeMedals>();
    // The sprites are made from raw pointers, so the display holds a share of both textures
    // itself.
    medals->pPictures = {pictures.medal, pictures.empty};
    medals->pMedalSprite = eng::Sprite(pictures.medal.get());
    medals->pEmptySprite = eng::Sprite(pictures.empty.get());
    const std::array<eng::Ref<eng::Image>*, 3> stars = {&medals->pStar1, &medals->pStar2, &medals->pStar3};
    const eng::Vector2 middle{0.5f, 0.5f};
    for (int i = 0; i < 3; ++i) {
        // The centres stand 54 units apart, at -54, 0 and 54.
        const uibuild::Placement at{middle,
                                    middle,
                                    middle,
                                    {(static_cast<float>(i) - 1.0f) * (cStarSize + cStarGap), 0.0f},
                                    {cStarSize, cStarSize}};
        eng::Image* star = uibuild::Image(scene, name + " Star" + std::to_string(i + 1), rt, at, cMedalGold);
        star->SetRaycastTarget(false);
        star->SetSprite(medals->pEmptySprite);
        *stars[static_cast<size_t>(i)] = star;
    }
    return medals;
}

ChallengeMedals* BuildMedals(eng::Scene& scene, const std::string& name, eng::RectTransform* parent,
                             const uibuild::Placement& placement) {
    // The temporary StarPictures ends with this statement; its textures live on through pPictures.
    return BuildMedals(scene, name, parent, placement, StarPictures{});
}
