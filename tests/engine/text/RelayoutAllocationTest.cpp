// Text that changes while it is shown (a speed read-out's digits) is parsed and laid out again
// into the same buffers: once they have grown, a change allocates nothing, and the reused buffers
// give exactly what a fresh parse and layout give.
#include <gtest/gtest.h>

#include "engine/text/RichText.h"
#include "engine/text/TextLayout.h"
#include "tests/support/AllocationCounter.h"

using namespace eng;

namespace {

TEST(RelayoutAllocation, ChangingTextReusesItsBuffersAndMatchesAFreshLayout) {
    std::shared_ptr<Font> font = Font::Default();
    TextLayoutSettings s;
    s.fontSize = 20;
    s.rect = {0, 0, 60, 200};  // narrow: the longer texts wrap
    const char* texts[] = {"0", "11", "<b>9</b> km/h", "123 456", "42\n7", "", "ok"};
    StyledText parsed;
    TextLayoutResult laid;
    auto relayout = [&](const char* text) {
        ParseRichText(text, true, parsed);
        LayoutText(*font, parsed, s, laid);
    };
    for (const char* t : texts) relayout(t);  // the buffers grow to the largest text

    long allocations = 0;
    for (const char* t : texts) {
        SCOPED_TRACE(t);
        {
            test::AllocationCounter counter;
            relayout(t);
            allocations += counter.Count();
        }
        const StyledText fresh = ParseRichText(t);
        ASSERT_EQ(parsed.chars.size(), fresh.chars.size());
        EXPECT_EQ(parsed.styles.size(), fresh.styles.size());
        TextLayoutResult expected;
        LayoutText(*font, fresh, s, expected);
        EXPECT_EQ(laid.lineCount, expected.lineCount);
        EXPECT_EQ(laid.size, expected.size);
        ASSERT_EQ(laid.glyphs.size(), expected.glyphs.size());
        for (size_t i = 0; i < laid.glyphs.size(); ++i) {
            EXPECT_EQ(laid.glyphs[i].codepoint, expected.glyphs[i].codepoint);
            EXPECT_EQ(laid.glyphs[i].style, expected.glyphs[i].style);
            EXPECT_EQ(laid.glyphs[i].origin, expected.glyphs[i].origin);
        }
    }
    EXPECT_EQ(allocations, 0);
}

}  // namespace
