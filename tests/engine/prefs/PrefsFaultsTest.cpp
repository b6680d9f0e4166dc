// The store under faults: another process holding the write lock (past Close()
// too), a log that would grow without end, files that are damaged or of another
// layout, and a folder the game may not write.
#include <gtest/gtest.h>
#include <sqlite3.h>
#include <sys/stat.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <limits>
#include <memory>
#include <string>

#include "engine/core/Log.h"
#include "engine/prefs/PendingFile.h"
#include "engine/prefs/Prefs.h"
#include "support/TempTree.h"

namespace prefs_pending_test {
using Rows = eng::prefs_detail::PendingRows;
inline eng::prefs_detail::Row IntRow(long long v) {
    eng::prefs_detail::Row r;
    r.intValue = v;
    return r;
}
}  // namespace prefs_pending_test

namespace {

namespace fs = std::filesystem;

// A frame at the target rate of 60: no write may hold the main thread longer.
constexpr auto cFrame = std::chrono::microseconds(16667);

// A second connection to the store's file, as another instance of the game holds it.
class OtherConnection {
public:
    explicit OtherConnection(const std::string& path) { sqlite3_open(path.c_str(), &mDb); }
    ~OtherConnection() { sqlite3_close(mDb); }
    OtherConnection(const OtherConnection&) = delete;
    OtherConnection& operator=(const OtherConnection&) = delete;
    int Exec(const std::string& sql) { return sqlite3_exec(mDb, sql.c_str(), nullptr, nullptr, nullptr); }
    // The committed int of `key`, -1 when it is missing.
    int Committed(const std::string& key) {
        sqlite3_stmt* st = nullptr;
        sqlite3_prepare_v2(mDb, ("SELECT value FROM prefs WHERE key = '" + key + "'").c_str(), -1, &st,
                           nullptr);
        const int v = sqlite3_step(st) == SQLITE_ROW ? sqlite3_column_int(st, 0) : -1;
        sqlite3_finalize(st);
        return v;
    }

private:
    sqlite3* mDb = nullptr;
};

class PrefsFaultsTest : public ::testing::Test {
protected:
    void SetUp() override { eng::Prefs::Close(); }
    void TearDown() override { eng::Prefs::Close(); }
    std::string StorePath() const { return mTree.Path() + "/" + eng::Prefs::cFileName; }
    test::TempTree mTree;
};

// Before: each write waited 2 s for the lock and was then dropped.
TEST_F(PrefsFaultsTest, WriteLockHeldElsewhereNeitherWaitsNorLosesWrites) {
    ASSERT_TRUE(eng::Prefs::Open(mTree.Path()));
    eng::Prefs::SetInt("Sessions", 5);
    OtherConnection other(StorePath());
    ASSERT_EQ(other.Exec("BEGIN IMMEDIATE"), SQLITE_OK);

    eng::LogCapture log;
    const auto start = std::chrono::steady_clock::now();
    eng::Prefs::SetInt("Order", 1);
    eng::Prefs::SetInt("Order", 2);  // the later write must win when both land
    auto increment = [] { eng::Prefs::SetInt("Sessions", eng::Prefs::GetInt("Sessions") + 1); };
    eng::Prefs::Transaction(increment);
    const auto took = std::chrono::steady_clock::now() - start;
    EXPECT_LT(took, cFrame);
    EXPECT_EQ(eng::Prefs::PendingCount(), 3u);
    EXPECT_EQ(log.Count("[prefs] Preference store is busy"), 1);
    // Reads see what is pending; the file has none of it yet.
    EXPECT_EQ(eng::Prefs::GetInt("Order"), 2);
    EXPECT_EQ(eng::Prefs::GetInt("Sessions"), 6);
    EXPECT_EQ(other.Committed("Order"), -1);

    // The other instance adds its own session before letting go: the deferred sum counts it too.
    ASSERT_EQ(other.Exec("UPDATE prefs SET value = 10 WHERE key = 'Sessions'"), SQLITE_OK);
    eng::Prefs::RetryPending();  // still held: nothing lands, nothing waits
    EXPECT_EQ(eng::Prefs::PendingCount(), 3u);
    ASSERT_EQ(other.Exec("COMMIT"), SQLITE_OK);
    eng::Prefs::RetryPending();
    EXPECT_EQ(eng::Prefs::PendingCount(), 0u);
    EXPECT_EQ(other.Committed("Order"), 2);
    EXPECT_EQ(other.Committed("Sessions"), 11);
    EXPECT_EQ(eng::Prefs::GetInt("Sessions"), 11);
}

// Before: a store still held by the instance that created it (its first commit can take seconds on a
// busy disk) was opened as a copy in memory, and every write of the run was lost.
TEST_F(PrefsFaultsTest, StoreHeldElsewhereWhileOpeningKeepsWritesForTheFile) {
    OtherConnection other(StorePath());
    ASSERT_EQ(other.Exec("BEGIN EXCLUSIVE"), SQLITE_OK);  // a new file, held before it is ours
    eng::LogCapture log;
    EXPECT_TRUE(eng::Prefs::Open(mTree.Path()));  // busy is not damage: nothing is set aside
    eng::Prefs::SetInt("Sessions", 1);
    eng::Prefs::Transaction([] { eng::Prefs::SetInt("Sessions", eng::Prefs::GetInt("Sessions") + 1); });
    EXPECT_EQ(eng::Prefs::GetInt("Sessions"), 2);
    EXPECT_EQ(eng::Prefs::PendingCount(), 2u);
    eng::Prefs::RetryPending();  // still held: nothing lands
    EXPECT_EQ(eng::Prefs::PendingCount(), 2u);

    ASSERT_EQ(other.Exec("COMMIT"), SQLITE_OK);
    eng::Prefs::RetryPending();
    EXPECT_EQ(eng::Prefs::PendingCount(), 0u);
    EXPECT_EQ(other.Committed("Sessions"), 2);
    EXPECT_EQ(log.Count("[prefs] Preference store could not be opened"), 0);
    EXPECT_EQ(log.Count("[prefs] Preference store is busy"), 1);
    eng::Prefs::Close();
    ASSERT_TRUE(eng::Prefs::Open(mTree.Path()));
    EXPECT_EQ(eng::Prefs::GetInt("Sessions"), 2);
}

// A write or Close() after the lock goes lands what was pending, in order.
TEST_F(PrefsFaultsTest, PendingWritesLandWithTheNextWriteOrAtClose) {
    for (const bool byClose : {false, true}) {
        SCOPED_TRACE(byClose ? "close" : "next write");
        ASSERT_TRUE(eng::Prefs::Open(mTree.Path()));
        {
            OtherConnection other(StorePath());
            ASSERT_EQ(other.Exec("BEGIN IMMEDIATE"), SQLITE_OK);
            eng::Prefs::SetString("Name", "first");
            eng::Prefs::DeleteKey("Name");
            eng::Prefs::SetString("Name", "second");
            EXPECT_EQ(eng::Prefs::GetString("Name"), "second");
            ASSERT_EQ(other.Exec("COMMIT"), SQLITE_OK);
        }
        if (!byClose) eng::Prefs::SetInt("Later", 1);
        eng::Prefs::Close();
        ASSERT_TRUE(eng::Prefs::Open(mTree.Path()));
        EXPECT_EQ(eng::Prefs::GetString("Name"), "second");
        EXPECT_EQ(eng::Prefs::PendingCount(), 0u);
        eng::Prefs::DeleteAll();
        eng::Prefs::Close();
    }
}

// Before: 4 MB of log for an 8 KB store after a few thousand writes. Each write is its own durable
// commit, a sync of the log: ten thousand of them took 25 s on a busy disk, so the store lives in
// memory-backed files, where a sync costs nothing and the log grows and is cut back the same.
TEST_F(PrefsFaultsTest, LogStaysCappedAfterTenThousandWrites) {
    const test::TempTree tree("/dev/shm");
    const std::string store = tree.Path() + "/" + eng::Prefs::cFileName;
    ASSERT_TRUE(eng::Prefs::Open(tree.Path()));
    std::string key = "k00";
    for (int i = 0; i < 10000; ++i) {
        key[1] = static_cast<char>('0' + i % 50 / 10);
        key[2] = static_cast<char>('0' + i % 10);
        eng::Prefs::SetInt(key, i);
    }
    std::error_code ec;
    const auto logSize = fs::file_size(store + "-wal", ec);
    // Checkpointed every 64 pages of 4 KB (plus frame headers): never near the megabytes it reached.
    EXPECT_LT(logSize, 300u * 1024u);
    EXPECT_EQ(eng::Prefs::GetInt("k49"), 9999);
    eng::Prefs::Close();  // before its folder goes
}

// A damaged file, a table of another layout and a second damage each keep a copy of their own.
TEST_F(PrefsFaultsTest, EveryBadStoreIsSetAsideUnderItsOwnName) {
    const auto foreignLayout = [](const std::string& path) {
        OtherConnection db(path);
        db.Exec("CREATE TABLE prefs(name TEXT, number INTEGER); INSERT INTO prefs VALUES('Sessions', 3);");
    };
    const struct {
        const char* what;
        bool garbage;  // else a foreign layout
        const char* keptAs;
    } cases[] = {
        {"damaged", true, "prefs.sqlite.damaged"},
        {"foreign layout", false, "prefs.sqlite.damaged.2"},
        {"damaged again", true, "prefs.sqlite.damaged.3"},
    };
    int n = 0;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        eng::Prefs::Close();
        fs::remove(StorePath());
        fs::remove(StorePath() + "-wal");
        fs::remove(StorePath() + "-shm");
        const std::string garbage(4096, static_cast<char>('a' + n++));
        if (c.garbage) {
            mTree.Write(eng::Prefs::cFileName, garbage);
        } else {
            foreignLayout(StorePath());
        }
        const std::string before = test::TempTree::Read(StorePath());
        eng::LogCapture log;
        EXPECT_FALSE(eng::Prefs::Open(mTree.Path()));
        EXPECT_TRUE(log.Contains("[prefs] Preference store is damaged", eng::LogLevel::Error));
        EXPECT_EQ(test::TempTree::Read(mTree.Path() + "/" + c.keptAs), before);
        eng::Prefs::SetInt("Sessions", 7);
        eng::Prefs::Close();
        EXPECT_TRUE(eng::Prefs::Open(mTree.Path()));  // the new store is ours and keeps its writes
        EXPECT_EQ(eng::Prefs::GetInt("Sessions"), 7);
    }
    EXPECT_EQ(test::TempTree::Read(mTree.Path() + "/prefs.sqlite.damaged"), std::string(4096, 'a'));
}

// Before: an unwritable folder started a new player from an empty store.
TEST_F(PrefsFaultsTest, ReadOnlyFolderReadsStoredValuesAndKeepsChangesInMemory) {
    ASSERT_TRUE(eng::Prefs::Open(mTree.Path()));
    eng::Prefs::SetInt("Sessions", 12);
    eng::Prefs::SetSignedFloat("MaxSpeed", 41.5f);
    eng::Prefs::Close();
    const std::string stored = test::TempTree::Read(StorePath());
    ASSERT_EQ(::chmod(StorePath().c_str(), 0444), 0);
    ASSERT_EQ(::chmod(mTree.Path().c_str(), 0555), 0);
    // Root writes anywhere: the run that must be refused drops to an unprivileged user.
    EXPECT_EXIT(
        {
            if (::geteuid() == 0 && ::setuid(65534) != 0) std::_Exit(10);
            eng::LogCapture log;
            const bool replaced = !eng::Prefs::Open(mTree.Path());
            const bool logged = log.Contains("[prefs] Preference store could not be opened");
            const bool read =
                eng::Prefs::GetInt("Sessions") == 12 && eng::Prefs::GetFloat("MaxSpeed") == 41.5f;
            eng::Prefs::SetInt("Sessions", 13);
            const bool kept = eng::Prefs::GetInt("Sessions") == 13;
            eng::Prefs::Close();
            std::_Exit(replaced && logged ? (read ? (kept ? 0 : 3) : 2) : 1);
        },
        ::testing::ExitedWithCode(0), "");
    ::chmod(mTree.Path().c_str(), 0755);
    ::chmod(StorePath().c_str(), 0644);
    EXPECT_EQ(test::TempTree::Read(StorePath()), stored);  // the run's change stayed in memory
}

// Before: a store file that cannot be written, in a folder that can, dropped every write of the run,
// so the statistics of the ride just ended never showed.
TEST_F(PrefsFaultsTest, ReadOnlyFileKeepsTheRunsChangesInMemoryAsAReadOnlyFolderDoes) {
    ASSERT_TRUE(eng::Prefs::Open(mTree.Path()));
    eng::Prefs::SetInt("Sessions", 12);
    eng::Prefs::Close();
    const std::string stored = test::TempTree::Read(StorePath());
    ASSERT_EQ(::chmod(StorePath().c_str(), 0444), 0);
    ASSERT_EQ(::chmod(mTree.Path().c_str(), 0777), 0);
    EXPECT_EXIT(
        {
            if (::geteuid() == 0 && ::setuid(65534) != 0) std::_Exit(10);
            eng::LogCapture log;
            eng::Prefs::Open(mTree.Path());
            const bool read = eng::Prefs::GetInt("Sessions") == 12;
            eng::Prefs::SetInt("Sessions", 13);
            eng::Prefs::SetSignedFloat("MaxSpeed", 41.5f);
            const bool kept =
                eng::Prefs::GetInt("Sessions") == 13 && eng::Prefs::GetFloat("MaxSpeed") == 41.5f;
            const bool logged = log.Contains("values are kept for this run only", eng::LogLevel::Error);
            eng::Prefs::Close();
            std::_Exit(read ? (kept ? (logged ? 0 : 3) : 2) : 1);
        },
        ::testing::ExitedWithCode(0), "");
    ::chmod(mTree.Path().c_str(), 0755);
    ::chmod(StorePath().c_str(), 0644);
    EXPECT_EQ(test::TempTree::Read(StorePath()), stored);  // the run's changes stayed in memory
}

// A link planted in place of the store or its log is damage: the link itself is set aside (what it
// names is left as it was) and the run's writes go to a fresh store in the folder. The folder itself
// may be reached through a link of the user's.
TEST_F(PrefsFaultsTest, ALinkInPlaceOfTheStoreOrItsLogIsSetAsideAndItsTargetLeftAlone) {
    const struct {
        const char* what;
        const char* link;   // the file of the store the link stands for
        bool targetExists;  // else the link names a file not yet there
    } cases[] = {
        {"store linked to a file elsewhere", "prefs.sqlite", true},
        {"store linked to a missing file", "prefs.sqlite", false},
        {"log linked to a file elsewhere", "prefs.sqlite-wal", true},
    };
    for (const bool linkedFolder : {false, true}) {
        for (const auto& c : cases) {
            SCOPED_TRACE(std::string(c.what) + (linkedFolder ? ", the folder through a link" : ""));
            const test::TempTree folder, outside;
            const std::string given = linkedFolder ? outside.Path() + "/folder" : folder.Path();
            if (linkedFolder) fs::create_symlink(folder.Path(), given);
            const std::string target = outside.Path() + "/elsewhere";
            if (c.targetExists) outside.Write("elsewhere", "");
            ASSERT_TRUE(eng::Prefs::Open(given));  // a store of ours with its log beside it
            eng::Prefs::SetInt("Sessions", 3);
            eng::Prefs::Close();
            const std::string link = folder.Path() + "/" + c.link;
            fs::remove(link);
            fs::create_symlink(target, link);

            eng::LogCapture log;
            eng::Prefs::Open(given);
            eng::Prefs::SetInt("Sessions", 4);
            eng::Prefs::Close();
            EXPECT_TRUE(log.Contains("[prefs] Preference store is a link - set aside", eng::LogLevel::Error));
            EXPECT_FALSE(log.Contains("could not be opened"));
            EXPECT_EQ(fs::exists(target), c.targetExists);
            if (c.targetExists) {
                EXPECT_EQ(fs::file_size(target), 0u);
            }
            EXPECT_TRUE(fs::is_symlink(link + ".damaged"));
            EXPECT_EQ(fs::read_symlink(link + ".damaged"), target);
            EXPECT_FALSE(fs::is_symlink(link));
            EXPECT_TRUE(eng::Prefs::Open(given));
            EXPECT_EQ(eng::Prefs::GetInt("Sessions"), 4);
            eng::Prefs::Close();
        }
    }
}

// Before: Close() waited for the lock, logged, and dropped what was pending; the next start had none
// of it. Now the writes wait in the side file, land at the next opening (or behind the lock, if it
// is still held then, with reads seeing them), and the side file goes once they are in the store.
TEST_F(PrefsFaultsTest, WritesPendingBehindALockHeldPastCloseLandAtTheNextOpening) {
    const std::string side = mTree.Path() + "/" + eng::Prefs::cPendingFileName;
    ASSERT_TRUE(eng::Prefs::Open(mTree.Path()));
    eng::Prefs::SetInt("Sessions", 5);
    eng::Prefs::SetString("Gone", "soon");
    auto other = std::make_unique<OtherConnection>(StorePath());
    ASSERT_EQ(other->Exec("BEGIN IMMEDIATE"), SQLITE_OK);
    eng::Prefs::Transaction([] {
        eng::Prefs::SetSignedInt("Sessions", eng::Prefs::GetInt("Sessions") + 1);
        eng::Prefs::SetSignedFloat("SessionsTime", 61.25f);
    });
    eng::Prefs::DeleteKey("Gone");
    eng::Prefs::SetString("Name", "two words\nand a line");
    const std::string signature = eng::Prefs::Signature("Sessions");
    {
        eng::LogCapture log;
        eng::Prefs::Close();
        EXPECT_TRUE(log.Contains("Pending preference writes could not be stored", eng::LogLevel::Error));
        EXPECT_TRUE(log.Contains("Pending preference writes kept for the next start"));
    }
    EXPECT_EQ(other->Committed("Sessions"), 5);
    ASSERT_TRUE(fs::exists(side));

    const auto expectValues = [&] {
        EXPECT_EQ(eng::Prefs::GetInt("Sessions"), 6);
        EXPECT_EQ(eng::Prefs::Signature("Sessions"), signature);
        EXPECT_EQ(eng::Prefs::GetFloat("SessionsTime"), 61.25f);
        EXPECT_FALSE(eng::Prefs::HasKey("Gone"));
        EXPECT_EQ(eng::Prefs::GetString("Name"), "two words\nand a line");
    };
    // Still held at the next opening: the writes wait behind it again, and reads see them. The line
    // says they are kept (before, it said they were applied).
    {
        eng::LogCapture log;
        ASSERT_TRUE(eng::Prefs::Open(mTree.Path()));
        EXPECT_TRUE(
            log.Contains("[prefs] Pending preference writes of the last run kept for the next start"));
        EXPECT_EQ(log.Count("of the last run applied"), 0);
    }
    expectValues();
    EXPECT_EQ(eng::Prefs::PendingCount(), 1u);
    EXPECT_TRUE(fs::exists(side));
    ASSERT_EQ(other->Exec("ROLLBACK"), SQLITE_OK);
    eng::Prefs::RetryPending();
    EXPECT_EQ(eng::Prefs::PendingCount(), 0u);
    EXPECT_FALSE(fs::exists(side));
    EXPECT_EQ(other->Committed("Sessions"), 6);
    other.reset();
    eng::Prefs::Close();

    ASSERT_TRUE(eng::Prefs::Open(mTree.Path()));
    expectValues();
}

// A side file that is not whole, not ours or a link is set aside like any damaged file; the store
// keeps what it had.
TEST_F(PrefsFaultsTest, ADamagedSideFileIsSetAsideAndTheStoreKept) {
    prefs_pending_test::Rows rows;
    rows.rows["Sessions"] = prefs_pending_test::IntRow(9);
    const std::string good = eng::prefs_detail::EncodePending(rows);
    std::string flipped = good;
    flipped[flipped.find("set") + 4] ^= 1;
    std::string newer = good;
    newer.replace(newer.find(" 1\n"), 3, " 3\n");
    const struct {
        const char* what;
        std::string bytes;  // empty: a link to a good file elsewhere
    } cases[] = {
        {"garbage", std::string(300, 'x')},
        {"cut short", good.substr(0, good.size() - 9)},
        {"a byte changed", flipped},
        {"a later version", newer},
        {"a link", ""},
    };
    ASSERT_TRUE(eng::Prefs::Open(mTree.Path()));
    eng::Prefs::SetInt("Sessions", 3);
    eng::Prefs::Close();
    const std::string side = mTree.Path() + "/" + eng::Prefs::cPendingFileName;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const test::TempTree outside;
        if (c.bytes.empty()) {
            fs::create_symlink(outside.Write("good", good), side);
        } else {
            mTree.Write(eng::Prefs::cPendingFileName, c.bytes);
        }
        eng::LogCapture log;
        ASSERT_TRUE(eng::Prefs::Open(mTree.Path()));
        EXPECT_EQ(eng::Prefs::GetInt("Sessions"), 3);
        EXPECT_EQ(log.Count("[prefs] Pending preference writes file is"), 1);
        EXPECT_FALSE(fs::exists(fs::symlink_status(side)));
        EXPECT_TRUE(fs::exists(fs::symlink_status(side + ".damaged")));
        fs::remove(side + ".damaged");
        eng::Prefs::Close();
    }
}

// A store that takes no writes (a read-only file) keeps the side file's writes for the run only: the
// side file stays for a start that can store them.
TEST_F(PrefsFaultsTest, ASideFileStaysWhenTheStoreCanOnlyKeepItsWritesInMemory) {
    ASSERT_TRUE(eng::Prefs::Open(mTree.Path()));
    eng::Prefs::SetInt("Sessions", 3);
    eng::Prefs::Close();
    prefs_pending_test::Rows rows;
    rows.rows["Sessions"] = prefs_pending_test::IntRow(4);
    const std::string side =
        mTree.Write(eng::Prefs::cPendingFileName, eng::prefs_detail::EncodePending(rows));
    ASSERT_EQ(::chmod(StorePath().c_str(), 0444), 0);
    ASSERT_EQ(::chmod(mTree.Path().c_str(), 0777), 0);
    EXPECT_EXIT(
        {
            if (::geteuid() == 0 && ::setuid(65534) != 0) std::_Exit(10);
            eng::Prefs::Open(mTree.Path());
            const bool read = eng::Prefs::GetInt("Sessions") == 4;
            eng::Prefs::Close();
            std::_Exit(read ? (fs::exists(side) ? 0 : 2) : 1);
        },
        ::testing::ExitedWithCode(0), "");
    ::chmod(mTree.Path().c_str(), 0755);
    ::chmod(StorePath().c_str(), 0644);
    ASSERT_TRUE(eng::Prefs::Open(mTree.Path()));
    EXPECT_EQ(eng::Prefs::GetInt("Sessions"), 4);
    EXPECT_FALSE(fs::exists(side));
}

// The side file gives back every value as the store holds it: any byte in keys and texts, the
// float's every bit, signatures, deletes and a clear of everything before them.
TEST(PrefsPendingFile, KeepsEveryValueExactlyAndRefusesAnyChange) {
    using eng::prefs_detail::Row;
    using eng::prefs_detail::ValueType;
    prefs_pending_test::Rows rows;
    rows.cleared = true;
    rows.rows["Int"] = prefs_pending_test::IntRow(-2147483648LL);
    rows.rows[std::string("key with space\n\0 and nul", 24)] = prefs_pending_test::IntRow(1);
    Row f;
    f.type = ValueType::Float;
    f.floatValue = -0.0;
    f.signature = "00ff00ff00ff00ff";
    rows.rows["Float"] = f;
    Row nan = f;
    nan.floatValue = std::numeric_limits<double>::quiet_NaN();
    nan.floatNull = true;
    rows.rows["NaN"] = nan;
    Row text;
    text.type = ValueType::String;
    text.text = std::string("\xff\n\0end", 6);
    rows.rows["Text"] = text;
    rows.rows["Empty"] = Row{ValueType::String, 0, 0.0, false, "", ""};
    rows.rows["Deleted"] = std::nullopt;

    const std::string bytes = eng::prefs_detail::EncodePending(rows);
    const auto back = eng::prefs_detail::DecodePending(bytes);
    ASSERT_TRUE(back.has_value());
    EXPECT_TRUE(back->cleared);
    ASSERT_EQ(back->rows.size(), rows.rows.size());
    for (const auto& [key, row] : rows.rows) {
        SCOPED_TRACE(key);
        ASSERT_TRUE(back->rows.contains(key));
        const std::optional<Row>& got = back->rows.at(key);
        ASSERT_EQ(got.has_value(), row.has_value());
        if (!row) continue;
        EXPECT_EQ(got->type, row->type);
        EXPECT_EQ(got->intValue, row->intValue);
        EXPECT_EQ(std::memcmp(&got->floatValue, &row->floatValue, sizeof(double)), 0);
        EXPECT_EQ(got->floatNull, row->floatNull);
        EXPECT_EQ(got->text, row->text);
        EXPECT_EQ(got->signature, row->signature);
    }
    // Any one byte cut, changed or added is refused.
    for (std::size_t at = 0; at < bytes.size(); ++at) {
        std::string changed = bytes;
        changed[at] = changed[at] == '0' ? '1' : '0';
        EXPECT_FALSE(eng::prefs_detail::DecodePending(changed).has_value()) << "changed at " << at;
        EXPECT_FALSE(eng::prefs_detail::DecodePending(bytes.substr(0, at)).has_value()) << "cut at " << at;
    }
    EXPECT_FALSE(eng::prefs_detail::DecodePending(bytes + "\n").has_value());
}

}  // namespace
