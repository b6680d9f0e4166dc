/*
 * Checks that a log capture sees the lines written while it is alive, together with their levels,
 * that nested captures both receive a line, and that a tagged line carries its component in square
 * brackets.
 */
#include "engine/core/Log.h"

#include <gtest/gtest.h>

namespace {
TEST(Log, CaptureSeesLinesWithLevelsAndNests) {
    eng::LogCapture outer;
    eng::log::Warning("outer only");
    {
        eng::LogCapture inner;
        eng::log::Error("Replay file not found - /a.rep");
        EXPECT_TRUE(inner.Contains("Replay file not found", eng::LogLevel::Error));
        // The warning was logged before the inner capture existed, so only the outer one holds it.
        EXPECT_FALSE(inner.Contains("outer only"));
    }
    EXPECT_EQ(outer.Count("Replay file not found"), 1);
    EXPECT_FALSE(outer.Contains("outer only", eng::LogLevel::Error));
    EXPECT_TRUE(outer.Contains("outer only", eng::LogLevel::Warning));
}
}  // namespace

namespace {
TEST(Log, TaggedLineNamesItsComponentBeforeTheFixedText) {
    eng::LogCapture log;
    eng::log::Error("prefs", "Preference store damaged - set aside");
    ASSERT_EQ(log.Lines().size(), 1u);
    EXPECT_EQ(log.Lines()[0].text, "[prefs] Preference store damaged - set aside");
    EXPECT_EQ(log.Lines()[0].level, eng::LogLevel::Error);
}
}  // namespace
