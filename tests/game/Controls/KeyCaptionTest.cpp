// The key captions beside texts that name tilting or the bar: what they name for each device and
// choice of controls, that every such text has one, and that each fits the screen in every language
// at every shape.
#include <gtest/gtest.h>

#include <cctype>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "engine/input/Input.h"
#include "engine/input/ScriptedInput.h"
#include "engine/loc/Localization.h"
#include "engine/resources/Json.h"
#include "engine/resources/Resources.h"
#include "engine/scene/GameObject.h"
#include "engine/text/Font.h"
#include "engine/text/Utf8.h"
#include "engine/ui/Label.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UISystem.h"
#include "game/Controls/KeyCaption.h"
#include "game/Core/CoreTestSupport.h"
#include "game/QVA/UIBuild.h"
#include "game/Shared/ControlParameters.h"

namespace {

using eng::TiltSource;
using Option = CustomUserSetting_Options;

// The caption in one line: each part's lead, caps and words, the parts apart by " | ".
std::string Said(const std::vector<key_caption::Part>& parts) {
    std::string out;
    for (const key_caption::Part& p : parts) {
        if (!out.empty()) out += " | ";
        if (!p.lead.empty()) out += p.lead + " ";
        for (const std::string& k : p.keys) out += k;
        out += (p.keys.empty() ? "" : " ") + p.term;
    }
    return out;
}

TEST(KeyCaptionParts, NameWhatWorksOnTheDeviceWithTheChosenControls) {
    const Option tiltKite = Option::KiteControl_Accelerometer, barKite = Option::KiteControl_ThumbBar;
    const Option tiltBoard = Option::BoardControl_Accelerometer, slider = Option::BoardControl_EdgingSlider;
    const Option buttons = Option::BoardControl_EdgingButtons;
    const struct {
        KeyAction action;
        TiltSource source;
        Option kite, board;
        const char* said;
    } cases[] = {
        // A phone's accelerometer: nothing stands in, nothing is named.
        {KeyAction::Steer, TiltSource::Accelerometer, tiltKite, slider, ""},
        {KeyAction::Settings, TiltSource::Accelerometer, barKite, tiltBoard, ""},
        // Steering by tilt is the left and right keys; on the bar, the mouse drags it.
        {KeyAction::Steer, TiltSource::Keys, tiltKite, slider, "←→/AD Keys/Steer"},
        {KeyAction::Steer, TiltSource::Keys, barKite, slider, "Keys/MouseDrag"},
        {KeyAction::LetGo, TiltSource::Keys, tiltKite, slider, "←→/AD Keys/LetGo"},
        {KeyAction::LetGo, TiltSource::Keys, barKite, tiltBoard, "Keys/MouseLetGo"},
        // A pad's stick, named once.
        {KeyAction::Steer, TiltSource::Pad, tiltKite, slider, "Keys/Stick ←→ Keys/Steer"},
        {KeyAction::Edge, TiltSource::Pad, barKite, tiltBoard, "Keys/Stick ↓ Keys/DigIn | ↑ Keys/EaseOff"},
        // Down digs the edge in, up eases off; the keys edge nothing unless the board is edged by tilt:
        // the mouse works the slider or the buttons.
        {KeyAction::Edge, TiltSource::Keys, barKite, tiltBoard, "↓/S Keys/DigIn | ↑/W Keys/EaseOff"},
        {KeyAction::DigIn, TiltSource::Keys, barKite, tiltBoard, "↓/S Keys/DigIn"},
        {KeyAction::EaseOff, TiltSource::Keys, barKite, slider, "Keys/MouseSlider"},
        {KeyAction::Edge, TiltSource::Keys, tiltKite, slider, "Keys/MouseSlider"},
        {KeyAction::DigIn, TiltSource::Pad, tiltKite, buttons, "Keys/MouseButtons"},
        // On to the toes is up, back on to the heels down, as the widgets' ends are coloured.
        {KeyAction::Toes, TiltSource::Keys, barKite, tiltBoard, "↑/W Keys/Toes"},
        {KeyAction::Heels, TiltSource::Pad, barKite, tiltBoard, "Keys/Stick ↓ Keys/Heels"},
        {KeyAction::Toes, TiltSource::Keys, tiltKite, slider, "Keys/MouseSlider"},
        {KeyAction::Heels, TiltSource::Keys, barKite, buttons, "Keys/MouseButtons"},
        // An offer of tilting, or the bar named, whatever is chosen.
        {KeyAction::SteerByTilt, TiltSource::Keys, barKite, slider, "←→/AD Keys/Steer"},
        {KeyAction::Bar, TiltSource::Keys, tiltKite, slider, "Keys/MouseDrag"},
        // A ride's first seconds: the kite's steering, and the board's edging when it is by tilt.
        {KeyAction::Ride, TiltSource::Keys, tiltKite, slider, "←→/AD Keys/Steer"},
        {KeyAction::Ride, TiltSource::Keys, barKite, tiltBoard, "Keys/MouseDrag | ↑↓/WS Keys/Edge"},
        // The trick fan's buttons are on the screen whatever the controls: the mouse on them.
        {KeyAction::Jump, TiltSource::Keys, tiltKite, slider, "Keys/MouseJump"},
        {KeyAction::Tricks, TiltSource::Pad, barKite, tiltBoard, "Keys/MouseCentre | Keys/MouseTrick"},
        {KeyAction::Grabs, TiltSource::Keys, barKite, buttons, "Keys/MouseCentreGrabs | Keys/MouseGrab"},
        {KeyAction::Jump, TiltSource::Accelerometer, tiltKite, slider, ""},
        // The calibration's marker moves only while tilt edges the board: with a widget it names
        // nothing.
        {KeyAction::Gauge, TiltSource::Keys, barKite, tiltBoard, "↑↓/WS Keys/Marker"},
        {KeyAction::Gauge, TiltSource::Pad, barKite, tiltBoard, "Keys/Stick ↑↓ Keys/Marker"},
        {KeyAction::Gauge, TiltSource::Keys, tiltKite, slider, ""},
        {KeyAction::Gauge, TiltSource::Keys, barKite, buttons, ""},
        // The control settings name what works with the controls chosen there, and follow a change.
        {KeyAction::Settings, TiltSource::Pad, tiltKite, slider,
         "Keys/Stick ←→ Keys/Steer | Keys/MouseSlider"},
        {KeyAction::Settings, TiltSource::Keys, barKite, tiltBoard, "Keys/MouseDrag | ↑↓/WS Keys/Edge"},
        {KeyAction::Settings, TiltSource::Keys, barKite, buttons, "Keys/MouseDrag | Keys/MouseButtons"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.said);
        EXPECT_EQ(Said(key_caption::PartsFor(c.action, c.source, c.kite, c.board)), c.said);
    }
}

// Every text of the table that names tilting, the device, the control bar or the fan's buttons
// carries a caption, but for the control settings' own labels (the page has one caption for all of
// them) and the pop bar.
TEST(KeyCaptionParts, EveryTextNamingTiltOrTheBarHasOne) {
    eng::Resources::SetContentRoot("");
    const auto table = eng::json::LoadJson("Localization/Terms");
    ASSERT_TRUE(table.has_value());
    auto names = [](std::string text) {
        for (char& c : text) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
        for (const char* word : {"tilt", "device", "the bar", "control bar", "edging control", "edge hard",
                                 "your edge", "ease off", "your toes", "your heels", "toe edge",
                                 "jump button", "trick button", "centre button", "grab button"})
            if (text.find(word) != std::string::npos) return true;
        return false;
    };
    const std::set<std::string> apart = {
        "Controls/Tilt",
        "Controls/KiteSensitivity",
        "Controls/BoardSensitivity",
        "Controls/HorizonTilt",
        "Controls/Calibration",
        "Preferences/BoardTilt",                // a read-out on the screen, no control
        "TrainingCamp/FirstJumps/AnotherLook",  // the pop bar
        "TrainingCamp/CarvingTurns/ToesideA",   // how toeside riding looks, nothing to do
        "TrainingCamp/CarvingTurns/YourTurn",   // the course, ridden toeside on the way back
        "TrainingCamp/UnlockedToeside",         // the unlock window's news
    };
    int named = 0;
    for (const auto& [key, texts] : (*table)["terms"].items()) {
        const std::string english = texts.value("English", "");
        if (!names(english) || apart.count(key) || key.rfind("Keys/", 0) == 0) continue;
        ++named;
        EXPECT_NE(key_caption::ActionForTerm(key), KeyAction::None) << key << ": " << english;
    }
    EXPECT_GE(named, 10);
    EXPECT_TRUE(key_caption::OffersTilt("Loading/t16"));
}

class KeyCaptionLayout : public coretest::CoreFixture {
protected:
    void SetUp() override {
        CoreFixture::SetUp();
        Profile();
        eng::Input::SetBackend(&device);
        ui = std::make_unique<eng::UISystem>(*mScene);
        canvas = uibuild::Canvas(*mScene, "Canvas", nullptr, 10);
        panel = uibuild::Rect(*mScene, "Panel", canvas,
                              {{0.5f, 1.0f}, {0.5f, 1.0f}, {0.5f, 1.0f}, {0.0f, -30.0f}, {640.0f, 200.0f}});
    }
    void TearDown() override {
        ui.reset();
        eng::Input::SetBackend(nullptr);
        CoreFixture::TearDown();
    }
    ControlParameters& Controls() { return Pallix::instance()->ControlSettings(); }
    void Layout(eng::Vector2 screen) {
        device.SetScreenSize(static_cast<int>(screen.x), static_cast<int>(screen.y));
        ui->SetScreenSize(screen);
        ui->UpdateLayout();
    }

    eng::ScriptedInput device;
    std::unique_ptr<eng::UISystem> ui;
    eng::RectTransform* canvas = nullptr;
    eng::RectTransform* panel = nullptr;
};

TEST_F(KeyCaptionLayout, ShowsOnlyWhereKeysStandInAndFollowsTheControlsChosen) {
    KeyCaption* caption = KeyCaption::Attach(*mScene, "Panel", panel, KeyAction::Steer);
    Controls().SetKiteControlSetting(Option::KiteControl_Accelerometer);
    Layout({1280.0f, 720.0f});
    caption->Refresh();
    EXPECT_FALSE(caption->HasContent()) << "a real accelerometer";
    EXPECT_EQ(eng::RectTransform::Of(caption->GetGameObject())->Width(), 0.0f);

    device.SetTiltSource(TiltSource::Keys);
    caption->Refresh();
    ASSERT_TRUE(caption->HasContent());
    EXPECT_NE(mScene->Find("Panel Keys Key A"), nullptr);
    // The player changes to the bar in the settings while the panel shows: the mouse, no keys.
    Controls().SetKiteControlSetting(Option::KiteControl_ThumbBar);
    caption->Refresh();
    mScene->FlushDestroyed(0.0f);
    EXPECT_EQ(mScene->Find("Panel Keys Key A"), nullptr);
    ASSERT_EQ(caption->Parts().size(), 1u);
    EXPECT_EQ(caption->Parts()[0].term, "Keys/MouseDrag");
}

// The longest captions, in every language, at shapes from 21:9 to 9:16: on the screen,
// outside their panel, no smaller than a readable size, every glyph in the font.
TEST_F(KeyCaptionLayout, FitsTheScreenInEveryLanguageAtEveryShape) {
    Controls().SetKiteControlSetting(Option::KiteControl_ThumbBar);
    Controls().SetBoardControlSetting_ThumbBar(Option::BoardControl_Accelerometer);
    const KeyAction actions[] = {KeyAction::Settings, KeyAction::Edge,   KeyAction::Ride,  KeyAction::LetGo,
                                 KeyAction::Gauge,    KeyAction::Tricks, KeyAction::Grabs, KeyAction::Jump};
    std::vector<KeyCaption*> captions;
    for (KeyAction a : actions) {
        captions.push_back(KeyCaption::Attach(*mScene, "Panel " + std::to_string(captions.size()), panel, a));
    }
    const eng::Vector2 screens[] = {
        {2520.0f, 1080.0f}, {1280.0f, 720.0f}, {1024.0f, 768.0f}, {768.0f, 1024.0f}, {540.0f, 960.0f}};
    const std::shared_ptr<eng::Font> font = eng::Font::Default();
    for (TiltSource source : {TiltSource::Keys, TiltSource::Pad}) {
        device.SetTiltSource(source);
        for (const std::string& language : eng::Localization::Languages()) {
            eng::Localization::SetCurrentLanguage(language);
            for (eng::Vector2 screen : screens) {
                SCOPED_TRACE(language + " " + std::to_string(static_cast<int>(screen.x)) + "x" +
                             std::to_string(static_cast<int>(screen.y)));
                Layout(screen);
                for (KeyCaption* caption : captions) caption->Refresh();
                mScene->FlushDestroyed(0.0f);
                ui->UpdateLayout();
                for (KeyCaption* caption : captions) {
                    ASSERT_TRUE(caption->HasContent());
                    const eng::RectTransform* rect = eng::RectTransform::Of(caption->GetGameObject());
                    const eng::Rect r = rect->ScreenRect();
                    EXPECT_GE(r.x, 0.0f);
                    EXPECT_LE(r.x + r.width, screen.x + 0.5f);
                    EXPECT_LE(r.y + r.height, panel->ScreenRect().y + 0.5f) << "over its panel";
                    // Words drawn at 15 canvas units or more.
                    EXPECT_GE(rect->LocalScale().x * KeyCaption::cFontSize, 15.0f);
                    for (eng::Label* label : caption->GetGameObject().GetComponentsInChildren<eng::Label>()) {
                        EXPECT_LE(label->PreferredSize().x,
                                  eng::RectTransform::Of(label->GetGameObject())->Width() + 0.5f)
                            << label->Text();
                        for (char32_t c : eng::DecodeUtf8(label->Text())) {
                            EXPECT_TRUE(font->HasGlyph(c)) << static_cast<unsigned>(c);
                        }
                    }
                }
            }
        }
    }
    eng::Localization::SetCurrentLanguage("English");
}

}  // namespace
