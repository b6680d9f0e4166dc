#pragma once
// The binding of recordings and header lists to their file bytes: the names the files carry, the
// member order of every record, the date-time form, and the two layers of a recording file (an
// outer stream holding one byte array, LZF, the inner stream of the recording). Files are outside
// input: every read checks what it takes and gives nothing, with a log line, on a fault.
#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <span>
#include <vector>

#include "engine/core/Clock.h"
#include "engine/io/nrbf/NrbfTypes.h"
#include "game/Replay/ReplayData.h"
#include "game/Replay/ReplayDataHeader.h"

class ReplayFileFormat {
public:
    // The library and class names the game's files are written under.
    static const eng::nrbf::LibraryNames& Names();

    // A local date-time as the files store it: its wall-clock ticks with the Local kind, as the
    // formatter the files come from stores it (the same bits under every time zone).
    static std::uint64_t StoredDateTime(const eng::DateTime& local);
    // Back to local time; a Utc-kind value (not ours) is converted with the clock's zone.
    static eng::DateTime LocalDateTime(std::uint64_t stored);

    // The most headers a list holds: the game keeps no more saved rides than this. At some 100 kB a
    // recording (2,100 frames packed) they fill 100 MB of the data folder, and their page builds an
    // item for each.
    static constexpr std::size_t cMaxHeaders = 1000;
    // The longest data path a header holds: "/" and a file name, which the platform holds to
    // NAME_MAX (255) bytes. The game's own are some 20 ("/767793600.001.rep").
    static constexpr std::size_t cMaxDataPathBytes = 1 + 255;

    // The most a recording's inner stream unpacks to: a full ring of 2,100 frames takes about 1 MiB
    // (469 bytes a frame at the least), so four leave room for another writer's layout while a file
    // of zeros (which pack some 88 to 1) cannot make the game hold the LZF cap of 64 MiB.
    static constexpr std::size_t cMaxRecordingBytes = std::size_t{4} << 20;
    // The largest recording file, read no further when it is larger: the inner stream packed by LZF,
    // which at worst keeps 32 bytes as a literal run behind one control byte (4 MiB * 33/32 =
    // 4.13 MiB), in an outer stream whose header, array record and end take 28 bytes; 4 KiB more
    // for a peer's library records.
    static constexpr std::size_t cMaxRecordingFileBytes = cMaxRecordingBytes / 32 * 33 + 4096;
    // The largest header list. A list written before the cap of cMaxHeaders may hold more, all
    // kept: 16 MiB holds 4,096 headers of 4 KiB (over twice one that repeats every class record and
    // carries the longest path, 1.5 kB) or some 38,000 of the game's own (435 bytes each).
    static constexpr std::size_t cMaxHeaderListBytes = std::size_t{16} << 20;

    // The header list's stream. Reading gives the first cMaxHeaders headers, and a data path past
    // cMaxDataPathBytes as "", which names no recording. The headers past them (a list written
    // before the cap) go to `rest`, each once, or are refused with a line when `rest` is null.
    static bool WriteHeaders(const std::vector<ReplayDataHeader>& headers, std::vector<std::uint8_t>& out);
    static std::optional<std::vector<ReplayDataHeader>> ReadHeaders(
        std::span<const std::uint8_t> bytes, std::vector<ReplayDataHeader>* rest = nullptr);

    // The recording's own (inner) stream.
    static bool WriteRecording(const ReplayData& replayData, std::vector<std::uint8_t>& out);
    static std::unique_ptr<ReplayData> ReadRecording(std::span<const std::uint8_t> bytes);

    // A whole recording file: the inner stream, compressed, as the root byte array of an outer stream.
    static bool WriteRecordingFile(const ReplayData& replayData, std::vector<std::uint8_t>& out);
    static std::unique_ptr<ReplayData> ReadRecordingFile(std::span<const std::uint8_t> bytes);

private:
    // The reads themselves; the public ones refuse a file whose load runs out of memory.
    static std::optional<std::vector<ReplayDataHeader>> HeadersFrom(std::span<const std::uint8_t> bytes,
                                                                    std::vector<ReplayDataHeader>* rest);
    static std::unique_ptr<ReplayData> RecordingFrom(std::span<const std::uint8_t> bytes);
    static std::unique_ptr<ReplayData> RecordingFileFrom(std::span<const std::uint8_t> bytes);
};
