/*
 * Builds and takes apart small values that the object-graph model, writer and reader share: the
 * full name of a list class, the capacity a list grows to, the size of a primitive, and the 64-bit
 * stored date-time. The date-time functions agree on one layout, ticks under a 62-bit mask and the
 * kind above it, so the mask and the shift must change together.
 */
#include "engine/io/nrbf/NrbfTypes.h"

namespace eng::nrbf {
namespace {
constexpr std::uint64_t cTicksMask = (std::uint64_t{1} << 62) - 1;
constexpr int cKindShift = 62;
}  // namespace

std::string ListClassName(std::string_view elementClass, std::string_view library) {
    std::string name(cListClassPrefix);
    name += "[[";
    name += elementClass;
    name += ", ";
    name += library;
    name += "]]";
    return name;
}

// A count of 5 doubles 4 to 8. Doubling stops at 1 << 30, since one more step would overflow a
// signed 32-bit value; a larger count is returned as it is.
std::int32_t GrownCapacity(std::int32_t count) {
    if (count <= 0) return 0;
    std::int32_t capacity = 4;  // the list's first allocation
    while (capacity < count && capacity < (1 << 30)) capacity *= 2;
    return capacity < count ? count : capacity;
}

int PrimitiveSize(PrimitiveType type) {
    switch (type) {
        case PrimitiveType::Boolean:
        case PrimitiveType::Byte:
        case PrimitiveType::SByte:
            return 1;
        case PrimitiveType::Int16:
        case PrimitiveType::UInt16:
            return 2;
        case PrimitiveType::Int32:
        case PrimitiveType::UInt32:
        case PrimitiveType::Single:
            return 4;
        case PrimitiveType::Double:
        case PrimitiveType::Int64:
        case PrimitiveType::UInt64:
        case PrimitiveType::TimeSpan:
        case PrimitiveType::DateTime:
            return 8;
        default:
            return 0;
    }
}

std::uint64_t StoredLocalTime(std::int64_t localTicks) {
    // The mask keeps a negative tick count from spilling into the kind bits.
    return (static_cast<std::uint64_t>(localTicks) & cTicksMask) |
           (static_cast<std::uint64_t>(DateTimeKind::Local) << cKindShift);
}

std::int64_t StoredTicks(std::uint64_t stored) {
    return static_cast<std::int64_t>(stored & cTicksMask);
}

DateTimeKind StoredKind(std::uint64_t stored) {
    const auto bits = static_cast<unsigned>(stored >> cKindShift);
    return bits == 0 ? DateTimeKind::Unspecified : bits == 1 ? DateTimeKind::Utc : DateTimeKind::Local;
}

std::int64_t LocalTicks(std::uint64_t stored, std::int64_t utcOffsetTicks) {
    const std::int64_t ticks = StoredTicks(stored);
    return StoredKind(stored) == DateTimeKind::Utc ? ticks + utcOffsetTicks : ticks;
}

}  // namespace eng::nrbf
