#include "game/UI/InGame/ReplayControlsTemplate.h"

#include <algorithm>
#include <cmath>
#include <memory>
#include <string>

#include "engine/render/Texture.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "engine/ui/PointerEventTrigger.h"
#include "engine/ui/RectTransform.h"
#include "game/QVA/UIBuild.h"
#include "game/Replay/Panel_Replay.h"
#include "game/Replay/PlayPauseReloadButton.h"
#include "game/Replay/ReplayTimeBar.h"
#include "game/UI/General/TermLabel.h"

namespace {
constexpr int cPictureSize = 64;  // px, square button pictures
// Canvas units: the bar (20 to 90), the remaining time in a column of its own beside the pointer
// (95 to 215, clear of the buttons wherever the pointer is) and the buttons (224 to 324).
constexpr float cPanelWidth = 340.0f;
constexpr float cPanelHeight = 460.0f;  // canvas units
constexpr float cBarHeight = 400.0f;    // canvas units, the time bar's travel plus margins
constexpr float cSlideSeconds = 0.35f;  // s for the panel to slide in or out
constexpr float cPictureEdge = 1.5f;    // px of soft edge on the drawn shapes
// Canvas units: why a save was refused, in a box over the panel's top. The canvas is 720 high in
// every shape, so the 240 units over the panel (on screen at 20 to 480) hold it; at 5 lines of 20
// units its longest translations need some 160.
constexpr float cRefusalHeight = 200.0f;
constexpr float cRefusalGap = 10.0f;  // canvas units between the box and the panel

enum class Shape { Play, Pause, Reload, Save, Eject };

// Coverage 0..1 of the shape at pixel centre (x, y) of a 64-pixel square, y up.
float Coverage(Shape shape, float x, float y) {
    const float c = cPictureSize / 2.0f;
    auto soft = [](float d) { return std::clamp(0.5f - d / cPictureEdge, 0.0f, 1.0f); };
    switch (shape) {
        case Shape::Play: {
            // A triangle pointing right: left edge at x 20, tip at x 48.
            const float half = (48.0f - x) * 16.0f / 28.0f;
            return std::min(soft(20.0f - x), soft(std::fabs(y - c) - half));
        }
        case Shape::Pause: {
            const float bar = std::min(std::fabs(x - 23.0f), std::fabs(x - 41.0f)) - 6.0f;
            return std::min(soft(bar), soft(std::fabs(y - c) - 18.0f));
        }
        case Shape::Reload: {
            // A ring with a gap at the upper right, where the arrow head sits.
            const float dx = x - c, dy = y - c;
            const float ring = std::fabs(std::sqrt(dx * dx + dy * dy) - 17.0f) - 4.0f;
            const bool gap = dx > 0.0f && dy > 0.0f && dy < dx;
            const float head = std::max({std::fabs(x - 44.0f) + std::fabs(y - 40.0f) - 9.0f, c - y + 4.0f});
            return std::max(gap ? 0.0f : soft(ring), soft(head));
        }
        case Shape::Save: {
            // An arrow pointing down into an open tray.
            const float ax = std::fabs(x - c);
            const float stem = std::max({ax - 5.0f, y - 52.0f, 30.0f - y});
            const float head = std::max(ax - (y - 18.0f), y - 34.0f);
            const float trayBottom = std::max(ax - 22.0f, std::fabs(y - 9.0f) - 3.0f);
            const float trayWalls = std::max(std::fabs(ax - 20.0f) - 3.0f, std::fabs(y - 15.0f) - 8.0f);
            return std::max({soft(stem), soft(head), soft(trayBottom), soft(trayWalls)});
        }
        case Shape::Eject: {
            // A triangle pointing up over a bar.
            const float triangle = std::max(std::fabs(x - c) - (50.0f - y) * 0.9f, 28.0f - y);
            const float bar = std::max(std::fabs(x - c) - 20.0f, std::fabs(y - 17.0f) - 4.0f);
            return std::max(soft(triangle), soft(bar));
        }
    }
    return 0.0f;
}

std::shared_ptr<eng::Texture> Picture(Shape shape) {
    auto texture = std::make_shared<eng::Texture>(cPictureSize, cPictureSize);
    for (int y = 0; y < cPictureSize; ++y)
        for (int x = 0; x < cPictureSize; ++x) {
            const float a = Coverage(shape, static_cast<float>(x) + 0.5f, static_cast<float>(y) + 0.5f);
            texture->SetPixel(x, y, {1.0f, 1.0f, 1.0f, a});
        }
    texture->Apply();
    return texture;
}

// A drawn picture, deep sea on the button's sand, kept alive with the play button's pictures.
void ButtonPicture(eng::Scene& scene, eng::Button& button, const std::string& name, Shape shape,
                   PlayPauseReloadButton& keeper) {
    keeper.pPictures.push_back(Picture(shape));
    eng::Image* face =
        uibuild::Image(scene, name, eng::RectTransform::Of(button.GetGameObject()),
                       {{0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {}, {64.0f, 64.0f}}, uibuild::cDeepSea);
    face->SetTexture(keeper.pPictures.back().get());
    face->SetRaycastTarget(false);
}

// A refused save's box: a title over the reason and what to do, hidden until a save is refused.
eng::GameObject* Refusal(eng::Scene& scene, eng::RectTransform* panel, const std::string& name,
                         const char* term) {
    eng::RectTransform* box = uibuild::Rect(
        scene, name, panel,
        {{0.0f, 1.0f}, {1.0f, 1.0f}, {0.5f, 0.0f}, {0.0f, cRefusalGap}, {0.0f, cRefusalHeight}});
    // Nearly opaque: the text stays readable over the brightest sky.
    box->GetGameObject().AddComponent<eng::Image>()->SetColor({0.04f, 0.2f, 0.34f, 0.92f});
    eng::Label* title =
        uibuild::Text(scene, name + " Title", box,
                      {{0.0f, 1.0f}, {1.0f, 1.0f}, {0.5f, 1.0f}, {0.0f, -12.0f}, {-24.0f, 30.0f}}, "", 24,
                      uibuild::cSunset);
    TermLabel::Speak(title, "Replays/NotSavedTitle", "<b>", "</b>");
    auto* fit = title->GetGameObject().GetComponent<TermLabel>();
    fit->pFitWidth = true;
    eng::Label* reason = uibuild::Text(
        scene, name + " Text", box,
        {{0.0f, 0.0f}, {1.0f, 1.0f}, {0.5f, 0.0f}, {0.0f, 12.0f}, {-24.0f, -60.0f}}, "", 20, uibuild::cWhite);
    reason->SetWrap(true);
    reason->SetMinFitSize(15.0f);
    TermLabel::Speak(reason, term);
    box->GetGameObject().SetActive(false);
    return &box->GetGameObject();
}

ReplayTimeBar* TimeBar(eng::Scene& scene, eng::RectTransform* panel, eng::RectTransform* canvas) {
    eng::RectTransform* rt =
        uibuild::Rect(scene, "ReplayTimeBar", panel,
                      {{0.0f, 0.5f}, {0.0f, 0.5f}, {0.0f, 0.5f}, {20.0f, 0.0f}, {70.0f, cBarHeight}});
    // The track: a slim line up the middle of the bar's touch area.
    uibuild::Image(scene, "ReplayTimeBar Track", rt,
                   {{0.5f, 0.0f}, {0.5f, 1.0f}, {0.5f, 0.5f}, {}, {8.0f, -2.0f * 10.0f}}, uibuild::cSand);
    auto* bar = rt->GetGameObject().AddComponent<ReplayTimeBar>();
    bar->pIngameCanvasScalar = canvas->GetGameObject().GetComponent<eng::CanvasScaler>();
    // The pointer is placed by its centre from the bar's bottom.
    eng::Image* pointer = uibuild::Image(
        scene, "TimeBarButton", rt, {{0.5f, 0.0f}, {0.5f, 0.0f}, {0.5f, 0.5f}, {0.0f, 10.0f}, {60.0f, 36.0f}},
        uibuild::cSunset);
    bar->pTimePointer = eng::RectTransform::Of(pointer->GetGameObject());
    bar->pTimeText = uibuild::Text(scene, "ReplayTime", eng::RectTransform::Of(pointer->GetGameObject()),
                                   {{1.0f, 0.5f}, {1.0f, 0.5f}, {0.0f, 0.5f}, {10.0f, 0.0f}, {120.0f, 36.0f}},
                                   "", 26, uibuild::cWhite, eng::TextAnchor::MiddleLeft);
    auto* trigger = rt->GetGameObject().AddComponent<eng::PointerEventTrigger>();
    trigger->onPointerDown = [bar](const eng::PointerEventData& e) { bar->OnDragStart(e); };
    trigger->onDrag = [bar](const eng::PointerEventData& e) { bar->OnDrag(e); };
    trigger->onPointerUp = [bar](const eng::PointerEventData& e) { bar->OnDragEnd(e); };
    return bar;
}
}  // namespace

Panel_Replay* BuildReplayControls(eng::Scene& scene, eng::RectTransform* canvas, const InGameBindings& b) {
    eng::RectTransform* rt =
        uibuild::Rect(scene, "ReplayControls", canvas,
                      {{1.0f, 0.0f}, {1.0f, 0.0f}, {1.0f, 0.0f}, {}, {cPanelWidth, cPanelHeight}});
    uibuild::Image(scene, "ReplayControls Back", rt, uibuild::Fill(), uibuild::cShade);
    auto* panel = rt->GetGameObject().AddComponent<Panel_Replay>();
    panel->pOnScreenPosition = {-20.0f, 20.0f, 0.0f};
    panel->pOffScreenPosition = {cPanelWidth + 40.0f, 20.0f, 0.0f};
    panel->pSlideTime = cSlideSeconds;
    rt->SetAnchoredPosition({panel->pOffScreenPosition.x, panel->pOffScreenPosition.y});

    panel->pTimeBar = TimeBar(scene, rt, canvas);

    const uibuild::Placement column{
        {1.0f, 0.5f}, {1.0f, 0.5f}, {1.0f, 0.5f}, {-16.0f, 0.0f}, {100.0f, 90.0f}};
    auto at = [&](float y) {
        uibuild::Placement p = column;
        p.position.y = y;
        return p;
    };
    eng::Button* play =
        uibuild::Button(scene, "PlayPauseButton", rt, at(140.0f), "", b.playPause, uibuild::cSunset);
    auto* picture = play->GetGameObject().AddComponent<PlayPauseReloadButton>();
    eng::Image* face =
        uibuild::Image(scene, "PlayPauseButton Picture", eng::RectTransform::Of(play->GetGameObject()),
                       {{0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {}, {64.0f, 64.0f}}, uibuild::cWhite);
    face->SetRaycastTarget(false);
    for (Shape s : {Shape::Play, Shape::Pause, Shape::Reload}) picture->pPictures.push_back(Picture(s));
    picture->pPlaySprite = eng::Sprite(picture->pPictures[0].get());
    picture->pPauseSprite = eng::Sprite(picture->pPictures[1].get());
    picture->pReloadSprite = eng::Sprite(picture->pPictures[2].get());
    picture->pButtonSprite = face;
    face->SetSprite(picture->pPlaySprite);
    panel->pPlayPauseReloadButton = picture;

    eng::Button* save = uibuild::Button(scene, "SaveButton", rt, at(30.0f), "",
                                        [panel] { panel->SaveReplayButtonPressed(); });
    ButtonPicture(scene, *save, "SaveButton Picture", Shape::Save, *picture);
    panel->pSaveReplayButton = &save->GetGameObject();
    eng::Label* saving = uibuild::Text(scene, "SavingReplayMessage", rt, at(30.0f), "", 24, uibuild::cWhite);
    TermLabel::Speak(saving, "Replays/Saving");
    panel->pSavingReplayMessage = &saving->GetGameObject();
    panel->pSavingReplayMessage->SetActive(false);
    panel->pListFullMessage = Refusal(scene, rt, "SaveRefusedListFull", "Replays/NotSavedListFull");
    panel->pWriteFailedMessage = Refusal(scene, rt, "SaveRefusedNoSpace", "Replays/NotSavedNoSpace");
    eng::Button* eject = uibuild::Button(scene, "EjectButton", rt, at(-80.0f), "", b.eject);
    ButtonPicture(scene, *eject, "EjectButton Picture", Shape::Eject, *picture);

    rt->GetGameObject().SetActive(false);
    return panel;
}
