// qorvath-navmesh: the authors' command that builds the navigation mesh of a scene's floor from
// its solid colliders and writes it where the crowd reads it. Run it again after the scene's
// static geometry changes; it prints how long the build took and what it made.
//
//   qorvath-navmesh [--scene scenes/Makka.json] [--out data/navmesh/makka.nav]
#include <chrono>
#include <cstdio>
#include <string>

#include "engine/assets/data_root.h"
#include "engine/crowd/nav_mesh.h"
#include "src/navmesh/scene_geometry.h"

int main(int argc, char** argv) {
    std::string scene = "scenes/Makka.json", out = qv::assets::dataPath("navmesh/makka.nav");
    for (int i = 1; i < argc; ++i) {
        const std::string a = argv[i];
        if ((a == "--scene" || a == "--out") && i + 1 < argc)
            (a == "--scene" ? scene : out) = argv[++i];
        else {
            std::fprintf(stderr, "usage: qorvath-navmesh [--scene SCENE.json] [--out FILE.nav]\n");
            return 2;
        }
    }
    const auto start = std::chrono::steady_clock::now();
    std::string error;
    std::size_t triangles = 0;
    auto mesh = qv::navmesh::crowdMesh(scene, error, &triangles);
    if (!mesh) {
        std::fprintf(stderr, "%s\n", error.c_str());
        return 1;
    }
    const double ms = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
    if (!mesh->save(out, error)) {
        std::fprintf(stderr, "%s\n", error.c_str());
        return 1;
    }
    std::printf("%s: %zu triangles in, %d polygons out, in %.0f ms: %s\n", scene.c_str(), triangles,
                mesh->polygonCount(), ms, out.c_str());
    return 0;
}
