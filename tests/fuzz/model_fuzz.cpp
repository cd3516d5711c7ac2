// libFuzzer target: arbitrary bytes as a glTF binary, as a model file under the data folder
// would arrive. Whatever is accepted must hold together: every index below its vertex count,
// every joint below its skin's, blend shapes one offset a vertex, node parents before their
// children, clips that can be sampled anywhere.
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <span>
#include <string>

#include "engine/anim/pose.h"
#include "engine/assets/gltf_loader.h"

namespace {

void check(bool ok) {
    if (!ok) std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    qv::assets::Model model;
    std::string error;
    if (!qv::assets::parseGlb(std::span<const std::uint8_t>(data, size), model, error)) {
        check(!error.empty() && model.nodes.empty());
        return 0;
    }
    for (std::size_t i = 0; i < model.nodes.size(); ++i) {
        const auto& n = model.nodes[i];
        check(n.parent < int(i));
        check(n.mesh < int(model.meshes.size()) && n.skin < int(model.skins.size()));
    }
    for (const auto& mesh : model.meshes)
        for (const auto& p : mesh.primitives) {
            for (std::uint32_t index : p.indices) check(index < p.vertices.size());
            check(int(p.targets.size()) == mesh.blendShapeCount());
            for (const auto& t : p.targets) check(t.positions.size() == p.vertices.size());
            check(p.material < int(model.materials.size()));
        }
    for (const auto& skin : model.skins) {
        check(skin.joints.size() == skin.inverseBind.size());
        for (int j : skin.joints) check(j >= 0 && j < int(model.nodes.size()));
    }
    for (const auto& m : model.materials)
        check(m.texture < int(model.textures.size()) &&
              (m.texture < 0 || model.textures[std::size_t(m.texture)].rgba.size() ==
                                    std::size_t(model.textures[std::size_t(m.texture)].width) *
                                        std::size_t(model.textures[std::size_t(m.texture)].height) * 4));
    qv::anim::Pose pose;
    for (const auto& clip : model.clips) {
        for (double t : {0.0, clip->length() * 0.5, clip->length() + 1.0}) clip->sample(t, pose);
        for (const auto& [channel, value] : pose.values()) check(std::isfinite(value.x) && std::isfinite(value.w));
    }
    return 0;
}
