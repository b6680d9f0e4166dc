// Cost of one durable preference write (one synced commit) and of one read.
#include <benchmark/benchmark.h>

#include "engine/io/ScopedDataFolder.h"
#include "engine/prefs/Prefs.h"

namespace {

void BM_PrefsSetInt(benchmark::State& state) {
    eng::ScopedDataFolder folder;
    eng::Prefs::Close();
    int i = 0;
    for (auto _ : state) eng::Prefs::SetInt("Sessions", ++i);
    eng::Prefs::Close();
}
BENCHMARK(BM_PrefsSetInt);

void BM_PrefsGetInt(benchmark::State& state) {
    eng::ScopedDataFolder folder;
    eng::Prefs::Close();
    eng::Prefs::SetInt("Sessions", 5);
    for (auto _ : state) benchmark::DoNotOptimize(eng::Prefs::GetInt("Sessions"));
    eng::Prefs::Close();
}
BENCHMARK(BM_PrefsGetInt);

}  // namespace
