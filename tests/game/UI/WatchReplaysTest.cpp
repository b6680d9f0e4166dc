// The saved-rides page against a temporary data folder: where its items go, what they say, and the
// strip kept in step with the files while the page is shown.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/core/Culture.h"
#include "engine/io/DataFolder.h"
#include "engine/io/ScopedDataFolder.h"
#include "engine/loc/Localization.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "engine/ui/Label.h"
#include "engine/ui/RectTransform.h"
#include "game/Replay/ReplaySaveLoad.h"
#include "game/Types/GameParameters.h"
#include "game/UI/OutGame/Panel_WatchReplays.h"
#include "game/UI/OutGame/ReplayButton.h"
#include "game/UI/OutGame/ScrollView_WatchReplaysContent.h"

namespace {

// The lesson and the challenge are set whatever the mode is, so a test can tell from the label
// that the mode alone decides which of them is named.
std::shared_ptr<const GameParameters> Settings(GameMode mode) {
    auto s = std::make_shared<GameParameters>();
    s->SetGameMode(mode);
    s->SetTutorial(TutorialType::KiteControl);
    s->SetChallenge(ChallengeType::TokenCollector);
    return s;
}

// Builds a small page by hand: a strip inside it, a template that makes the items, and the object
// with the "no replays" message. The scene owns these objects; the raw pointers here merely refer
// to them.
class WatchReplays : public ::testing::Test {
protected:
    void SetUp() override {
        // The list is static and outlives a test, so it is emptied here as well as in TearDown.
        ReplaySaveLoad::savedReplays.clear();
        eng::RectTransform* pageRt = eng::CreateUIElement(scene, "Page");
        page = pageRt->GetGameObject().AddComponent<Panel_WatchReplays>();
        eng::RectTransform* strip = eng::CreateUIElement(scene, "Strip", pageRt);
        // Both anchors share the left edge, so the strip's width equals its size delta. It begins
        // at 50, a width that no test expects, which shows that the page sets it.
        strip->SetAnchors({0.0f, 0.0f}, {0.0f, 1.0f});
        strip->SetSizeDelta({50.0f, 0.0f});
        content = strip->GetGameObject().AddComponent<ScrollView_WatchReplaysContent>();
        // Called for an item with the strip as its parent. It returns the object carrying the
        // ReplayButton, with the four labels already attached for the button to write into.
        content->pItemTemplate = [](eng::Scene& s, eng::Transform* parent) {
            eng::RectTransform* rt = eng::CreateUIElement(s, "Item", parent);
            // Anchored to the strip's left edge, so an item's x is measured from there. With a
            // width of 300, the first sits at 16 + 150 = 166.
            rt->SetAnchors({0.0f, 0.5f}, {0.0f, 0.5f});
            rt->SetSizeDelta({300.0f, 200.0f});
            rt->SetLocalScale({2.0f, 2.0f, 2.0f});  // the strip sets unit scale
            auto* button = rt->GetGameObject().AddComponent<ReplayButton>();
            auto label = [&](const char* name) {
                return eng::CreateUIElement(s, name, rt)->GetGameObject().AddComponent<eng::Label>();
            };
            button->pDateText = label("Date");
            button->pTimeText = label("Time");
            button->pGameModeText = label("Mode");
            button->pConditionsText = label("Conditions");
            return &rt->GetGameObject();
        };
        page->pContent = content;
        none = &eng::CreateUIElement(scene, "None", pageRt)->GetGameObject();
        page->pNoReplaysObj = none;
        // The page starts inactive, so ShowPanel has to be what makes it active.
        pageRt->GetGameObject().SetActive(false);
    }
    void TearDown() override {
        ReplaySaveLoad::savedReplays.clear();
        // The event is static too; a handler left under this key would still be called after the
        // fixture is gone.
        ReplayButton::DeleteReplayRequested.RemoveAll(this);
    }

    // A saved ride whose file exists.
    void AddSaved(const std::string& path, GameMode mode = GameMode::Freeride) {
        // The bytes are no real recording; these tests need a file to be present at the path, not
        // to be played. A failed ASSERT leaves this helper but not the calling test, which then
        // runs on without the entry.
        ASSERT_TRUE(eng::DataFolder::WriteAtomic(path, std::vector<std::uint8_t>{1, 2, 3}));
        // Nine March at 14:05 tells the date and time forms apart: day and month differ, and the
        // hour lies past noon.
        ReplaySaveLoad::savedReplays.emplace_back(
            eng::DateTime(2024, 3, 9, 14, 5, 0, eng::DateTimeKind::Local), Settings(mode), path);
    }
    std::vector<float> ItemXs() const {
        std::vector<float> xs;
        for (const auto& item : content->Items())
            xs.push_back(eng::RectTransform::Of(*item.Get())->AnchoredPosition().x);
        return xs;
    }
    float StripWidth() const { return eng::RectTransform::Of(content->GetGameObject())->Width(); }
    // Uses at(), so a missing item throws instead of reading past the end of the list.
    ReplayButton* Item(size_t i) const { return content->Items().at(i).Get()->GetComponent<ReplayButton>(); }
    // One frame, then the removal of objects destroyed in it, so that items taken off the strip
    // are gone before the next step.
    void Frame() {
        scene.RunFrame();
        scene.FlushDestroyed(0.0f);
    }

    // Declared before the scene and therefore destroyed after it, so the temporary folder is still
    // there while the scene's objects go.
    eng::ScopedDataFolder folder;
    eng::Scene scene;
    Panel_WatchReplays* page = nullptr;
    ScrollView_WatchReplaysContent* content = nullptr;
    eng::GameObject* none = nullptr;
};

TEST_F(WatchReplays, ItemsSitSideBySideAndTheStripHoldsThemWithItsMargins) {
    // x_i = 300 i + 16 + 150 + 4 i; the strip ends a margin and half an item past the last.
    const struct {
        // For three items the last is at 300 * 2 + 16 + 150 + 4 * 2 = 774, and the strip ends at
        // 774 + 150 + 16 = 940. With none, a single margin of 16 remains and the message shows.
        int count;
        std::vector<float> xs;
        float width;
        bool messageShown;
    } cases[] = {
        {0, {}, 16.0f, true},
        {1, {166.0f}, 332.0f, false},
        {3, {166.0f, 470.0f, 774.0f}, 940.0f, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.count);
        // Each row starts from an empty list; the files of earlier rows stay in the folder and are
        // simply written again under the same names.
        ReplaySaveLoad::savedReplays.clear();
        for (int i = 0; i < c.count; ++i) AddSaved("/" + std::to_string(i + 1) + ".rep");
        page->ShowPanel();
        EXPECT_TRUE(page->GetGameObject().IsActiveInHierarchy());
        EXPECT_EQ(ItemXs(), c.xs);
        EXPECT_FLOAT_EQ(StripWidth(), c.width);
        EXPECT_EQ(none->IsActiveInHierarchy(), c.messageShown);
        // The template made them at scale 2, so unit scale here proves that the strip reset it.
        for (const auto& item : content->Items())
            EXPECT_EQ(item.Get()->GetTransform().LocalScale(), eng::Vector3::One());
        // Hiding lets go of the items at once, and the frame after it clears their objects so the
        // next row lays out its own.
        page->HidePanel();
        EXPECT_EQ(content->replaysInView(), 0);
        Frame();
    }
}

TEST_F(WatchReplays, AnItemShowsTheDateTimeModeAndConditionsOfItsHeader) {
    const struct {
        GameMode mode;
        std::string label;
    } cases[] = {
        {GameMode::Tutorial, "KITE CONTROL"},
        {GameMode::Freeride, "FREERIDE"},
        {GameMode::ChallengeMode, "TOKEN COLLECTOR"},
        {GameMode::WatchSavedReplay, "???"},
        {GameMode::None, "???"},
    };
    // The mode's number goes into the path, so each ride has a file of its own.
    for (const auto& c : cases) AddSaved("/" + std::to_string(static_cast<int>(c.mode)) + "0.rep", c.mode);
    page->ShowPanel();
    // The saved rides leave weather and wind at their defaults, so a default object gives the same
    // conditions text.
    const GameParameters conditions;
    const std::string expectedConditions =
        GameParameters::WeatherTimeDisplayText(conditions.WeatherTime()) + ",\n" +
        GameParameters::WindDirectionDisplayText(conditions.WindDirection()) + ", " +
        GameParameters::WindSpeedDisplayText(conditions.WindSpeed());
    for (size_t i = 0; i < std::size(cases); ++i) {
        SCOPED_TRACE(cases[i].label);
        ReplayButton* item = Item(i);
        EXPECT_EQ(item->pGameModeText->Text(), cases[i].label);
        EXPECT_EQ(item->pConditionsText->Text(), expectedConditions);
        // Items keep the order of the saved list, so item i carries header i.
        EXPECT_EQ(item->Header().DataPath(), ReplaySaveLoad::savedReplays[i].DataPath());
    }
    // Short date and time in the current culture.
    eng::Culture::SetCurrent(eng::Culture::Invariant());
    // The texts are written again after the culture changes, since they were first filled in when
    // the page was shown.
    Item(0)->SetButtonText(ReplaySaveLoad::savedReplays[0]);
    EXPECT_EQ(Item(0)->pDateText->Text(), "03/09/2024");
    EXPECT_EQ(Item(0)->pTimeText->Text(), "14:05");
    // The current culture is shared by the whole process; left set, it would alter the dates in
    // later tests.
    eng::Culture::ResetCurrent();
}

// A device that gives no culture of its own (the invariant one, English forms) leaves a saved ride's
// date and time in the forms of the language on the screen; a device's own culture still wins.
TEST_F(WatchReplays, DateAndTimeFollowTheScreensLanguageWhereTheDeviceGivesNoCulture) {
    AddSaved("/1.rep");
    page->ShowPanel();
    // The terms are empty because the date forms depend on the chosen language, not on any
    // translated text.
    ASSERT_TRUE(eng::Localization::LoadFromText(
        R"({"languages": [{"name": "English", "enabled": true}, {"name": "French", "enabled": true},)"
        R"( {"name": "German", "enabled": true}, {"name": "Swedish", "enabled": true}], "terms": {}})"));
    // The first four rows have the invariant culture, so the language decides: month first in
    // English, day first in French and German, year first in Swedish. In the last row the device
    // is French and the screen German, and the slashes show that the device wins.
    const struct {
        eng::CultureId device;
        const char* language;
        const char* date;
        const char* time;
    } cases[] = {
        {eng::CultureId::Invariant, "French", "09/03/2024", "14:05"},
        {eng::CultureId::Invariant, "German", "09.03.2024", "14:05"},
        {eng::CultureId::Invariant, "Swedish", "2024-03-09", "14:05"},
        {eng::CultureId::Invariant, "English", "03/09/2024", "14:05"},
        {eng::CultureId::French, "German", "09/03/2024", "14:05"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.language);
        eng::Culture::SetCurrent(eng::Culture::Get(c.device));
        ASSERT_TRUE(eng::Localization::SetCurrentLanguage(c.language));
        Item(0)->SetButtonText(ReplaySaveLoad::savedReplays[0]);
        EXPECT_EQ(Item(0)->pDateText->Text(), c.date);
        EXPECT_EQ(Item(0)->pTimeText->Text(), c.time);
    }
    eng::Culture::ResetCurrent();
    // Drops the small language table loaded above, so that it does not reach later tests.
    eng::Localization::Reset();
}

TEST_F(WatchReplays, AVanishedFileDropsItsItemOnTheNextFrame) {
    AddSaved("/1.rep");
    AddSaved("/2.rep");
    page->ShowPanel();
    // A frame with both files in place first, to show that the check does not drop items whose
    // files exist.
    Frame();
    ASSERT_EQ(content->replaysInView(), 2);
    // The file is removed directly in the folder, without telling the page, which has to notice it
    // in its own frame.
    eng::DataFolder::Delete("/1.rep");
    Frame();
    ASSERT_EQ(content->replaysInView(), 1);
    EXPECT_EQ(Item(0)->Header().DataPath(), "/2.rep");
    // The second ride moves up from 470 to the first place at 166, so the strip is laid out again
    // and not left with a gap.
    EXPECT_EQ(ItemXs(), std::vector<float>{166.0f});
    // Hidden, the page checks nothing.
    page->HidePanel();
    eng::DataFolder::Delete("/2.rep");
    Frame();
    // One header left of two: the first went with its file while the page was shown, and the
    // second stays although its file is gone, because the page is hidden.
    EXPECT_EQ(ReplaySaveLoad::savedReplays.size(), 1u);
}

TEST_F(WatchReplays, DeletingRedrawsFromTheShortenedListUntilTheMessageShows) {
    // Pressing delete only raises this request; the handler does the deleting, so without it the
    // ride would stay. The fixture is the key under which TearDown removes it.
    ReplayButton::DeleteReplayRequested.Add(
        this, [](const ReplayDataHeader& h) { ReplaySaveLoad::DeleteSavedReplay(h); });
    AddSaved("/1.rep");
    AddSaved("/2.rep");
    page->ShowPanel();
    Item(0)->OnDeleteReplayButtonPressed();
    // Checked without a frame in between, so the strip must be redrawn within the press itself.
    ASSERT_EQ(content->replaysInView(), 1);
    EXPECT_EQ(Item(0)->Header().DataPath(), "/2.rep");
    EXPECT_FALSE(eng::DataFolder::Exists("/1.rep"));
    EXPECT_FALSE(none->IsActiveInHierarchy());
    // Clears away the objects of the first drawing before the item that now stands first is
    // pressed.
    Frame();
    Item(0)->OnDeleteReplayButtonPressed();
    EXPECT_EQ(content->replaysInView(), 0);
    EXPECT_TRUE(none->IsActiveInHierarchy());
    // The same width as a page opened with no rides: one margin and nothing else.
    EXPECT_FLOAT_EQ(StripWidth(), 16.0f);
}

}  // namespace
