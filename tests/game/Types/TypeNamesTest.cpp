// The name tables of the trick and grab enumerations: every value has one name, and every name reads
// back as its value, since the content files, the challenge table and the rider tuning share them.
#include <gtest/gtest.h>

#include <set>
#include <string>

#include "engine/resources/Json.h"
#include "game/Types/AirTrickTypeNames.h"
#include "game/Types/BoardGrabTypeNames.h"

namespace {

namespace ej = eng::json;

template <class E, size_t N>
void ExpectEveryValueNamedOnce(const ej::EnumName<E> (&table)[N], int count) {
    EXPECT_EQ(N, static_cast<size_t>(count));
    std::set<std::string_view> names;
    for (int i = 0; i < count; ++i) {
        const E value = static_cast<E>(i);
        const std::string_view name = ej::NameOf(value, table);
        ASSERT_FALSE(name.empty()) << i;
        EXPECT_TRUE(names.insert(name).second) << name;
        EXPECT_EQ(ej::ParseEnum(name, table, static_cast<E>(count)), value) << name;
    }
}

TEST(TypeNamesTest, EveryTrickAndGrabHasOneNameThatReadsBack) {
    ExpectEveryValueNamedOnce(cAirTrickTypeNames, static_cast<int>(AirTrickType::NONE) + 1);
    ExpectEveryValueNamedOnce(cBoardGrabTypeNames, static_cast<int>(BoardGrabType::ALL) + 1);
    // Names are read exactly: the files' spelling, not a loose match.
    EXPECT_EQ(ej::ParseEnum("back_180", cAirTrickTypeNames, AirTrickType::NONE), AirTrickType::NONE);
    EXPECT_EQ(ej::ParseEnum("FRONT_MELON", cBoardGrabTypeNames, BoardGrabType::NONE),
              BoardGrabType::FRONT_MELON);
}

}  // namespace
