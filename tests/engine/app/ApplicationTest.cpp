/*
 * Tests how locale texts become language names, which settings and hooks Application keeps, and
 * how focus changes and quit requests reach a running Engine. Application is used through static
 * calls, so its state outlasts a test: the fixture resets it on both sides, and LocaleEnv does the
 * like for the locale variables of the process. In the engine tests a component in the scene of a
 * booted engine records or triggers events while frames run.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <optional>
#include <string>
#include <vector>

#include "engine/app/Application.h"
#include "engine/core/Log.h"
#include "engine/engine/Engine.h"
#include "engine/loop/Loop.h"
#include "engine/scene/Scene.h"
#include "support/TempTree.h"

using namespace eng;

namespace {

TEST(ApplicationLanguage, LocaleTextsGiveEnglishNames) {
    struct Case {
        const char* locale;
        const char* language;
    };
    // The language is the part before the first separator, in upper or lower case, and it must be
    // a known code of two letters: FR_fr is French, while fra_FR and f1_FR are Unknown. The
    // territory plays no part, so nl_BE gives Dutch.
    const Case cases[] = {
        {"en_GB.UTF-8", "English"}, {"fr_FR.UTF-8", "French"},
        {"es_ES", "Spanish"},       {"it_IT.utf8", "Italian"},
        {"de", "German"},           {"nl_BE@euro", "Dutch"},
        {"sv_SE", "Swedish"},       {"pt-BR", "Portuguese"},
        {"pl_PL.UTF-8", "Polish"},  {"FR_fr", "French"},
        {"nb_NO", "Norwegian"},     {"ja_JP.eucJP", "Japanese"},
        {"C", "Unknown"},           {"C.UTF-8", "Unknown"},
        {"POSIX", "Unknown"},       {"", "Unknown"},
        {"xx_YY", "Unknown"},       {"fra_FR", "Unknown"},
        {"f1_FR", "Unknown"},
    };
    for (const Case& c : cases) EXPECT_EQ(Application::LanguageFromLocale(c.locale), c.language) << c.locale;
}

// Sets the locale variables for one test and puts the old values back.
class LocaleEnv {
public:
    LocaleEnv() {
        for (const char* v : cVars) {
            const char* old = std::getenv(v);
            // Copied at once, because a later setenv may invalidate the pointer from getenv. An
            // empty optional means the variable was not set, which differs from set to an empty
            // text.
            mSaved.push_back(old ? std::optional<std::string>(old) : std::nullopt);
        }
    }
    // Entries of mSaved match cVars by index. A variable that was not set before is removed again
    // instead of being left empty.
    ~LocaleEnv() {
        for (size_t i = 0; i < std::size(cVars); ++i) {
            if (mSaved[i]) {
                setenv(cVars[i], mSaved[i]->c_str(), 1);
            } else {
                unsetenv(cVars[i]);
            }
        }
    }
    // A null pointer unsets the variable and "" sets it to an empty text. The arguments must stay
    // in the order of cVars.
    void Set(const char* lcAll, const char* lcMessages, const char* lang) {
        const char* values[] = {lcAll, lcMessages, lang};
        for (size_t i = 0; i < std::size(cVars); ++i) {
            if (values[i]) {
                setenv(cVars[i], values[i], 1);
            } else {
                unsetenv(cVars[i]);
            }
        }
    }

private:
    static constexpr const char* cVars[] = {"LC_ALL", "LC_MESSAGES", "LANG"};
    std::vector<std::optional<std::string>> mSaved;
};

TEST(ApplicationLanguage, FirstLocaleVariableSetWins) {
    struct Case {
        const char* lcAll;
        const char* lcMessages;
        const char* lang;
        const char* language;
    };
    // An empty variable is passed over like one that is not set, so the second case falls through
    // to fr_FR. A C locale is a real value: it wins, and gives Unknown even with French behind it.
    const Case cases[] = {
        {"de_DE.UTF-8", "fr_FR", "es_ES", "German"}, {"", "fr_FR", "es_ES", "French"},
        {nullptr, nullptr, "sv_SE", "Swedish"},      {nullptr, nullptr, nullptr, "Unknown"},
        {"C", "fr_FR", nullptr, "Unknown"},  // LC_ALL set to C overrides everything
    };
    // One instance serves all cases, since Set writes all three variables each time and nothing is
    // left over from the case before.
    LocaleEnv env;
    for (const Case& c : cases) {
        env.Set(c.lcAll, c.lcMessages, c.lang);
        EXPECT_EQ(Application::SystemLanguage(), c.language)
            << (c.lcAll ? c.lcAll : "-") << " " << (c.lcMessages ? c.lcMessages : "-") << " "
            << (c.lang ? c.lang : "-");
    }
}

class ApplicationTest : public ::testing::Test {
protected:
    void SetUp() override { Application::Reset(); }
    void TearDown() override { Application::Reset(); }
    // An engine whose data folder is a temporary one: it takes its folder, never the working one.
    EngineOptions InTemporaryFolder() const {
        EngineOptions options;
        options.dataDir = mData.Path();
        return options;
    }
    // The engines are locals of the test bodies, so they are destroyed before this folder is.
    test::TempTree mData;
};

TEST_F(ApplicationTest, SettingsAreStoredAndResetPutsThemBack) {
    EXPECT_EQ(Application::Platform(), "Linux");
    EXPECT_EQ(Application::SleepTimeout(), Application::cSystemSetting);
    Application::SetSleepTimeout(Application::cNeverSleep);
    EXPECT_EQ(Application::SleepTimeout(), Application::cNeverSleep);

    Application::SetTargetFrameRate(30);
    // Read from Loop to show that Application passes the rate on. The 0 below is refused with a
    // warning and leaves the 30 in place.
    EXPECT_EQ(Loop::TargetFrameRate(), 30);
    LogCapture log;
    Application::SetTargetFrameRate(0);
    EXPECT_TRUE(log.Contains("Target frame rate must be positive", LogLevel::Warning));
    EXPECT_EQ(Application::TargetFrameRate(), 30);

    Application::Quit();
    EXPECT_TRUE(Application::IsQuitRequested());
    Application::Reset();
    EXPECT_FALSE(Application::IsQuitRequested());
    EXPECT_EQ(Application::TargetFrameRate(), 60);
    EXPECT_EQ(Application::SleepTimeout(), Application::cSystemSetting);
}

TEST_F(ApplicationTest, ReleaseAndReclaimRunTheirHooksAndAreCounted) {
    std::vector<std::string> calls;
    // Both hooks capture calls by reference, so they must not run once it is out of scope.
    const int release = Application::AddReleaseUnreferencedHook([&] { calls.push_back("release"); });
    const int reclaim = Application::AddReclaimMemoryHook([&] { calls.push_back("reclaim"); });
    Application::ReleaseUnreferencedResources();
    Application::ReclaimMemory();
    Application::ReclaimMemory();
    EXPECT_EQ(calls, (std::vector<std::string>{"release", "reclaim", "reclaim"}));
    EXPECT_EQ(Application::ReleaseUnreferencedCount(), 1);
    EXPECT_EQ(Application::ReclaimMemoryCount(), 2);
    Application::RemoveHook(release);
    Application::RemoveHook(reclaim);
    Application::ReleaseUnreferencedResources();
    EXPECT_EQ(calls.size(), 3u) << "removed hooks are not called";
    EXPECT_EQ(Application::ReleaseUnreferencedCount(), 2) << "the call still counts";
}

class FocusProbe : public Component {
public:
    std::vector<std::string> calls;

protected:
    void OnPhysicsStep() override { calls.push_back("physics"); }
    void OnFocusChanged(bool focused) override { calls.push_back(focused ? "gained" : "lost"); }
};

TEST_F(ApplicationTest, FocusReachesComponentsAtTheStartOfTheNextFrame) {
    Engine engine(InTemporaryFolder());
    engine.Boot();
    auto* probe = engine.GetScene().CreateObject("probe")->AddComponent<FocusProbe>();
    // Gets the first frame out of the way, so that after the clear only calls from the focus
    // changes and later frames are recorded.
    engine.RunFrame();
    probe->calls.clear();
    Application::NotifyFocusChanged(false);
    EXPECT_FALSE(Application::HasFocus());
    EXPECT_TRUE(probe->calls.empty()) << "not inside the notification";
    // Two frames for one change: "lost" must come once, ahead of the first physics step, and not
    // again in the second frame.
    for (int i = 0; i < 2; ++i) engine.RunFrame();
    Application::NotifyFocusChanged(true);
    engine.RunFrame();
    // At 1/60 s a frame, frames 2, 3 and 4 (up to 0.033, 0.05, 0.067 s) each hold one 0.02 s step.
    EXPECT_EQ(probe->calls, (std::vector<std::string>{"lost", "physics", "physics", "gained", "physics"}));
    EXPECT_TRUE(engine.GetLoop().HasFocus());
}

class Quitter : public Component {
public:
    int frames = 0;

protected:
    void OnFrame() override {
        // Asked for in the middle of the third frame, which still runs to its end and is counted.
        if (++frames == 3) Application::Quit();
    }
};

TEST_F(ApplicationTest, QuitEndsTheRunAfterTheCurrentFrame) {
    Engine engine(InTemporaryFolder());
    engine.Boot();
    auto* q = engine.GetScene().CreateObject("q")->AddComponent<Quitter>();
    // The 100 is only an upper limit, so the test still ends if the quit request goes unheard.
    EXPECT_EQ(engine.Run(100), 3);
    EXPECT_EQ(q->frames, 3);
}

}  // namespace
