#pragma once
// A replay model written as an NRBF stream by our writer; a failed write fails the calling test.
#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "engine/io/nrbf/Writer.h"
#include "tests/engine/nrbf/GameNames.h"
#include "tests/engine/nrbf/ReplayModel.h"

namespace nrbf_test {

template <typename Model>
std::vector<std::uint8_t> Serialise(const Model& model) {
    eng::nrbf::Graph g(cGameNames);
    const eng::nrbf::Value root = replay_model::ToGraph(g, model);
    std::vector<std::uint8_t> out;
    EXPECT_TRUE(eng::nrbf::Write(g, root, out));
    return out;
}

}  // namespace nrbf_test
