#pragma once
// Builds expected or hand-made NRBF bytes field by field, so a test reads like the record layout.
#include <bit>
#include <cstdint>
#include <string_view>
#include <vector>

#include "engine/io/nrbf/NrbfTypes.h"
#include "tests/engine/nrbf/GameNames.h"

namespace nrbf_test {

struct StreamBytes {
    std::vector<std::uint8_t> b;

    StreamBytes& U8(int v) {
        b.push_back(static_cast<std::uint8_t>(v));
        return *this;
    }
    StreamBytes& Rec(eng::nrbf::RecordType r) { return U8(static_cast<int>(r)); }
    StreamBytes& I32(std::int32_t v) {
        for (int i = 0; i < 4; ++i) U8(static_cast<int>((static_cast<std::uint32_t>(v) >> (8 * i)) & 0xFF));
        return *this;
    }
    StreamBytes& U64(std::uint64_t v) {
        for (int i = 0; i < 8; ++i) U8(static_cast<int>((v >> (8 * i)) & 0xFF));
        return *this;
    }
    StreamBytes& F32(float v) { return I32(std::bit_cast<std::int32_t>(v)); }
    // Length-prefixed string; the tests' strings are all shorter than 128 bytes.
    StreamBytes& Str(std::string_view s) {
        U8(static_cast<int>(s.size()));
        b.insert(b.end(), s.begin(), s.end());
        return *this;
    }
    StreamBytes& Header(std::int32_t rootId = 1) {
        return Rec(eng::nrbf::RecordType::SerializedStreamHeader).I32(rootId).I32(-1).I32(1).I32(0);
    }
    StreamBytes& Library(std::int32_t id, std::string_view name = cGameLibrary) {
        return Rec(eng::nrbf::RecordType::BinaryLibrary).I32(id).Str(name);
    }
    StreamBytes& End() { return Rec(eng::nrbf::RecordType::MessageEnd); }
};

}  // namespace nrbf_test
