/*
 * Turns JSON text into plain structs and checks what happens when the text does not fit. Parse
 * gives an optional document, the ReadJson overloads pull each field out by name with Get or
 * GetEnum, and LoadRecords does the same for each object in an array held in a resource file. A
 * field that is absent leaves its member alone, so the member initializers serve as the defaults.
 * Bad input is reported in the log, so the tests check the log lines along with the values.
 */
#include "engine/resources/Json.h"

#include <gtest/gtest.h>

#include "engine/core/Log.h"
#include "engine/resources/Resources.h"
#include "support/TempTree.h"

namespace {

// None is the fallback handed to GetEnum while Entry starts at Single, so a rejected name and an
// absent field end in different values.
enum class Kind { None = 0, Life = 1, Single = 2 };
constexpr eng::json::EnumName<Kind> cKindNames[] = {
    {"None", Kind::None}, {"Life", Kind::Life}, {"Single", Kind::Single}};

struct Flags {
    bool freeride = false;
    bool jumps = false;
};
// Sits in the same namespace as Flags so that Get, a template in eng::json, can reach it by
// argument-dependent lookup when Entry reads its flags member.
void ReadJson(const nlohmann::json& j, Flags& f) {
    eng::json::Get(j, "freeride", f.freeride);
    eng::json::Get(j, "jumps", f.jumps);
}

// Defaults that differ from zero, so a field overwritten by mistake shows.
struct Entry {
    int id = -1;
    std::string text = "default";
    float weight = 2.5f;
    bool hidden = true;
    std::uint8_t small = 7;
    Flags flags;
    // One element to start with, so a read that appended to the list instead of replacing it would
    // leave the 9 in front.
    std::vector<int> targets = {9};
    Kind kind = Kind::Single;
};
void ReadJson(const nlohmann::json& j, Entry& e) {
    eng::json::Get(j, "id", e.id);
    eng::json::Get(j, "text", e.text);
    eng::json::Get(j, "weight", e.weight);
    eng::json::Get(j, "hidden", e.hidden);
    eng::json::Get(j, "small", e.small);
    eng::json::Get(j, "flags", e.flags);
    eng::json::Get(j, "targets", e.targets);
    // Unlike Get, this can change the member on bad input: an unknown name or a value that is no
    // string gives Kind::None, and just an absent field keeps Single.
    eng::json::GetEnum(j, "kind", e.kind, cKindNames, Kind::None);
}

// Text that does not parse fails the calling test but still returns an all-default Entry, so the
// checks after it can run.
Entry Read(std::string_view text) {
    Entry e;
    auto doc = eng::json::Parse(text);
    EXPECT_TRUE(doc.has_value()) << text;
    if (doc) ReadJson(*doc, e);
    return e;
}

TEST(Json, MissingFieldsKeepDefaultsAndUnknownFieldsAreIgnored) {
    eng::LogCapture log;
    // Unknown names appear at both levels, extra in the entry and grabs inside flags. The nested
    // struct is read field by field too: jumps changes while freeride, not mentioned, keeps false.
    Entry e = Read(R"({"id": 3, "extra": {"deep": [1, 2]}, "flags": {"jumps": true, "grabs": true},
                      "weight": 4, "text": null})");
    EXPECT_EQ(e.id, 3);
    EXPECT_EQ(e.text, "default");  // null reads as missing
    EXPECT_EQ(e.weight, 4.0f);     // an integer is a fine float
    EXPECT_TRUE(e.hidden);
    EXPECT_EQ(e.small, 7);
    EXPECT_TRUE(e.flags.jumps);
    EXPECT_FALSE(e.flags.freeride);
    EXPECT_EQ(e.targets, std::vector<int>{9});
    EXPECT_EQ(e.kind, Kind::Single);
    EXPECT_TRUE(log.Lines().empty());
}

// Each document has one bad field and one good one: the bad one keeps its
// default (logged), the good one is still read.
TEST(Json, WrongTypedFieldIsLoggedAndKeepsItsDefault) {
    // The value is raw JSON text pasted into the document. The numbers sit just past what each
    // member holds: 2147483648 and -2147483649 are one beyond a 32-bit int at either end, 256 and
    // -1 miss the 0 to 255 of small, and 1e39 fits a double but not a float, which ends near
    // 3.4e38.
    const struct {
        const char* field;
        const char* value;
    } cases[] = {
        {"id", R"("3")"},      {"id", "3.5"},          {"id", "true"},     {"id", "2147483648"},
        {"id", "-2147483649"}, {"small", "256"},       {"small", "-1"},    {"text", "5"},
        {"text", "[\"a\"]"},   {"weight", R"("1.5")"}, {"weight", "1e39"}, {"hidden", "1"},
        {"flags", "[]"},       {"flags", "true"},      {"targets", "{}"},  {"targets", "3"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.field) + " = " + c.value);
        // The good field must differ from the bad one, so id is paired with text and the others
        // with id. The case id, 3.5 builds {"id": 3.5, "text": "ok"}.
        const std::string good = std::string(c.field) == "id" ? R"("text": "ok")" : R"("id": 5)";
        eng::LogCapture log;
        Entry e = Read("{\"" + std::string(c.field) + "\": " + c.value + ", " + good + "}");
        Entry defaults;
        EXPECT_EQ(e.id, std::string(c.field) == "id" ? defaults.id : 5);
        EXPECT_EQ(e.text, std::string(c.field) == "id" ? "ok" : defaults.text);
        EXPECT_EQ(e.weight, defaults.weight);
        EXPECT_EQ(e.hidden, defaults.hidden);
        EXPECT_EQ(e.small, defaults.small);
        EXPECT_FALSE(e.flags.freeride);
        EXPECT_EQ(e.targets, defaults.targets);
        EXPECT_EQ(log.Count(std::string("JSON field has the wrong type - ") + c.field), 1);
    }
}

TEST(Json, ArrayElementsOfTheWrongTypeAreSkipped) {
    eng::LogCapture log;
    Entry e = Read(R"({"targets": [1, "two", 3, 4.5, 5]})");
    EXPECT_EQ(e.targets, (std::vector<int>{1, 3, 5}));
    // One line for each skipped element, "two" and 4.5; the whole numbers around them close up in
    // their old order.
    EXPECT_EQ(log.Count("JSON field has the wrong type - targets"), 2);
}

TEST(Json, EnumerationsParseByExactName) {
    const struct {
        const char* json;
        Kind expected;
        const char* logged;  // nullptr: nothing logged
    } cases[] = {
        {R"({"kind": "Life"})", Kind::Life, nullptr},
        {R"({"kind": "None"})", Kind::None, nullptr},
        {R"({"kind": "life"})", Kind::None, "JSON enumeration name unknown - life"},
        {R"({"kind": "Life "})", Kind::None, "JSON enumeration name unknown - Life "},
        {R"({"kind": ""})", Kind::None, "JSON enumeration name unknown"},
        {R"({"kind": 1})", Kind::None, "JSON field has the wrong type - kind"},
        {R"({})", Kind::Single, nullptr},  // missing: the default stays, not the fallback
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.json);
        eng::LogCapture log;
        EXPECT_EQ(Read(c.json).kind, c.expected);
        if (c.logged != nullptr) {
            EXPECT_EQ(log.Count(c.logged), 1);
        } else {
            EXPECT_TRUE(log.Lines().empty());
        }
    }
    EXPECT_EQ(eng::json::ParseEnum<Kind>("Single", cKindNames, Kind::None), Kind::Single);
    EXPECT_EQ(eng::json::NameOf(Kind::Life, cKindNames), "Life");
    // The cast is legal because an enum class has a fixed underlying type. A value with no row in
    // the table gives an empty name.
    EXPECT_EQ(eng::json::NameOf(static_cast<Kind>(9), cKindNames), "");
}

// The content root is static state shared by the whole process, so it is pointed at this test's
// folder and reset before mContent is destroyed.
class JsonResourceTest : public ::testing::Test {
protected:
    void SetUp() override { eng::Resources::SetContentRoot(mContent.Path()); }
    void TearDown() override { eng::Resources::SetContentRoot(""); }
    test::TempTree mContent;
};

TEST_F(JsonResourceTest, LoadRecordsReadsTheArrayInOrder) {
    // The bare 5 is no record: it is logged under the array's name and left out, so the entry
    // after it moves up to index 1.
    mContent.Write("GameText/Achievements/Achievements.json",
                   R"({"AllAchievements": [{"id": 20, "kind": "Life"}, 5, {"id": 3}], "other": 1})");
    mContent.Write("Root/Array.json", R"([{"id": 1}, {"id": 2}])");
    eng::LogCapture log;
    auto records = eng::json::LoadRecords<Entry>("GameText/Achievements/Achievements", "AllAchievements");
    ASSERT_EQ(records.size(), 2u);
    EXPECT_EQ(records[0].id, 20);
    EXPECT_EQ(records[0].kind, Kind::Life);
    EXPECT_EQ(records[1].id, 3);
    EXPECT_EQ(records[1].text, "default");
    EXPECT_EQ(log.Count("JSON field has the wrong type - AllAchievements"), 1);  // the 5

    // Here the root of the document is itself the array, with no member around it.
    auto rootArray = eng::json::LoadRecords<Entry>("Root/Array", "");
    ASSERT_EQ(rootArray.size(), 2u);
    EXPECT_EQ(rootArray[1].id, 2);
}

TEST_F(JsonResourceTest, MissingOrMalformedResourceGivesAnEmptyList) {
    // Both the array and the outer object are left open, so the complete record inside must not be
    // returned either.
    mContent.Write("Bad/Truncated.json", R"({"contents": [{"id": 1})");
    mContent.Write("Bad/NoArray.json", R"({"contents": {"id": 1}})");
    // An ordinary literal, since a raw one would not turn \xff into a byte. That byte cannot occur
    // in UTF-8.
    mContent.Write("Bad/NotUtf8.json", "{\"contents\": [\"\xff\"]}");
    const struct {
        const char* path;
        const char* logged;
    } cases[] = {
        {"Bad/Missing", "JSON resource not found - Bad/Missing"},
        {"Bad/Truncated", "JSON resource is malformed - Bad/Truncated"},
        {"Bad/NotUtf8", "JSON resource is malformed - Bad/NotUtf8"},
        {"Bad/NoArray", "JSON resource has no record array - Bad/NoArray"},
        {"../Escape", "Resource path refused"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.path);
        eng::LogCapture log;
        // Each failure gives the same empty list as an array with no records would, so the error
        // line is what tells them apart.
        EXPECT_TRUE(eng::json::LoadRecords<Entry>(c.path, "contents").empty());
        EXPECT_TRUE(log.Contains(c.logged, eng::LogLevel::Error));
    }
}

}  // namespace
