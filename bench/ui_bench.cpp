// The UI's own costs, without drawing: building the main menu's drawn tree afresh (what each
// frame and each pointer event once did), taking it from the cache when nothing changed, and a
// tap on a button through hit testing and pointer routing.
#include <benchmark/benchmark.h>

#include "engine/scene/world.h"
#include "engine/ui/ui_input.h"
#include "engine/ui/ui_tree_cache.h"
#include "tests/engine/render/menu_fixture.h"

namespace {

constexpr qv::ui::PixelSize kScreen{1920, 1080};

void BM_UiTreeBuildMainMenu(benchmark::State& state) {
    qv::World world;
    qv::render::testing::buildMainMenu(world);
    qv::ui::UiTree tree;
    for (auto _ : state) {
        qv::ui::buildUiTree(world, kScreen, tree);
        benchmark::DoNotOptimize(tree.nodes.data());
    }
    state.counters["nodes"] = double(tree.nodes.size());
}
BENCHMARK(BM_UiTreeBuildMainMenu);

void BM_UiTreeCachedMainMenu(benchmark::State& state) {
    qv::World world;
    qv::render::testing::buildMainMenu(world);
    qv::ui::UiTreeCache cache;
    for (auto _ : state) benchmark::DoNotOptimize(cache.get(world, kScreen).nodes.data());
    state.counters["builds"] = double(cache.builds());
}
BENCHMARK(BM_UiTreeCachedMainMenu);

void BM_UiTapMainMenu(benchmark::State& state) {
    qv::World world;
    qv::render::testing::buildMainMenu(world);
    qv::ui::UiInput input(world);
    input.setScreen(kScreen);
    const qv::ui::UiTree& tree = input.tree();
    const qv::GameObject* button = world.findByPath("/Canvas/MainMenuePanel/ummraButton");
    const qv::Vec2 at = tree.nodes[qv::ui::nodeOf(tree, button)].box.center();
    for (auto _ : state) {
        input.pointer({qv::ui::PointerPhase::Down, at, 0, true});
        input.pointer({qv::ui::PointerPhase::Up, at, 0, false});
    }
    state.counters["builds"] = double(input.treeBuilds());
}
BENCHMARK(BM_UiTapMainMenu);

}  // namespace
