// Skinned pilgrims under Mesa llvmpipe, offscreen at 1280x720: the Haram as free play shows it
// with both pilgrims walking on the spot side by side, whole frames as the window runs them (the
// state machines moved on, the 3D pass and the game's UI drawn, glFinish included so that the
// rasteriser's work is counted), against the same view with the rigid OBJ pilgrims of before in their place, in the
// same run (argument 0 rigid, 1 skinned); and reading every model file of the scene from disk
// (the pilgrims and garments from glTF, the Haram from OBJ), with the bytes the models hold and
// the most the reading held at once.
#include <benchmark/benchmark.h>
#include <epoxy/gl.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "app/shell/GamePlayManager.h"
#include "bench/loaded_app.h"
#include "engine/assets/data_root.h"
#include "engine/assets/mesh_library.h"
#include "engine/assets/model_library.h"
#include "engine/render/scene_renderer.h"
#include "engine/render/ui_renderer.h"
#include "engine/scene/anim/animator.h"
#include "engine/scene/mesh_renderer.h"
#include "engine/scene/physics/character_walker.h"
#include "engine/scene/skinned_mesh_renderer.h"
#include "engine/ui/button.h"
#include "tests/engine/render/allocation_count.h"

namespace {

namespace fs = std::filesystem;

// Today's rigid figure: one MeshRenderer per OBJ part, under `parent` at `x` metres to its right.
void rigidFigure(qv::World& world, qv::GameObject* parent, const std::string& name, float x,
                 const std::vector<std::pair<const char*, qv::Color>>& parts) {
    qv::GameObject* figure = world.createObject(name, &parent->transform());
    figure->transform().localPosition = {x, 0, 0};
    for (const auto& [file, colour] : parts) {
        auto* r = world.createObject(file, &figure->transform())->AddComponent<qv::MeshRenderer>();
        r->meshPath = std::string("media/models/") + file;
        r->material.color = colour;
    }
}

void BM_DrawMakkaPilgrims720p(benchmark::State& state) {
    const bool skinned = state.range(0) == 1;
    state.SetLabel(skinned ? "skinned glTF pilgrims" : "rigid OBJ pilgrims");
    qv::bench::withLoadedMainMenu(
        state, skinned ? "pilgrims_skinned" : "pilgrims_rigid",
        [&](qv::program::App& app, qv::program::WindowFrontEnd& window) {
            qv::World& world = app.world();
            if (qv::GameObject* play = world.findByPath("/MainCanvas/MainMenuePanel/freePlayButton"))
                play->GetComponent<qv::ui::Button>()->click();
            for (int k = 0; k < 600 && !qv::app::GamePlayManager::instance; ++k) app.frame();
            // The gameplay set-up shows the chosen pilgrim on its first frames; the figures are
            // set up after it.
            for (int k = 0; k < 5; ++k) app.frame();
            qv::GameObject* walker = world.findByPath("/Pilgrims/TpsCharacter");
            qv::GameObject* male = world.findByPath("/Pilgrims/TpsCharacter/MalePilgrim");
            qv::GameObject* female = world.findByPath("/Pilgrims/TpsCharacter/FemalePilgrim");
            if (!qv::app::GamePlayManager::instance || !walker || !male || !female) {
                state.SkipWithError("the Haram never showed");
                return;
            }
            // The figures walk on the spot whatever the stick says.
            walker->GetComponent<qv::CharacterWalker>()->figures.clear();
            female->transform().localPosition = {0.9f, 0, 0};
            male->SetActive(skinned);
            female->SetActive(skinned);
            if (skinned) {
                for (qv::GameObject* f : {male, female}) f->GetComponent<qv::Animator>()->SetBool("Walk", true);
            } else {
                const qv::Color skin{0.73f, 0.5f, 0.38f, 1}, white{0.97f, 0.96f, 0.94f, 1},
                    dark{0.16f, 0.13f, 0.11f, 1};
                rigidFigure(world, walker, "RigidMale", 0,
                            {{"male_pilgrim_skin.obj", skin},
                             {"male_pilgrim_hair.obj", dark},
                             {"male_pilgrim_ihram.obj", white},
                             {"pilgrim_sandals.obj", dark}});
                rigidFigure(world, walker, "RigidFemale", 0.9f,
                            {{"female_pilgrim_skin.obj", skin},
                             {"female_pilgrim_abaya.obj", dark},
                             {"female_pilgrim_hijab.obj", dark},
                             {"pilgrim_sandals.obj", dark}});
            }
            // A whole frame as the window runs it: the state machines, then the 3D pass and the UI.
            auto frame = [&] {
                app.frame();
                glFinish();
            };
            // The models reach the GPU and the walk's cross-fade ends.
            for (int k = 0; k < 30; ++k) frame();
            for (auto _ : state) frame();
            state.counters["draw_calls"] = window.sceneRenderer().lastFrame().drawCalls;
            state.counters["skinned"] =
                double(world.renderInstances().ofKind(qv::SkinnedMeshRenderer::drawKind()).size());
        },
        1280, 720);
}
BENCHMARK(BM_DrawMakkaPilgrims720p)
    ->Arg(0)
    ->Arg(1)
    ->Unit(benchmark::kMillisecond)
    ->MeasureProcessCPUTime()
    ->UseRealTime();

// Every model file of the scene, read and checked as a renderer first asks for it.
void BM_LoadSceneModels(benchmark::State& state) {
    std::vector<std::string> files;
    for (const auto& e : fs::directory_iterator(qv::assets::dataPath("media/models")))
        files.push_back("media/models/" + e.path().filename().string());
    std::sort(files.begin(), files.end());
    const bool anyGlb = std::any_of(files.begin(), files.end(),
                                    [](const std::string& f) { return qv::assets::hasExtension(f, ".glb"); });
    if (!anyGlb) {
        state.SkipWithError("no glTF models under data/media/models");
        return;
    }
    std::int64_t peak = 0;
    std::size_t held = 0, vertices = 0;
    for (auto _ : state) {
        qv::assets::clearModelCache();
        qv::assets::clearMeshCache();
        qv::testing::AllocationCount count;
        held = vertices = 0;
        for (const std::string& f : files) {
            if (qv::assets::hasExtension(f, ".glb")) {
                if (auto m = qv::assets::loadModel(f)) {
                    held += m->memoryBytes();
                    for (const auto& mesh : m->meshes)
                        for (const auto& p : mesh.primitives) vertices += p.vertices.size();
                }
            } else if (qv::assets::hasExtension(f, ".obj")) {
                if (auto m = qv::assets::loadMesh(f)) {
                    held += m->vertices.size() * sizeof(qv::assets::MeshVertex) + m->indices.size() * 4;
                    vertices += m->vertices.size();
                }
            }
        }
        peak = std::max(peak, count.peakBytes());
    }
    state.counters["files"] = double(files.size());
    state.counters["held_MiB"] = double(held) / (1 << 20);
    state.counters["peak_MiB"] = double(peak) / (1 << 20);
    state.counters["vertices"] = double(vertices);
    qv::assets::clearModelCache();
    qv::assets::clearMeshCache();
}
BENCHMARK(BM_LoadSceneModels)->Unit(benchmark::kMillisecond);

}  // namespace
