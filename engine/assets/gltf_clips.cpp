// A model's animations as keyframe clips: each channel of the file becomes a curve on the node
// it moves, named by the node's path, in the scenes' mirrored space. Linear keys stay linear;
// a step is held until the next key; a cubic spline keeps its values and runs straight between
// them (the figures' clips are sampled densely by their authoring tool, so the difference does
// not show). Blend-shape weights become one curve per blend shape, on the 0-100 scale.
#include <algorithm>
#include <cmath>
#include <memory>

#include "engine/anim/keyframe_clip.h"
#include "engine/assets/gltf_accessor.h"
#include "engine/assets/gltf_convert.h"

namespace qv::assets::gltf {
namespace {

using anim::Interpolation;
using anim::Key;

bool fail(std::string& error, std::string text) {
    error = std::move(text);
    return false;
}

enum class Mode { Linear, Step, Cubic };

// Keys from times and one value per time; a step becomes a pair of keys at each change.
template <class V>
std::vector<Key<V>> keysOf(const std::vector<float>& times, const std::vector<V>& values, Mode mode) {
    std::vector<Key<V>> keys;
    keys.reserve(times.size() * (mode == Mode::Step ? 2 : 1));
    for (std::size_t i = 0; i < times.size(); ++i) {
        if (mode == Mode::Step && i > 0) keys.push_back({times[i], values[i - 1], Interpolation::Linear});
        keys.push_back({times[i], values[i], Interpolation::Linear});
    }
    return keys;
}

// The sampler's values, `width` numbers each, one element per time (a cubic spline's tangents
// dropped).
bool valuesOf(const tinygltf::Model& file, int accessor, int width, std::size_t times, Mode mode,
              std::vector<float>& out, std::string& error) {
    std::vector<float> all;
    if (!readFloats(file, accessor, width, all, error)) return false;
    const std::size_t per = mode == Mode::Cubic ? 3 : 1;
    if (all.size() != times * per * std::size_t(width))
        return fail(error, "accessor " + std::to_string(accessor) + " has " + std::to_string(all.size()) +
                               " numbers for " + std::to_string(times) + " keys");
    out.resize(times * std::size_t(width));
    for (std::size_t k = 0; k < times; ++k)
        for (int c = 0; c < width; ++c)
            out[k * std::size_t(width) + std::size_t(c)] =
                all[(k * per + (per == 3 ? 1 : 0)) * std::size_t(width) + std::size_t(c)];
    return true;
}

bool readChannel(const tinygltf::Model& file, const tinygltf::Animation& a, const tinygltf::AnimationChannel& ch,
                 const std::vector<int>& nodeOf, const Model& model, anim::KeyframeClip& clip, std::string& error) {
    if (ch.sampler < 0 || std::size_t(ch.sampler) >= a.samplers.size())
        return fail(error, "a channel names a sampler that does not exist");
    if (ch.target_node < 0 || std::size_t(ch.target_node) >= nodeOf.size())
        return fail(error, "a channel moves a node that does not exist");
    // A node outside the scene moves nothing that is drawn.
    const int node = nodeOf[std::size_t(ch.target_node)];
    if (node < 0) return true;
    const tinygltf::AnimationSampler& s = a.samplers[std::size_t(ch.sampler)];
    const Mode mode = s.interpolation == "STEP"          ? Mode::Step
                      : s.interpolation == "CUBICSPLINE" ? Mode::Cubic
                                                         : Mode::Linear;

    std::vector<float> times;
    if (!readFloats(file, s.input, 1, times, error)) return false;
    if (times.empty()) return fail(error, "a sampler has no keys");
    for (std::size_t i = 0; i < times.size(); ++i)
        if (times[i] < 0 || (i > 0 && times[i] < times[i - 1]))
            return fail(error, "a sampler's key times are not in order");

    const std::string& path = model.nodes[std::size_t(node)].path;
    std::vector<float> v;
    const std::size_t n = times.size();
    if (ch.target_path == "translation" || ch.target_path == "scale") {
        if (!valuesOf(file, s.output, 3, n, mode, v, error)) return false;
        std::vector<Vec3> values(n);
        const bool moves = ch.target_path == "translation";
        for (std::size_t k = 0; k < n; ++k) {
            const Vec3 x(v[k * 3], v[k * 3 + 1], v[k * 3 + 2]);
            values[k] = moves ? mirrored(x) : x;
        }
        clip.vectors({path, moves ? anim::Property::Position : anim::Property::Scale, 0}, keysOf(times, values, mode));
    } else if (ch.target_path == "rotation") {
        if (!valuesOf(file, s.output, 4, n, mode, v, error)) return false;
        std::vector<Quat> values(n);
        for (std::size_t k = 0; k < n; ++k) {
            Quat q(v[k * 4 + 3], v[k * 4], v[k * 4 + 1], v[k * 4 + 2]);
            values[k] = glm::length(q) > 0 ? mirrored(glm::normalize(q)) : Quat(1, 0, 0, 0);
        }
        clip.rotations({path, anim::Property::Rotation, 0}, keysOf(times, values, mode));
    } else if (ch.target_path == "weights") {
        const int mesh = model.nodes[std::size_t(node)].mesh;
        if (mesh < 0) return fail(error, "a channel sets blend-shape weights of a node without a mesh");
        const int shapes = model.meshes[std::size_t(mesh)].blendShapeCount();
        if (shapes == 0) return fail(error, "a channel sets blend-shape weights of a mesh without blend shapes");
        std::vector<float> all;
        if (!readFloats(file, s.output, 1, all, error)) return false;
        if (all.size() != n * std::size_t(shapes) * (mode == Mode::Cubic ? 3 : 1))
            return fail(error, "a weights channel has not one weight per blend shape and key");
        for (int k = 0; k < shapes; ++k) {
            std::vector<float> values(n);
            for (std::size_t t = 0; t < n; ++t) {
                // A cubic spline's keys hold tangents, values and tangents for all shapes in turn.
                const std::size_t at =
                    mode == Mode::Cubic ? (t * 3 + 1) * std::size_t(shapes) : t * std::size_t(shapes);
                values[t] = std::clamp(all[at + std::size_t(k)], 0.0f, 1.0f) * 100.0f;
            }
            clip.weights({path, anim::Property::Weight, k}, keysOf(times, values, mode));
        }
    }
    // Other paths (extensions') are passed over.
    return true;
}

}  // namespace

bool readClips(const tinygltf::Model& file, const std::vector<int>& nodeOf, Model& model, std::string& error) {
    std::vector<std::shared_ptr<anim::KeyframeClip>> clips;
    for (std::size_t i = 0; i < file.animations.size(); ++i) {
        const tinygltf::Animation& a = file.animations[i];
        auto clip = std::make_shared<anim::KeyframeClip>(a.name.empty() ? "clip" + std::to_string(i) : a.name);
        for (const tinygltf::AnimationChannel& ch : a.channels)
            if (!readChannel(file, a, ch, nodeOf, model, *clip, error)) {
                error = "animation " + std::to_string(i) + " '" + clip->name() + "': " + error;
                return false;
            }
        clips.push_back(std::move(clip));
    }
    // A clip holds every channel that any clip of the model moves, those it leaves alone at
    // rest: so a cross-fade from a clip that bends the spine to one that does not straightens
    // it, and the figure's pose never keeps what the clip before left behind.
    std::vector<anim::Channel> all;
    for (const auto& clip : clips)
        for (const anim::Channel& c : clip->channels())
            if (std::find(all.begin(), all.end(), c) == all.end()) all.push_back(c);
    for (const auto& clip : clips) {
        const std::vector<anim::Channel> has = clip->channels();
        for (const anim::Channel& c : all) {
            if (std::find(has.begin(), has.end(), c) != has.end()) continue;
            const ModelNode& node = model.nodes[std::size_t(model.findNode(c.target))];
            switch (c.property) {
                case anim::Property::Position:
                    clip->vectors(c, {{0, node.translation}});
                    break;
                case anim::Property::Scale:
                    clip->vectors(c, {{0, node.scale}});
                    break;
                case anim::Property::Rotation:
                    clip->rotations(c, {{0, node.rotation}});
                    break;
                case anim::Property::Weight:
                    clip->weights(c, {{0, model.meshes[std::size_t(node.mesh)].defaultWeights[std::size_t(c.index)]}});
                    break;
            }
        }
    }
    model.clips.assign(clips.begin(), clips.end());
    return true;
}

}  // namespace qv::assets::gltf
