/*
 * Exercises the preference store through its static calls: typed reads and writes, signatures,
 * deletion, the choice of folder and recovery from bad files. The store is one piece of shared
 * state, so the tests work by the order of their calls: write, Close, then read again, where the
 * first call after Close reopens the store by itself. A value that is still there after a Close
 * was therefore read back from disk.
 */
#include "engine/prefs/Prefs.h"

#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <limits>

#include "engine/core/Log.h"
#include "engine/io/DataFolder.h"
#include "engine/io/ScopedDataFolder.h"
#include "support/TempTree.h"

namespace {

namespace fs = std::filesystem;

class PrefsTest : public ::testing::Test {
protected:
    // The store outlives a single test, so it is closed on both sides of each one. mFolder is
    // built before SetUp and destroyed after TearDown, so the store is closed while its folder is
    // still in place.
    void SetUp() override { eng::Prefs::Close(); }
    void TearDown() override { eng::Prefs::Close(); }
    eng::ScopedDataFolder mFolder;  // the store opens itself in here on first use
};

TEST_F(PrefsTest, MissingKeysReadAsZeroFalseAndEmpty) {
    EXPECT_EQ(eng::Prefs::GetInt("Chutex"), 0);
    EXPECT_EQ(eng::Prefs::GetFloat("MaxSpeed"), 0.0f);
    EXPECT_FALSE(eng::Prefs::GetBool("MusicSetting"));
    EXPECT_EQ(eng::Prefs::GetString("Position_TB_BA"), "");
    EXPECT_FALSE(eng::Prefs::HasKey("Chutex"));
    EXPECT_EQ(eng::Prefs::Signature("Chutex"), "");
    // Nothing has been written at this point, so the reads alone created the file.
    EXPECT_TRUE(fs::exists(mFolder.Path() + "/" + eng::Prefs::cFileName));
}

// Values of every type survive closing and reopening the store bit for bit.
TEST_F(PrefsTest, ValuesOfEveryTypeSurviveReopen) {
    const int ints[] = {0, 1, -1, std::numeric_limits<int>::min(), std::numeric_limits<int>::max()};
    const float floats[] = {0.1f, -0.0f, 1e-45f /* smallest denormal */, -3.4028235e38f,
                            std::numeric_limits<float>::infinity()};
    // The explicit length 10 keeps the bytes after the embedded zero; built from the literal
    // alone, the string would end at "nul".
    const std::string strings[] = {"", "0.5|1|-2|", "\xc3\xb1 UTF-8", std::string("nul\0inside", 10),
                                   std::string(10000, 'z')};
    for (int i = 0; i < 5; ++i) {
        eng::Prefs::SetInt("int" + std::to_string(i), ints[i]);
        eng::Prefs::SetSignedFloat("float" + std::to_string(i), floats[i]);
        eng::Prefs::SetString("string" + std::to_string(i), strings[i]);
    }
    // NaN never equals itself, so it can't sit in the array that is compared with EXPECT_EQ and
    // gets its own isnan check.
    eng::Prefs::SetFloat("nan", std::numeric_limits<float>::quiet_NaN());
    eng::Prefs::Close();
    // This has to come before the reads below, since the first of them opens the store again.
    EXPECT_FALSE(eng::Prefs::IsOpen());

    for (int i = 0; i < 5; ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(eng::Prefs::GetInt("int" + std::to_string(i)), ints[i]);
        float f = eng::Prefs::GetFloat("float" + std::to_string(i));
        EXPECT_EQ(f, floats[i]);
        // -0.0f == 0.0f holds, so the equality check above would miss a lost sign.
        EXPECT_EQ(std::signbit(f), std::signbit(floats[i]));
        EXPECT_EQ(eng::Prefs::GetString("string" + std::to_string(i)), strings[i]);
    }
    EXPECT_TRUE(std::isnan(eng::Prefs::GetFloat("nan")));
    EXPECT_EQ(eng::Prefs::Folder(), mFolder.Path());
}

TEST_F(PrefsTest, BoolIsAnIntAndTrueOnlyForExactlyOne) {
    const struct {
        // 2 and -1 would read true under the usual nonzero rule, and 257 (0x101) would if the
        // value were cut to its low byte, 1.
        int stored;
        bool reads;
    } cases[] = {{1, true}, {0, false}, {2, false}, {-1, false}, {257, false}};
    for (const auto& c : cases) {
        eng::Prefs::SetInt("MusicSetting", c.stored);
        EXPECT_EQ(eng::Prefs::GetBool("MusicSetting"), c.reads) << c.stored;
    }
    eng::Prefs::SetBool("SoundSetting", true);
    EXPECT_EQ(eng::Prefs::GetInt("SoundSetting"), 1);
    eng::Prefs::SetSignedBool("RiderHasFallen", false);
    EXPECT_EQ(eng::Prefs::GetInt("RiderHasFallen"), 0);
    EXPECT_TRUE(eng::Prefs::HasKey("RiderHasFallen"));  // false is stored, not absent
}

// A getter of another type reads the missing-key value and says so once per key and open store.
TEST_F(PrefsTest, ReadingAnotherTypeFallsBackAndLogsOnce) {
    // Each stored value would convert to something other than the fallback ("5" to 5, 1.0f to
    // true, 1 to 1.0f), so the zeros below show that nothing is converted.
    eng::Prefs::SetString("text", "5");
    eng::Prefs::SetFloat("float", 1.0f);
    eng::Prefs::SetInt("int", 1);
    eng::LogCapture log;
    EXPECT_EQ(eng::Prefs::GetInt("text"), 0);
    EXPECT_EQ(eng::Prefs::GetInt("text"), 0);
    EXPECT_FALSE(eng::Prefs::GetBool("float"));
    EXPECT_EQ(eng::Prefs::GetFloat("int"), 0.0f);
    EXPECT_EQ(eng::Prefs::GetString("int"), "");
    EXPECT_EQ(log.Count("Preference read with another type - text"), 1);
    EXPECT_EQ(log.Count("Preference read with another type - float"), 1);
    // Two different getters misread this key, yet one message appears: the limit is per key, not
    // per getter.
    EXPECT_EQ(log.Count("Preference read with another type - int"), 1);
    // The value itself is untouched by the failed reads.
    EXPECT_EQ(eng::Prefs::GetString("text"), "5");
    // Once per open store: reopened, the same misread is reported again, once.
    eng::Prefs::Close();
    EXPECT_EQ(eng::Prefs::GetInt("text"), 0);
    EXPECT_EQ(eng::Prefs::GetInt("text"), 0);
    // The capture spans both openings: one message before Close and one after make 2.
    EXPECT_EQ(log.Count("Preference read with another type - text"), 2);
}

TEST_F(PrefsTest, SignedWritesLeaveASignatureThatPlainWritesClear) {
    eng::Prefs::SetSignedInt("Chutex", 1234);
    const std::string signature = eng::Prefs::Signature("Chutex");
    ASSERT_EQ(signature.size(), 16u);
    EXPECT_EQ(signature.find_first_not_of("0123456789abcdef"), std::string::npos);
    EXPECT_EQ(eng::Prefs::GetInt("Chutex"), 1234);  // the value reads as a plain one

    // Keyless: the same key and value sign the same, on any run.
    eng::Prefs::Close();
    // Writing again after the reopen makes the store compute the signature anew instead of
    // returning the saved one.
    eng::Prefs::SetSignedInt("Chutex", 1234);
    EXPECT_EQ(eng::Prefs::Signature("Chutex"), signature);
    // It covers the value, the key and the type.
    eng::Prefs::SetSignedInt("Chutex", 1235);
    EXPECT_NE(eng::Prefs::Signature("Chutex"), signature);
    eng::Prefs::SetSignedInt("Ziruzi", 1234);
    EXPECT_NE(eng::Prefs::Signature("Ziruzi"), signature);
    // Same key and same digits as the first write, so only the type differs.
    eng::Prefs::SetSignedString("Chutex", "1234");
    EXPECT_NE(eng::Prefs::Signature("Chutex"), signature);

    // The unary plus turns each lambda into a plain function pointer, giving the braced list the
    // single element type it needs.
    for (auto sign :
         {+[] { eng::Prefs::SetSignedFloat("k", 2.5f); }, +[] { eng::Prefs::SetSignedBool("k", true); },
          +[] { eng::Prefs::SetSignedString("k", "v"); }}) {
        sign();
        EXPECT_EQ(eng::Prefs::Signature("k").size(), 16u);
        eng::Prefs::SetInt("k", 7);
        EXPECT_EQ(eng::Prefs::Signature("k"), "");
    }
}

TEST_F(PrefsTest, DeleteKeyAndDeleteAll) {
    eng::Prefs::SetInt("a", 1);
    eng::Prefs::SetSignedString("b", "x");
    eng::Prefs::DeleteKey("a");
    eng::Prefs::DeleteKey("never written");
    EXPECT_FALSE(eng::Prefs::HasKey("a"));
    EXPECT_EQ(eng::Prefs::GetInt("a"), 0);
    EXPECT_TRUE(eng::Prefs::HasKey("b"));
    eng::Prefs::DeleteAll();
    EXPECT_FALSE(eng::Prefs::HasKey("b"));
    eng::Prefs::Close();
    // Checked again after a reopen, to show that the deletion reached the file.
    EXPECT_FALSE(eng::Prefs::HasKey("b"));
}

// Opened on first use, the store follows the data folder; Open pins it.
TEST_F(PrefsTest, StoreFollowsTheDataFolderUnlessOpenedExplicitly) {
    eng::Prefs::SetInt("where", 1);
    {
        eng::ScopedDataFolder other;
        // No Close comes before this read: the store notices by itself that the data folder has
        // changed.
        EXPECT_EQ(eng::Prefs::GetInt("where"), 0);
        eng::Prefs::SetInt("where", 2);
        EXPECT_EQ(eng::Prefs::Folder(), other.Path());
    }
    EXPECT_EQ(eng::Prefs::GetInt("where"), 1);

    test::TempTree pinned;
    EXPECT_TRUE(eng::Prefs::Open(pinned.Path()));
    eng::Prefs::SetInt("where", 3);
    {
        eng::ScopedDataFolder other;
        EXPECT_EQ(eng::Prefs::GetInt("where"), 3);
    }
    eng::Prefs::Close();
    // Close also drops the pin, so this read opens the store in mFolder again, where 1 was left.
    EXPECT_EQ(eng::Prefs::GetInt("where"), 1);
}

TEST_F(PrefsTest, DamagedFileIsSetAsideAndANewStoreStarts) {
    test::TempTree tree;
    tree.Write(eng::Prefs::cFileName, std::string(4096, 'x'));
    eng::LogCapture log;
    // False reports the damage, but a new store is already open in the same folder: the 3 written
    // below is read back from there.
    EXPECT_FALSE(eng::Prefs::Open(tree.Path()));
    EXPECT_TRUE(log.Contains("Preference store is damaged", eng::LogLevel::Error));
    EXPECT_EQ(test::TempTree::Read(tree.Path() + "/prefs.sqlite.damaged"), std::string(4096, 'x'));
    eng::Prefs::SetInt("Sessions", 3);
    EXPECT_TRUE(eng::Prefs::CheckIntegrity());
    eng::Prefs::Close();
    EXPECT_TRUE(eng::Prefs::Open(tree.Path()));
    EXPECT_EQ(eng::Prefs::GetInt("Sessions"), 3);
}

// A folder that cannot exist (a file stands in its way): the run goes on with
// values kept in memory.
TEST_F(PrefsTest, UnusableFolderKeepsValuesForTheRun) {
    test::TempTree tree;
    tree.Write("file", "x");
    eng::LogCapture log;
    // No folder can be made beneath a regular file, even by root, whom a read-only folder would
    // not stop.
    EXPECT_FALSE(eng::Prefs::Open(tree.Path() + "/file/prefs"));
    EXPECT_TRUE(log.Contains("Preference store could not be opened", eng::LogLevel::Error));
    eng::Prefs::SetInt("Sessions", 4);
    EXPECT_EQ(eng::Prefs::GetInt("Sessions"), 4);
}

}  // namespace
