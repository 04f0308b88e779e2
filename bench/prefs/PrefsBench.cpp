// Preference store costs: a full save of a large store, one change (a journal
// append) and opening a saved store. Links with engine and benchmark::benchmark_main.
#include <benchmark/benchmark.h>

#include <stdlib.h>

#include <filesystem>
#include <string>
#include <system_error>

#include "engine/prefs/PreferenceStore.h"

namespace {

namespace fs = std::filesystem;
using engine::PreferenceStore;

constexpr int kKeys = 5000;

// A fresh folder for one benchmark, removed afterwards.
class BenchFolder {
public:
    BenchFolder() {
        std::string pattern = (fs::temp_directory_path() / "prefs-bench-XXXXXX").string();
        if (!::mkdtemp(pattern.data())) throw std::system_error(errno, std::generic_category(), "mkdtemp");
        path_ = pattern;
    }
    ~BenchFolder() {
        std::error_code ignored;
        fs::remove_all(path_, ignored);
    }
    const fs::path& path() const { return path_; }

private:
    fs::path path_;
};

// Keys shaped like the game's: per-level counters, found-word lists, a few flags.
void Fill(PreferenceStore& store) {
    for (int n = 0; n < kKeys; ++n) {
        const std::string level = std::to_string(n / 4);
        switch (n % 4) {
            case 0: store.SetInt("openWords" + level, n); break;
            case 1: store.SetInt("numberOfWords" + level, 12); break;
            case 2: store.SetString("words" + level, "кот дом сон нос рост торс "); break;
            case 3: store.SetFloat("float" + level, 2.7f * static_cast<float>(n)); break;
        }
    }
}

void BM_Save5000Keys(benchmark::State& state) {
    BenchFolder folder;
    PreferenceStore store(folder.path());
    Fill(store);
    for (auto _ : state) benchmark::DoNotOptimize(store.Save());
    state.counters["file_bytes"] = static_cast<double>(fs::file_size(store.FilePath()));
}
BENCHMARK(BM_Save5000Keys)->Unit(benchmark::kMillisecond);

void BM_SetIntJournalAppend(benchmark::State& state) {
    BenchFolder folder;
    PreferenceStore store(folder.path());
    Fill(store);
    store.Save();
    std::int32_t value = 0;
    for (auto _ : state) {
        store.SetInt("openWords12", ++value);
        // Keeps the journal from growing without bound over millions of iterations.
        if (value % 100000 == 0) {
            state.PauseTiming();
            store.Save();
            state.ResumeTiming();
        }
    }
}
BENCHMARK(BM_SetIntJournalAppend)->Unit(benchmark::kMicrosecond);

void BM_Open5000Keys(benchmark::State& state) {
    BenchFolder folder;
    {
        PreferenceStore store(folder.path());
        Fill(store);
        store.Save();
    }
    for (auto _ : state) {
        PreferenceStore store(folder.path());
        benchmark::DoNotOptimize(store.HasKey("level"));
    }
}
BENCHMARK(BM_Open5000Keys)->Unit(benchmark::kMillisecond);

}  // namespace
