// The main of the benchmark program: the run keeps its files in a temporary data folder of its
// own, so a benchmark that touches the profile or saves a recording never writes beside the
// program or into the player's own folder.
#include <benchmark/benchmark.h>

#include "engine/io/ScopedDataFolder.h"
#include "engine/prefs/Prefs.h"

int main(int argc, char** argv) {
    const eng::ScopedDataFolder data;
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    eng::Prefs::Close();  // before the folder goes
    return 0;
}
