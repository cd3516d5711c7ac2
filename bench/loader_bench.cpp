// The data loader's speed: the strict JSON reader against nlohmann/json on the same text, and
// reading plus making a generated scene of 2,000 objects (a 40-object template used 50 times).
// Files are written to a temporary data root, so the source tree is never touched.
#include <benchmark/benchmark.h>

#include <nlohmann/json.hpp>

#include <filesystem>
#include <fstream>
#include <string>

#include "engine/assets/data_root.h"
#include "engine/assets/json_document.h"
#include "engine/scene/component_registry.h"
#include "engine/scene/game_object.h"
#include "engine/scene/scene.h"
#include "engine/scene/scene_file_loader.h"

namespace {

struct BenchLabel : qv::Component {
    std::string text;
    int size = 0;
    qv::Vec3 offset{0, 0, 0};
    qv::Ref<qv::GameObject> target;
};

std::string element(int i, const std::string& target = ".") {
    return "{\"name\": \"Item" + std::to_string(i) + "\", \"position\": [" + std::to_string(i) +
           ", 2.5, -1], \"components\": [{\"type\": \"BenchLabel\", \"fields\": {\"text\": \"label " +
           std::to_string(i) + "\", \"size\": 14, \"offset\": [1, 2, 3], \"target\": \"" + target + "\"}}]}";
}

// A template of 40 objects under one root, and a scene that uses it `uses` times.
const std::filesystem::path& benchRoot() {
    static const std::filesystem::path root = [] {
        auto dir = std::filesystem::temp_directory_path() / "qv_loader_bench";
        std::filesystem::create_directories(dir / "prefabs");
        std::filesystem::create_directories(dir / "scenes");
        std::string tpl = "{\"root\": {\"name\": \"Panel\", \"children\": [";
        for (int i = 0; i < 39; ++i) tpl += (i ? ", " : "") + element(i);
        std::ofstream(dir / "prefabs/panel.json") << tpl << "]}}";
        std::string scene = "{\"objects\": [";
        for (int i = 0; i < 50; ++i)
            scene += std::string(i ? ", " : "") + "{\"template\": \"prefabs/panel.json\", \"name\": \"P" +
                     std::to_string(i) +
                     "\", \"overrides\": {\"Item3\": {\"components\": {\"BenchLabel\": "
                     "{\"fields\": {\"text\": \"changed\"}}}}}}";
        std::ofstream(dir / "scenes/big.json") << scene << "]}";
        std::string flat = "{\"objects\": [";
        for (int i = 0; i < 10000; ++i) flat += (i ? ", " : "") + element(i, "/Item0");
        std::ofstream(dir / "scenes/flat.json") << flat << "]}";
        return dir;
    }();
    return root;
}

std::string sampleText() {
    std::string s = "{\"objects\": [";
    for (int i = 0; i < 2000; ++i) s += (i ? ", " : "") + element(i);
    return s + "]}";
}

// Registers the benchmark's component, points the data root at the generated files, and gives a
// scene file loader.
std::shared_ptr<qv::SceneFileLoader> benchLoader() {
    qv::registerType<BenchLabel>("BenchLabel")
        .field("text", &BenchLabel::text)
        .field("size", &BenchLabel::size)
        .field("offset", &BenchLabel::offset)
        .field("target", &BenchLabel::target);
    qv::assets::setDataRoot(benchRoot().string());
    return qv::makeSceneFileLoader();
}

void BM_StrictJsonParse(benchmark::State& state) {
    const std::string text = sampleText();
    for (auto _ : state) {
        qv::assets::JsonValue v;
        qv::assets::JsonError e;
        benchmark::DoNotOptimize(qv::assets::parseJson(text, v, e));
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * text.size()));
}
BENCHMARK(BM_StrictJsonParse)->Unit(benchmark::kMillisecond);

void BM_NlohmannJsonParse(benchmark::State& state) {
    const std::string text = sampleText();
    for (auto _ : state) benchmark::DoNotOptimize(nlohmann::json::parse(text));
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * text.size()));
}
BENCHMARK(BM_NlohmannJsonParse)->Unit(benchmark::kMillisecond);

void BM_SceneReadAndMake(benchmark::State& state) {
    auto loader = benchLoader();
    for (auto _ : state) {
        std::string error;
        auto prepared = loader->read("scenes/big.json", error);
        qv::Scene scene("big", 0);
        if (!prepared || !loader->instantiate(*prepared, scene, error)) state.SkipWithError(error.c_str());
        benchmark::DoNotOptimize(scene.roots().size());
    }
    qv::assets::setDataRoot("");
}
BENCHMARK(BM_SceneReadAndMake)->Unit(benchmark::kMillisecond);

// Making 10,000 objects with one component each from data already read and checked: the part of
// a scene load that runs on the main thread. Reported per object.
void BM_MakeFromParsed(benchmark::State& state) {
    auto loader = benchLoader();
    std::string error;
    auto prepared = loader->read("scenes/flat.json", error);
    if (!prepared) {
        state.SkipWithError(error.c_str());
        return;
    }
    for (auto _ : state) {
        qv::Scene scene("flat", 0);
        if (!loader->instantiate(*prepared, scene, error)) state.SkipWithError(error.c_str());
        benchmark::DoNotOptimize(scene.roots().size());
        state.PauseTiming();  // freeing the scene is not part of making it
        { qv::Scene drop = std::move(scene); }
        state.ResumeTiming();
    }
    state.SetItemsProcessed(state.iterations() * 10000);
    qv::assets::setDataRoot("");
}
BENCHMARK(BM_MakeFromParsed)->Unit(benchmark::kMillisecond);

}  // namespace
