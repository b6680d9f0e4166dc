#include "engine/core/Assert.h"

#include <gtest/gtest.h>

#include "engine/core/Log.h"
#include "engine/scene/Object.h"

namespace {
// One call site, so the release build's once-per-site report can be counted.
bool CheckIndex(int index) {
    return KS_VERIFY(index >= 0 && index < 4, "index outside 0..3");
}

struct Thing : eng::Object {
    int value = 7;
};

TEST(ProgrammerError, PassingCheckIsSilent) {
    eng::LogCapture log;
    EXPECT_TRUE(CheckIndex(2));
    EXPECT_TRUE(log.Lines().empty());
}

#if KS_CHECKED_BUILD
TEST(ProgrammerErrorDeathTest, CheckedBuildStopsAtTheFirstMistake) {
    EXPECT_DEATH(CheckIndex(9), "index outside 0..3");
    EXPECT_DEATH(
        {
            eng::Ref<Thing> dead;
            {
                Thing t;
                dead = eng::Ref<Thing>(&t);
            }
            (void)dead->value;
        },
        "destroyed handle");
}
#else
TEST(ProgrammerError, ReleaseBuildReportsOncePerSiteAndTakesTheFallback) {
    eng::LogCapture log;
    EXPECT_FALSE(CheckIndex(9));
    EXPECT_FALSE(CheckIndex(-1));
    EXPECT_EQ(log.Count("[assert] index outside 0..3"), 1);
}
#endif

TEST(ProgrammerError, NullHandleStillTestsFalseWithoutComplaint) {
    eng::LogCapture log;
    eng::Ref<Thing> none;
    EXPECT_FALSE(none);
    EXPECT_EQ(none.Get(), nullptr);
    EXPECT_TRUE(log.Lines().empty());
}
}  // namespace
