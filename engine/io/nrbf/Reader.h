#pragma once
// Reads an NRBF stream into an object graph. Every stream is outside input: lengths and counts are
// checked against the limits below and the bytes remaining, nesting is bounded, every id must
// exist, and anything malformed or unsupported gives an error result (with a log line), never a
// crash, an exception or unbounded memory.
//
// Accepted: what a .NET binary serialiser writes for plain object graphs: library records anywhere
// between records, class records with member types, later objects citing them (also by negative
// metadata ids of value objects), references forward and backward (resolved once the whole stream is
// read), strings reached by reference, the three null forms in arrays, nested value objects,
// single-dimensional arrays of classes, objects, strings and bytes. Rejected: class records without
// member types, method calls, multi-dimensional or offset arrays, primitive arrays other than bytes,
// the Char and Decimal primitives, and reference cycles (our graphs have none).
//
// Surrogate hooks: a value object whose members are exactly the Singles x, y, z (in any order)
// becomes a Vector3 value; exactly w, x, y, z a Quaternion value; exactly value__ (Int32) an Enum
// value. Members are taken by name, so a quaternion reads right in either member order. The graph
// writes its 3-vectors and quaternions back under the first class names the stream gave them.
#include <cstddef>
#include <cstdint>
#include <memory>
#include <span>
#include <string>

#include "engine/io/nrbf/Graph.h"

namespace eng::nrbf {

// Hard limits for one stream, charged before anything is sized for what they count. A full
// recording (2,100 frames) has some 13,000 objects, 190,000 values and 14,000 references in about
// 1 MB, so these leave ample room while bounding memory to tens of MiB; a caller that knows what
// its streams hold passes tighter ones.
struct ReadLimits {
    std::size_t maxRecords = std::size_t{1} << 18;      // objects, arrays, strings and class records
    std::size_t maxValues = std::size_t{1} << 21;       // member values and array slots (24 bytes each)
    std::size_t maxReferences = std::size_t{1} << 20;   // references held to the end (16 bytes each)
    std::size_t maxMembers = 4096;                      // members of one class
    std::size_t maxStringBytes = std::size_t{1} << 20;  // one string or name, in bytes
    std::size_t maxDepth = 32;                          // records nested inside member values
};

struct ReadResult {
    std::unique_ptr<Graph> graph;  // null on error
    Value root;                    // refers into `graph`
    std::string error;             // a fixed text; empty on success
    std::size_t errorOffset = 0;   // where in the stream it was rejected, in bytes
    bool pastLimits = false;       // rejected for more records, values or references than allowed

    bool Ok() const { return error.empty(); }
    // The root as an object, or null (on error, or when the root is an array).
    const Object* RootObject() const { return root.AsObject(); }
    // The root as a byte array; false when it is anything else.
    bool RootBytes(std::span<const std::uint8_t>& out) const { return root.AsBytes(out); }
};

ReadResult Read(std::span<const std::uint8_t> bytes, const ReadLimits& limits = {});

}  // namespace eng::nrbf
