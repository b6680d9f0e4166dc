#pragma once
// The preference store: int, float, bool and string values by key, one SQLite
// table in the data folder ("prefs.sqlite"). A write never waits on the file:
// it is durable once committed, and when another process holds the file (or
// the disk is full) the write is kept in memory and retried in order by the
// next write, RetryPending() (once a frame) and Close(). The writes the store
// refuses are also kept in a side file by the end of the frame (lone writes at
// most twice a second), so that a kill loses none; the next opening stores
// them before anything is read, each only over the value it was written
// against, only within what the game declared it reads the key with, and
// never twice. Reads see pending writes.
// Transaction() groups writes so that they land together or not at all, a kill
// in between included.
//
// A key that was never written reads as 0, 0.0f, false or "". A bool is stored
// as an int (1 or 0) and reads true only when the stored int is exactly 1.
// Reading a key with a getter of another type gives that getter's missing-key
// value and logs once per key while the store is open (int and bool share one
// type).
//
// Signed writes store a signature beside the value: a keyless FNV-1a checksum
// of key, type and value. Nothing checks it; it only marks the value as one the
// game wrote itself. A plain write clears the signature of its key.
//
// All operations are static. The store opens itself on first use in the
// current DataFolder::Root() and follows that folder when it changes; Open()
// pins it to a given folder until Close().
#include <cstddef>
#include <functional>
#include <string>
#include <string_view>

namespace eng {

class Prefs {
public:
    // File of the store inside its folder.
    static constexpr const char* cFileName = "prefs.sqlite";
    // Beside it: writes the store refused and that have not reached it since, stored at the next opening.
    static constexpr const char* cPendingFileName = "prefs.pending";

    // Opens (or creates) the store in `folder`, closing any open one. A store
    // that is damaged or not of our layout is logged and set aside under a name
    // of its own ("prefs.sqlite.damaged", then ".damaged.2", ...); so is a link
    // in place of the store, its log or the side file (the link itself, never
    // what it names); links in the folders above are followed.
    // When the folder or file cannot be written, the stored values are read and
    // this run's changes live in memory. A store another process holds past a
    // short wait is not damage: it finishes opening on a later access, and its
    // writes are kept pending until then. False when the store had to be replaced.
    static bool Open(const std::string& folder);
    // Closes the store after a last try at pending writes (those left wait in
    // the side file); the next access opens it again in the data folder.
    static void Close();
    static bool IsOpen();
    // Folder of the open store, "" when closed.
    static const std::string& Folder();

    static int GetInt(std::string_view key);
    static float GetFloat(std::string_view key);
    static bool GetBool(std::string_view key);
    static std::string GetString(std::string_view key);

    static void SetInt(std::string_view key, int value);
    static void SetFloat(std::string_view key, float value);
    static void SetBool(std::string_view key, bool value);
    static void SetString(std::string_view key, std::string_view value);

    static void SetSignedInt(std::string_view key, int value);
    static void SetSignedFloat(std::string_view key, float value);
    static void SetSignedBool(std::string_view key, bool value);
    static void SetSignedString(std::string_view key, std::string_view value);

    static bool HasKey(std::string_view key);
    // The signature stored beside the key's value (16 hex digits), "" after a
    // plain write or for a missing key.
    static std::string Signature(std::string_view key);
    static void DeleteKey(std::string_view key);
    static void DeleteAll();

    // Runs `body` as one transaction: its writes land together or not at all,
    // and its reads see the store as it is when it commits. When the store is
    // busy the body is kept and run again, in order, when a later try commits;
    // until then reads see what it wrote. Inside a body, this runs it inline.
    static void Transaction(std::function<void()> body);
    // Tries the pending writes again, oldest first; never waits on the file. Those still refused
    // are written to the side file here, once for every write of the frame.
    static void RetryPending();
    // Writes (single or transactions) not yet committed.
    static std::size_t PendingCount();

    // SQLite's full integrity check of the open store (opening it if needed).
    static bool CheckIntegrity();

    // What the game reads a key with: its type and the values it takes. A write an earlier run kept
    // in the side file lands only when it fits its key's declaration (a delete always does), whether
    // or not the store holds the key yet; the rest are refused with their line. A key never declared
    // is held to the store's own checks alone. Declarations are made before the store opens, outlive
    // Close(), and a key declared again takes the new one.
    static void DeclareInt(std::string_view key, int first, int last);
    // An int for which `accepts` holds.
    static void DeclareInt(std::string_view key, std::function<bool(int)> accepts);
    // 0 or 1: the only ints a bool is written as.
    static void DeclareBool(std::string_view key);
    // A finite float from `low` to `high`.
    static void DeclareFloat(std::string_view key, float low, float high);
    // Any text, or the texts for which `accepts` holds.
    static void DeclareString(std::string_view key, std::function<bool(std::string_view)> accepts = {});
    // Forgets every declaration.
    static void ForgetDeclarations();
};

}  // namespace eng
