// docs/modules.md's engine rows against the link graph the build writes (engine-modules.txt).
#include <gtest/gtest.h>

#include <fstream>
#include <map>
#include <set>
#include <sstream>
#include <string>
#include <vector>

namespace {

using Graph = std::map<std::string, std::set<std::string>>;

// Drops spaces and tabs at both ends, so "  a b " gives "a b". A blank string returns early,
// because substr would throw on the npos that the search gives. Table cells and graph keys pass
// through here, so padding cannot make two keys of one module.
std::string Trim(const std::string& s) {
    const auto b = s.find_first_not_of(" \t");
    if (b == std::string::npos) return "";
    return s.substr(b, s.find_last_not_of(" \t") - b + 1);
}

// A file that cannot be opened gives an empty string, not an error, so the caller must check what
// it parsed.
std::string ReadFile(const std::string& path) {
    std::ifstream in(path);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

// "module: a b c" per line.
Graph ParseLinkGraph(const std::string& text) {
    Graph graph;
    std::istringstream lines(text);
    for (std::string line; std::getline(lines, line);) {
        const auto colon = line.find(':');
        if (colon == std::string::npos) continue;
        // Indexing makes the entry even when no names follow, so "core:" still counts as a module,
        // with an empty set.
        auto& deps = graph[Trim(line.substr(0, colon))];
        std::istringstream words(line.substr(colon + 1));
        for (std::string w; words >> w;) deps.insert(w);
    }
    return graph;
}

// The engine rows of the module table: folder `engine/<m>`, and the modules named in the "may
// use" cell before its first ';' with parenthesised notes dropped. "standard library" names none;
// "everything in the engine" names every other engine row.
Graph ParseModuleTable(const std::string& text) {
    Graph graph;
    // Modules that may use everything wait here until the last row is read, as later rows can
    // still add modules.
    std::vector<std::string> everything;
    std::istringstream lines(text);
    for (std::string line; std::getline(lines, line);) {
        std::vector<std::string> cells;
        std::istringstream row(line);
        for (std::string cell; std::getline(row, cell, '|');) cells.push_back(Trim(cell));
        // "| a | b | c |" splits into "", a, b, c.
        if (cells.size() < 4 || cells[2].rfind("`engine/", 0) != 0) continue;
        // The opening backtick and "engine/" take 8 characters and the closing backtick one more:
        // "`engine/core`" has 13, so 13 - 9 = 4 are kept.
        const std::string module = cells[2].substr(8, cells[2].size() - 9);
        std::string uses = cells[3].substr(0, cells[3].find(';'));
        std::string plain;
        // The cut at ';' can fall inside a note: "core, loop (`Time`; phase hooks)" arrives as
        // "core, loop (`Time`". The depth then stays at 1 to the end, and "core, loop " is kept.
        int depth = 0;
        for (char c : uses) {
            if (c == '(') ++depth;
            // Tested after '(' raises the depth and before ')' lowers it, so both brackets go with
            // the note, and so do the commas in it that would split names.
            if (depth == 0) plain += c;
            if (c == ')' && depth > 0) --depth;
        }
        auto& deps = graph[module];
        if (Trim(plain) == "everything in the engine") {
            everything.push_back(module);
            continue;
        }
        std::istringstream names(plain);
        for (std::string name; std::getline(names, name, ',');) {
            name = Trim(name);
            if (!name.empty() && name != "standard library") deps.insert(name);
        }
    }
    // This inserts only into the sets of modules already in the map, so the loop over the map
    // stays valid.
    for (const auto& module : everything)
        for (const auto& [other, unused] : graph)
            if (other != module) graph[module].insert(other);
    return graph;
}

TEST(ModuleTable, ReadsTheModulesOfEachEngineRow) {
    const std::string table =
        "| module | folder | may use |\n"
        "|---|---|---|\n"
        "| core | `engine/core` | standard library |\n"
        "| ui | `engine/ui` | core, render (Texture, DrawList2D), text; stb |\n"
        "| scene | `engine/scene` | core, loop (`Time`; phase hooks) |\n"
        "| harness | `engine/testing` | everything in the engine |\n"
        "| game | `game/Core` | engine; `game/UI` |\n";
    // Keys come from the folder, not the first column, so the harness row appears as testing.
    const Graph expected = {
        {"core", {}},
        {"ui", {"core", "render", "text"}},
        {"scene", {"core", "loop"}},
        {"testing", {"core", "scene", "ui"}},
    };
    EXPECT_EQ(ParseModuleTable(table), expected);
}

TEST(ModuleTable, MatchesTheEngineLinkGraph) {
    const Graph doc = ParseModuleTable(ReadFile(KS_MODULES_DOC));
    const Graph build = ParseLinkGraph(ReadFile(KS_MODULE_GRAPH));
    // Stops the test here, since the first loop below would find nothing to compare in an empty
    // graph.
    ASSERT_FALSE(build.empty()) << "no link graph at " << KS_MODULE_GRAPH;
    for (const auto& [module, deps] : build) {
        const auto row = doc.find(module);
        if (row == doc.end()) {
            ADD_FAILURE() << "engine/" << module << " is built but has no row in docs/modules.md";
            continue;
        }
        // Whole sets are compared, so a link missing from the row fails just as an extra one does.
        EXPECT_EQ(row->second, deps) << "engine/" << module << ": the row and the links differ";
    }
    // The other direction: the loop above visits only built modules and would pass over a row for
    // one that is gone.
    for (const auto& [module, deps] : doc)
        EXPECT_TRUE(build.count(module))
            << "docs/modules.md lists engine/" << module << ", which the build does not have";
}

}  // namespace
