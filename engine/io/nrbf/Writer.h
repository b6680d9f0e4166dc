#pragma once
// Writes an object graph as an NRBF stream laid out as a real .NET serialiser lays it out, so that
// such a serialiser reads it back (given a binder for our library and class names).
#include <cstdint>
#include <vector>

#include "engine/io/nrbf/Graph.h"

namespace eng::nrbf {

// Lays out everything reachable from `root` (a reference to an object or array of `graph`) into
// `out`, replacing its contents:
// - the stream header (root id 1, header id -1, version 1.0), then the root, then every referenced
//   object and array as a top-level record in the order first met, then the message end;
// - one id counter for libraries, objects, strings and arrays; objects nested by value (enumeration
//   values, 3-vectors, quaternions, value objects) take negated ids from the same counter;
// - a library record just before the first record that cites the library; the first object of a
//   class carries its member names and types, later ones cite it (ClassWithId);
// - equal strings written once and referred to afterwards; runs of nulls in arrays as one null
//   record, a null run of up to 255, or a longer null run.
// False, with a log line and `out` empty, when the graph is invalid (Graph::Valid) or the root is
// not an object or array of the graph.
bool Write(const Graph& graph, const Value& root, std::vector<std::uint8_t>& out);

}  // namespace eng::nrbf
