#pragma once
// The recording's inner stream laid down and taken up record by record, without building an object
// graph: a full recording is some 13,000 objects, and the graph step cost several times what LZF
// does. The bytes are those the graph writer lays out for the same recording; a stream of any other
// layout (a peer's, or a damaged one) is not taken here and goes to the general reader.
#include <cstdint>
#include <memory>
#include <span>
#include <vector>

#include "game/Replay/ReplayData.h"
#include "game/Types/BoardGrabType.h"

namespace replay_stream {

// A trick's grab list holds each grab kind at most once.
inline constexpr std::int32_t cMaxGrabs = static_cast<std::int32_t>(BoardGrabType::ALL) + 1;

void WriteRecording(const ReplayData& replayData, std::vector<std::uint8_t>& out);
// Null when the bytes are not laid out as WriteRecording lays a recording out.
std::unique_ptr<ReplayData> ReadRecording(std::span<const std::uint8_t> bytes);

}  // namespace replay_stream
