// Cost of one durable preference write (one synced commit) and of one read; and of a ride's end (one
// transaction of the statistics a session adds) committed, or refused behind another process's lock
// and kept in the side file at the frame's end.
#include <benchmark/benchmark.h>
#include <sqlite3.h>

#include <string>

#include "CountedLoop.h"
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

// The 24 statistics a session adds to, each read and written signed, as one transaction.
constexpr int cRideKeys = 24;

void EndRide() {
    eng::Prefs::Transaction([] {
        for (int k = 0; k < cRideKeys; ++k) {
            const std::string key = "Stat" + std::to_string(k);
            eng::Prefs::SetSignedInt(key, eng::Prefs::GetInt(key) + 1);
        }
    });
}

void BM_PrefsRideEndCommitted(benchmark::State& state) {
    eng::ScopedDataFolder folder;
    eng::Prefs::Close();
    EndRide();
    bench_counts::CountedLoop(state, [] {
        EndRide();
        eng::Prefs::RetryPending();  // the frame's end
    });
    eng::Prefs::Close();
}
BENCHMARK(BM_PrefsRideEndCommitted)->Apply(bench_counts::FixedUnderCount);

// Each iteration: another process takes the lock, the ride's end is refused and kept in the side file
// at the frame's end, the lock goes and the next frame lands it (and removes the side file).
void BM_PrefsRideEndRefused(benchmark::State& state) {
    eng::ScopedDataFolder folder;
    eng::Prefs::Close();
    EndRide();
    sqlite3* other = nullptr;
    sqlite3_open((folder.Path() + "/" + eng::Prefs::cFileName).c_str(), &other);
    bench_counts::CountedLoop(state, [other] {
        sqlite3_exec(other, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr);
        EndRide();
        eng::Prefs::RetryPending();
        sqlite3_exec(other, "ROLLBACK", nullptr, nullptr, nullptr);
        eng::Prefs::RetryPending();
    });
    if (eng::Prefs::PendingCount() != 0) state.SkipWithError("a ride's end did not land");
    sqlite3_close(other);
    eng::Prefs::Close();
}
BENCHMARK(BM_PrefsRideEndRefused)->Apply(bench_counts::FixedUnderCount);

}  // namespace
