// The side file of writes the store refused: kept as soon as the store refuses them, applied at the
// next opening only over the state it was written against, only with the types the store keeps, and
// never twice, in both of its layouts.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sqlite3.h>
#include <sys/stat.h>
#include <unistd.h>

#include <chrono>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "engine/core/Log.h"
#include "engine/prefs/PendingFile.h"
#include "engine/prefs/Prefs.h"
#include "support/TempTree.h"

namespace {

namespace fs = std::filesystem;
using eng::prefs_detail::PendingRows;
using eng::prefs_detail::Row;
using eng::prefs_detail::ValueType;

Row IntRow(long long v) {
    Row r;
    r.intValue = v;
    return r;
}
Row FloatRow(double v) {
    Row r;
    r.type = ValueType::Float;
    r.floatValue = v;
    return r;
}
Row TextRow(const std::string& v) {
    Row r;
    r.type = ValueType::String;
    r.text = v;
    return r;
}

enum class Layout { First, Second };

// A side file setting each of `rows`, in the layout the last version wrote or in this one's (written
// against `priors`).
std::string SideFile(Layout layout, const std::map<std::string, Row>& rows,
                     const eng::prefs_detail::RowMap& priors) {
    PendingRows file;
    for (const auto& [key, row] : rows) file.rows[key] = row;
    if (layout == Layout::Second) {
        file.priors = priors;
        file.id = eng::prefs_detail::NewPendingId();
    }
    return eng::prefs_detail::EncodePending(file);
}

// A second connection to the store's file, as another instance of the game holds it.
class OtherConnection {
public:
    explicit OtherConnection(const std::string& path) { sqlite3_open(path.c_str(), &mDb); }
    ~OtherConnection() { sqlite3_close(mDb); }
    OtherConnection(const OtherConnection&) = delete;
    OtherConnection& operator=(const OtherConnection&) = delete;
    int Exec(const std::string& sql) { return sqlite3_exec(mDb, sql.c_str(), nullptr, nullptr, nullptr); }

private:
    sqlite3* mDb = nullptr;
};

// Puts a file's modification time `seconds` away from now.
void Age(const std::string& path, int seconds) {
    const timespec now{std::time(nullptr) + seconds, 0};
    const timespec times[2] = {now, now};
    ASSERT_EQ(::utimensat(AT_FDCWD, path.c_str(), times, AT_SYMLINK_NOFOLLOW), 0);
}

class PrefsSideFileTest : public ::testing::Test {
protected:
    void SetUp() override { eng::Prefs::Close(); }
    void TearDown() override {
        eng::Prefs::Close();
        eng::Prefs::ForgetDeclarations();
    }
    std::string StorePath() const { return mTree.Path() + "/" + eng::Prefs::cFileName; }
    std::string SidePath() const { return mTree.Path() + "/" + eng::Prefs::cPendingFileName; }
    // A store holding Sessions `sessions`, closed.
    void StoreSessions(int sessions) {
        ASSERT_TRUE(eng::Prefs::Open(mTree.Path()));
        eng::Prefs::SetInt("Sessions", sessions);
        eng::Prefs::Close();
    }
    test::TempTree mTree;
};

// Before: in a folder where the side file cannot be removed it was applied at every start, so each
// start went back to the Sessions it held (three runs stored 7 and started at 5).
TEST_F(PrefsSideFileTest, ASideFileThatCannotBeRemovedIsAppliedOnce) {
    for (const Layout layout : {Layout::First, Layout::Second}) {
        SCOPED_TRACE(layout == Layout::First ? "the last version's layout" : "this layout");
        StoreSessions(4);
        mTree.Write(eng::Prefs::cPendingFileName,
                    SideFile(layout, {{"Sessions", IntRow(5)}}, {{"Sessions", IntRow(4)}}));
        ::chmod(SidePath().c_str(), 0644);
        // The log and its index stay while another connection is open: the store itself can be written.
        auto reader = std::make_unique<OtherConnection>(StorePath());
        ASSERT_EQ(reader->Exec("SELECT * FROM prefs"), SQLITE_OK);
        for (const char* suffix : {"", "-wal", "-shm"})
            ASSERT_EQ(::chmod((StorePath() + suffix).c_str(), 0666), 0);
        ASSERT_EQ(::chmod(mTree.Path().c_str(), 0555), 0);
        EXPECT_EXIT(
            {
                if (::geteuid() == 0 && ::setuid(65534) != 0) std::_Exit(10);
                // Three runs, each ending two rides: each starts where the last one ended.
                int wrongStart = 0;
                int untold = 0;
                for (int run = 0; run < 3; ++run) {
                    eng::LogCapture log;
                    eng::Prefs::Open(mTree.Path());
                    if (wrongStart == 0 && eng::Prefs::GetInt("Sessions") != 5 + 2 * run)
                        wrongStart = 20 + run;
                    const char* line = run == 0 ? "Pending preference writes file could not be removed"
                                                : "stored already - not applied again";
                    if (untold == 0 && !log.Contains(line)) untold = 30 + run;
                    for (int ride = 0; ride < 2; ++ride)
                        eng::Prefs::SetSignedInt("Sessions", eng::Prefs::GetInt("Sessions") + 1);
                    eng::Prefs::Close();
                }
                std::_Exit(wrongStart != 0          ? wrongStart
                           : untold != 0            ? untold
                           : fs::exists(SidePath()) ? 0
                                                    : 2);
            },
            ::testing::ExitedWithCode(0), "");
        ::chmod(mTree.Path().c_str(), 0755);
        reader.reset();
        ASSERT_TRUE(eng::Prefs::Open(mTree.Path()));  // a folder that can be written at last: the file goes
        EXPECT_EQ(eng::Prefs::GetInt("Sessions"), 11);
        EXPECT_FALSE(fs::exists(SidePath()));
        eng::Prefs::Close();
    }
}

// Before: a side file was applied by value over whatever the store held by then, so the Sessions 9
// another instance had stored became 5. A row lands only over the row it was written against; a file
// of the last version's layout, which names no such row, only over a store unchanged since.
TEST_F(PrefsSideFileTest, ASideFileOverAStoreThatMovedOnKeepsTheNewerValues) {
    const struct {
        const char* what;
        Layout layout;
        bool storeChangedAfter;
        int sessions;      // read at the next start
        const char* name;  // the row the store had none of
        const char* line;
    } cases[] = {
        {"moved on since this layout's file", Layout::Second, true, 9, "rider",
         "Pending preference write not applied, the store moved on - Sessions"},
        {"unchanged since this layout's file", Layout::Second, false, 5, "rider", nullptr},
        {"moved on since a file of the last version", Layout::First, true, 9, "",
         "Pending preference writes file is older than the store - set aside"},
        {"unchanged since a file of the last version", Layout::First, false, 5, "rider", nullptr},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        fs::remove(SidePath() + ".stale");
        StoreSessions(4);
        mTree.Write(eng::Prefs::cPendingFileName,
                    SideFile(c.layout, {{"Sessions", IntRow(5)}, {"Name", TextRow("rider")}},
                             {{"Sessions", IntRow(4)}}));
        if (c.storeChangedAfter) {
            Age(SidePath(), -100);
            OtherConnection other(StorePath());  // another instance's session lands
            ASSERT_EQ(other.Exec("UPDATE prefs SET value = 9 WHERE key = 'Sessions'"), SQLITE_OK);
        }
        eng::LogCapture log;
        ASSERT_TRUE(eng::Prefs::Open(mTree.Path()));
        EXPECT_EQ(eng::Prefs::GetInt("Sessions"), c.sessions);
        EXPECT_EQ(eng::Prefs::GetString("Name"), c.name);
        if (c.line != nullptr) {
            EXPECT_EQ(log.Count(c.line), 1);
        } else {
            EXPECT_EQ(log.Count("not applied"), 0);
        }
        EXPECT_FALSE(fs::exists(SidePath()));
        EXPECT_EQ(fs::exists(SidePath() + ".stale"), c.layout == Layout::First && c.storeChangedAfter);
        eng::Prefs::DeleteAll();
        eng::Prefs::Close();
    }
}

// Before: a side file with a good checksum whose Sessions was text, a float or past an int's range
// turned the stored 2 into 0. The store keeps the type it holds; the other rows of the file land.
TEST_F(PrefsSideFileTest, SideFileRowsOfAnotherTypeOrPastTheirRangeLeaveTheStoredValue) {
    const struct {
        const char* what;
        const char* key;
        Row row;
        const char* line;
    } cases[] = {
        {"text for an int", "Sessions", TextRow("7"), "the store keeps another type - Sessions"},
        {"a float for an int", "Sessions", FloatRow(7.0), "the store keeps another type - Sessions"},
        {"an int past 32 bits", "Sessions", IntRow(1LL << 40), "out of range - Sessions"},
        {"a float past a float's range", "SessionsTime", FloatRow(1e300), "out of range - SessionsTime"},
        {"an int for a float", "SessionsTime", IntRow(7), "the store keeps another type - SessionsTime"},
    };
    for (const Layout layout : {Layout::First, Layout::Second}) {
        for (const auto& c : cases) {
            SCOPED_TRACE(std::string(c.what) +
                         (layout == Layout::First ? ", the last version's layout" : ""));
            ASSERT_TRUE(eng::Prefs::Open(mTree.Path()));
            eng::Prefs::SetSignedInt("Sessions", 2);
            eng::Prefs::SetSignedFloat("SessionsTime", 90.0f);
            const eng::prefs_detail::RowMap priors = {{"Sessions", IntRow(2)},
                                                      {"SessionsTime", FloatRow(90.0)}};
            // The checksums of the stored rows, so that the priors match them exactly.
            eng::prefs_detail::RowMap signedPriors = priors;
            for (auto& [key, row] : signedPriors) row.signature = eng::Prefs::Signature(key);
            eng::Prefs::Close();
            mTree.Write(eng::Prefs::cPendingFileName,
                        SideFile(layout, {{c.key, c.row}, {"Jumps", IntRow(3)}}, signedPriors));

            eng::LogCapture log;
            ASSERT_TRUE(eng::Prefs::Open(mTree.Path()));
            EXPECT_EQ(eng::Prefs::GetInt("Sessions"), 2);
            EXPECT_EQ(eng::Prefs::GetFloat("SessionsTime"), 90.0f);
            EXPECT_EQ(eng::Prefs::GetInt("Jumps"), 3);
            EXPECT_EQ(log.Count(std::string("[prefs] Pending preference write not applied, ") + c.line), 1);
            EXPECT_EQ(log.Count("Preference read with another type"), 0);
            eng::Prefs::DeleteAll();
            eng::Prefs::Close();
        }
    }
}

// A side file's row lands only within what the game declared it reads its key with, whether or not the
// store holds the key yet: of that type (an int below its first or past its last, a flag of 2, a
// float past its range or not a number, a text it cannot read back, a choice outside its set are
// refused with their line). A delete always lands; a key never declared keeps the store's own checks.
TEST_F(PrefsSideFileTest, SideFileRowsAreHeldToWhatTheGameReadsTheirKeyWith) {
    eng::Prefs::DeclareInt("Count", 0, 100);
    eng::Prefs::DeclareBool("Flag");
    eng::Prefs::DeclareFloat("Unit", 0.0f, 1.0f);
    eng::Prefs::DeclareString("Place", [](std::string_view text) { return text.ends_with('|'); });
    eng::Prefs::DeclareInt("Choice", [](int v) { return v == 0 || v == 3; });
    // What the key reads as, through the getter of its declared type ("-": no key).
    const auto readBack = [](const std::string& key) {
        if (!eng::Prefs::HasKey(key)) return std::string("-");
        if (key == "Unit") return std::to_string(eng::Prefs::GetFloat(key));
        if (key == "Place" || key == "Other") return eng::Prefs::GetString(key);
        return std::to_string(eng::Prefs::GetInt(key));
    };
    const struct {
        const char* what;
        const char* key;
        std::optional<Row> row;  // nullopt: a delete
        const char* line;        // nullptr: it lands
        std::string reads;
    } cases[] = {
        {"below the first", "Count", IntRow(-5), "out of range - Count", "5"},
        {"past the last", "Count", IntRow(101), "out of range - Count", "5"},
        {"the last", "Count", IntRow(100), nullptr, "100"},
        {"text for a declared int the store holds", "Count", TextRow("7"),
         "the game reads another type - Count", "5"},
        {"a delete of a declared key", "Count", std::nullopt, nullptr, "-"},
        {"a flag of 2", "Flag", IntRow(2), "out of range - Flag", "-"},
        {"a flag of 1", "Flag", IntRow(1), nullptr, "1"},
        {"a float for a flag the store does not hold", "Flag", FloatRow(1.0),
         "the game reads another type - Flag", "-"},
        {"a float past the range", "Unit", FloatRow(1.5), "out of range - Unit", "-"},
        {"not a number", "Unit", FloatRow(std::nan("")), "out of range - Unit", "-"},
        {"a float within", "Unit", FloatRow(0.25), nullptr, std::to_string(0.25f)},
        {"text the game cannot read back", "Place", TextRow("1,2"), "out of range - Place", "-"},
        {"text it reads back", "Place", TextRow("1|2|"), nullptr, "1|2|"},
        {"an int for declared text", "Place", IntRow(1), "the game reads another type - Place", "-"},
        {"a choice outside the set", "Choice", IntRow(2), "out of range - Choice", "-"},
        {"a choice in the set", "Choice", IntRow(3), nullptr, "3"},
        {"a key never declared", "Other", TextRow("any"), nullptr, "any"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        ASSERT_TRUE(eng::Prefs::Open(mTree.Path()));
        eng::Prefs::DeleteAll();
        eng::Prefs::SetInt("Count", 5);
        eng::Prefs::Close();
        PendingRows file;
        file.rows[c.key] = c.row;
        file.priors.emplace();
        if (std::string(c.key) == "Count") file.priors->emplace("Count", IntRow(5));
        file.id = eng::prefs_detail::NewPendingId();
        mTree.Write(eng::Prefs::cPendingFileName, eng::prefs_detail::EncodePending(file));

        eng::LogCapture log;
        ASSERT_TRUE(eng::Prefs::Open(mTree.Path()));
        EXPECT_EQ(readBack(c.key), c.reads);
        if (c.line != nullptr) {
            EXPECT_EQ(log.Count(std::string("[prefs] Pending preference write not applied, ") + c.line), 1);
        } else {
            EXPECT_EQ(log.Count("not applied"), 0);
        }
        EXPECT_EQ(log.Count("Preference read with another type"), 0);
        EXPECT_FALSE(fs::exists(SidePath()));
        eng::Prefs::Close();
    }
}

// Before: pending writes reached the side file only once quit had waited 10 s for the lock, so a kill
// in play or in that wait lost every one. Now the side file holds them by the end of the frame in
// which the store refused them: what a kill leaves on disk then starts the next run with them.
TEST_F(PrefsSideFileTest, RefusedWritesAreInTheSideFileByTheFramesEndAndQuitDoesNotWaitForTheLock) {
    StoreSessions(5);
    ASSERT_TRUE(eng::Prefs::Open(mTree.Path()));
    auto other = std::make_unique<OtherConnection>(StorePath());
    ASSERT_EQ(other->Exec("BEGIN IMMEDIATE"), SQLITE_OK);
    eng::Prefs::SetInt("Volume", 3);  // a lone write
    eng::Prefs::Transaction([] {      // a ride's end
        eng::Prefs::SetSignedInt("Sessions", eng::Prefs::GetInt("Sessions") + 1);
        eng::Prefs::SetSignedFloat("SessionsTime", 61.25f);
    });
    eng::Prefs::RetryPending();  // the frame ends
    // What a kill leaves now: the store, its log and the side file as they are.
    const test::TempTree killed;
    for (const char* name : {eng::Prefs::cFileName, "prefs.sqlite-wal", eng::Prefs::cPendingFileName}) {
        SCOPED_TRACE(name);
        ASSERT_TRUE(fs::exists(mTree.Path() + "/" + name));
        fs::copy_file(mTree.Path() + "/" + name, killed.Path() + "/" + name);
    }
    const auto start = std::chrono::steady_clock::now();
    eng::Prefs::Close();
    // The pending writes are on disk already: quit does not wait out the 10 s busy timeout.
    EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(5));
    other.reset();

    for (const std::string& folder : {killed.Path(), mTree.Path()}) {
        SCOPED_TRACE(folder == killed.Path() ? "after a kill" : "after a quit");
        ASSERT_TRUE(eng::Prefs::Open(folder));
        EXPECT_EQ(eng::Prefs::GetInt("Sessions"), 6);
        EXPECT_EQ(eng::Prefs::GetFloat("SessionsTime"), 61.25f);
        EXPECT_EQ(eng::Prefs::GetInt("Volume"), 3);
        EXPECT_FALSE(fs::exists(folder + "/" + eng::Prefs::cPendingFileName));
        eng::Prefs::Close();
    }
}

// A DeleteAll refused by the store reaches the side file as a delete of each row it hides: the next
// start removes those, keeps a row another instance added since, and stores what came after it.
TEST_F(PrefsSideFileTest, APendingDeleteAllRemovesTheRowsItHidAtTheNextStart) {
    ASSERT_TRUE(eng::Prefs::Open(mTree.Path()));
    eng::Prefs::SetInt("Sessions", 5);
    eng::Prefs::SetString("Name", "rider");
    auto other = std::make_unique<OtherConnection>(StorePath());
    ASSERT_EQ(other->Exec("BEGIN IMMEDIATE"), SQLITE_OK);
    eng::Prefs::Transaction([] {
        eng::Prefs::DeleteAll();
        eng::Prefs::SetInt("Fresh", 1);
    });
    eng::Prefs::RetryPending();  // the frame ends
    // The folder as a kill now leaves it.
    const test::TempTree killed;
    for (const char* name : {eng::Prefs::cFileName, "prefs.sqlite-wal", eng::Prefs::cPendingFileName})
        fs::copy_file(mTree.Path() + "/" + name, killed.Path() + "/" + name);
    other.reset();
    eng::Prefs::Close();
    ASSERT_EQ(OtherConnection(killed.Path() + "/" + eng::Prefs::cFileName)
                  .Exec("INSERT INTO prefs(key, type, value) VALUES('Added', 1, 7)"),
              SQLITE_OK);

    ASSERT_TRUE(eng::Prefs::Open(killed.Path()));
    EXPECT_FALSE(eng::Prefs::HasKey("Sessions"));
    EXPECT_FALSE(eng::Prefs::HasKey("Name"));
    EXPECT_EQ(eng::Prefs::GetInt("Fresh"), 1);
    EXPECT_EQ(eng::Prefs::GetInt("Added"), 7);
}

// A write over a row of a type the store does not know (an edited file) keeps the side file whole:
// that write is refused with its line, the others land.
TEST_F(PrefsSideFileTest, AWriteOverARowOfAnUnknownTypeLeavesTheSideFileWhole) {
    ASSERT_TRUE(eng::Prefs::Open(mTree.Path()));
    eng::Prefs::SetInt("Sessions", 5);
    eng::Prefs::SetInt("Odd", 1);
    auto other = std::make_unique<OtherConnection>(StorePath());
    ASSERT_EQ(other->Exec("UPDATE prefs SET type = 7 WHERE key = 'Odd'"), SQLITE_OK);
    ASSERT_EQ(other->Exec("BEGIN IMMEDIATE"), SQLITE_OK);
    eng::Prefs::Transaction([] {
        eng::Prefs::SetInt("Odd", 2);
        eng::Prefs::SetInt("Sessions", 6);
    });
    eng::Prefs::RetryPending();  // the frame ends
    const test::TempTree killed;
    for (const char* name : {eng::Prefs::cFileName, "prefs.sqlite-wal", eng::Prefs::cPendingFileName})
        fs::copy_file(mTree.Path() + "/" + name, killed.Path() + "/" + name);
    other.reset();
    eng::Prefs::Close();

    eng::LogCapture log;
    ASSERT_TRUE(eng::Prefs::Open(killed.Path()));
    EXPECT_EQ(eng::Prefs::GetInt("Sessions"), 6);
    EXPECT_EQ(log.Count("Pending preference writes file is damaged"), 0);
    EXPECT_EQ(log.Count("Pending preference write not applied, the store moved on - Odd"), 1);
}

// A side file left behind after its writes were stored (a kill between the commit and its removal)
// is not applied again, even over a value that has gone back to the one it was written against.
TEST_F(PrefsSideFileTest, ASideFileLeftAfterItsWritesLandedIsNotAppliedAgain) {
    ASSERT_TRUE(eng::Prefs::Open(mTree.Path()));
    eng::Prefs::SetString("Name", "a");
    auto other = std::make_unique<OtherConnection>(StorePath());
    ASSERT_EQ(other->Exec("BEGIN IMMEDIATE"), SQLITE_OK);
    eng::Prefs::SetString("Name", "b");
    eng::Prefs::RetryPending();  // the frame ends
    const std::string left = test::TempTree::Read(SidePath());
    ASSERT_FALSE(left.empty());
    other.reset();
    eng::Prefs::RetryPending();
    EXPECT_FALSE(fs::exists(SidePath()));
    eng::Prefs::SetString("Name", "a");
    eng::Prefs::Close();
    mTree.Write(eng::Prefs::cPendingFileName, left);

    eng::LogCapture log;
    ASSERT_TRUE(eng::Prefs::Open(mTree.Path()));
    EXPECT_EQ(eng::Prefs::GetString("Name"), "a");
    EXPECT_TRUE(log.Contains("stored already - not applied again"));
    EXPECT_FALSE(fs::exists(SidePath()));
}

// Before: a data folder named by a regular file said its side file was damaged and set aside, though
// there was none and nothing moved.
TEST_F(PrefsSideFileTest, ADataFolderThatIsAFileSaysNothingOfASideFile) {
    const std::string file = mTree.Write("not-a-folder", "text");
    eng::LogCapture log;
    eng::Prefs::Open(file);
    eng::Prefs::SetInt("Sessions", 1);
    EXPECT_EQ(eng::Prefs::GetInt("Sessions"), 1);
    EXPECT_TRUE(
        log.Contains("[prefs] Preference store could not be opened - values are kept for this run only"));
    EXPECT_EQ(log.Count("Pending preference writes file"), 0);
    EXPECT_EQ(test::TempTree::Read(file), "text");
}

// This layout gives back its id and, for each row, the row it was written against: none, or a value
// of each type with its signature.
TEST(PrefsPendingFileLayout, KeepsTheIdAndThePriorOfEveryRow) {
    PendingRows rows;
    rows.rows["New"] = IntRow(1);
    rows.rows["Changed"] = TextRow("after");
    rows.rows["Gone"] = std::nullopt;
    Row before = FloatRow(-0.5);
    before.signature = "0123456789abcdef";
    rows.priors.emplace();
    rows.priors->emplace("Changed", before);
    rows.priors->emplace("Gone", TextRow("was here"));
    rows.id = 0x8000000000000001ull;
    const std::string bytes = eng::prefs_detail::EncodePending(rows);
    const auto back = eng::prefs_detail::DecodePending(bytes);
    ASSERT_TRUE(back.has_value());
    EXPECT_EQ(back->id, rows.id);
    ASSERT_TRUE(back->priors.has_value());
    EXPECT_EQ(back->priors->size(), 2u);
    EXPECT_FALSE(back->priors->contains("New"));
    EXPECT_TRUE(eng::prefs_detail::SameRow(back->priors->at("Changed"), before));
    EXPECT_TRUE(eng::prefs_detail::SameRow(back->priors->at("Gone"), TextRow("was here")));
    EXPECT_TRUE(eng::prefs_detail::SameRow(back->rows.at("Changed"), TextRow("after")));
    EXPECT_FALSE(back->rows.at("Gone").has_value());
    // Any one byte cut or changed is refused here too.
    for (std::size_t at = 0; at < bytes.size(); ++at) {
        std::string changed = bytes;
        changed[at] = changed[at] == '0' ? '1' : '0';
        EXPECT_FALSE(eng::prefs_detail::DecodePending(changed).has_value()) << "changed at " << at;
        EXPECT_FALSE(eng::prefs_detail::DecodePending(bytes.substr(0, at)).has_value()) << "cut at " << at;
    }
}

}  // namespace
