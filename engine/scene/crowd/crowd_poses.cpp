// sampleCrowdPoses: each sample starts from the rest pose, so a clip that leaves a node alone
// leaves it at rest. The walk's ground speed is the planted foot's: whichever joint is lowest
// moves back under the body at the speed the body goes forward, for the part of the cycle it
// stays lowest.
#include "engine/scene/crowd/crowd_poses.h"

#include <algorithm>

#include "engine/assets/model_lod.h"

namespace qv {
namespace {

// Appends `count` poses of `clip` (null or a single pose: the rest pose, once) over its length;
// the composed node transforms of each go to `nodes` when given.
int samplePoses(const assets::Model& model, int skin, const anim::Clip* clip, int count,
                std::vector<glm::mat4>& out, std::vector<std::vector<glm::mat4>>* nodes) {
    if (!clip || !(clip->length() > 0)) count = 1;
    std::vector<glm::mat4> local(model.nodes.size()), global, joints;
    anim::Pose pose;
    for (int k = 0; k < count; ++k) {
        std::vector<assets::NodeTransform> transforms;
        for (const assets::ModelNode& n : model.nodes) transforms.push_back({n.translation, n.rotation, n.scale});
        if (clip && clip->length() > 0) {
            pose.clear();
            clip->sample(clip->length() * double(k) / double(count), pose);
            for (const auto& [channel, value] : pose.values()) {
                const int node = model.findNode(channel.target);
                if (node >= 0) transforms[std::size_t(node)].set(channel.property, value);
            }
        }
        for (std::size_t i = 0; i < local.size(); ++i) local[i] = assets::Model::localMatrix(transforms[i]);
        model.composeNodes(local, global);
        model.jointMatrices(skin, global, joints);
        out.insert(out.end(), joints.begin(), joints.end());
        if (nodes) nodes->push_back(global);
    }
    return count;
}

// Metres a second the body goes forward (+Z) in the walk whose composed nodes are `nodes`,
// `seconds` apart; 0 when no joint stays planted.
float plantedSpeed(const assets::ModelSkin& skin, const std::vector<std::vector<glm::mat4>>& nodes, double seconds) {
    const auto lowest = [&](const std::vector<glm::mat4>& g) {
        int best = skin.joints.front();
        for (int j : skin.joints)
            if (g[std::size_t(j)][3].y < g[std::size_t(best)][3].y) best = j;
        return best;
    };
    double back = 0, time = 0;
    for (std::size_t k = 0; k < nodes.size(); ++k) {
        const std::vector<glm::mat4>& now = nodes[k];
        const std::vector<glm::mat4>& next = nodes[(k + 1) % nodes.size()];
        const int foot = lowest(now);
        if (lowest(next) != foot) continue;
        back += now[std::size_t(foot)][3].z - next[std::size_t(foot)][3].z;
        time += seconds;
    }
    return time > 0 ? float(back / time) : 0.0f;
}

}  // namespace

bool sampleCrowdPoses(CrowdFigureModel& figure, std::string& why) {
    const assets::Model& model = *figure.model;
    const auto skinOf = [&](int mesh) {
        for (const assets::ModelNode& n : model.nodes)
            if (n.mesh == mesh && n.skin >= 0) return n.skin;
        return -1;
    };
    figure.skin = figure.parts.empty() ? -1 : skinOf(figure.parts.front().mesh);
    if (figure.skin < 0) {
        why = "their parts have no skin";
        return false;
    }
    std::erase_if(figure.parts, [&](const CrowdFigureModel::Part& p) { return skinOf(p.mesh) != figure.skin; });
    const assets::ModelSkin& skin = model.skins[std::size_t(figure.skin)];
    figure.joints = int(skin.joints.size());
    figure.poses.clear();
    const anim::ClipPtr walk = model.findClip("walk"), idle = model.findClip("idle");
    std::vector<std::vector<glm::mat4>> walkNodes;
    figure.walkPoses = samplePoses(model, figure.skin, walk.get(), kCrowdWalkPoses, figure.poses, &walkNodes);
    figure.walkSeconds = walk ? std::max(float(walk->length()), 0.1f) : 1.0f;
    figure.idlePoses = idle ? samplePoses(model, figure.skin, idle.get(), kCrowdIdlePoses, figure.poses, nullptr) : 0;
    figure.idleSeconds = idle ? std::max(float(idle->length()), 0.1f) : 1.0f;
    if (walk && figure.walkPoses > 1) {
        const float speed = plantedSpeed(skin, walkNodes, walk->length() / double(figure.walkPoses));
        // A clip whose feet never plant (or slide forward) keeps a pilgrim's usual stride.
        if (speed > 0.1f) figure.walkMetres = speed * figure.walkSeconds;
    }
    return true;
}

}  // namespace qv

namespace qv {

namespace {
constexpr float kSkinInset = 0.015f;
}  // namespace

void makeCrowdModel(CrowdFigureModel& figure) {
    auto copy = std::make_shared<assets::Model>(*figure.model);
    for (std::size_t m = 0; m < copy->meshes.size(); ++m) {
        assets::ModelMesh& mesh = copy->meshes[m];
        const bool shown = std::any_of(figure.parts.begin(), figure.parts.end(),
                                       [&](const CrowdFigureModel::Part& p) { return p.mesh == int(m); });
        std::vector<assets::ModelPrimitive> nearer, farther;
        if (!shown) mesh.primitives.clear();
        const bool skin = std::any_of(figure.parts.begin(), figure.parts.end(), [&](const CrowdFigureModel::Part& p) {
            return p.mesh == int(m) && p.paint == CrowdPaint::Skin;
        });
        // The skin holds the faces and hands, which a coarse cell turns to cones; the cloth, most
        // of the triangles, keeps its shape at twice the cell.
        const float cell = skin ? assets::kCoarseCell : kCrowdCoarseCell;
        // The farther figures' meshes are coarsened down to small parts (hair), which two dozen
        // figures would otherwise draw in full; a few dozen triangles (sandals) are left alone.
        bool coarsens = false;
        for (const assets::ModelPrimitive& p : mesh.primitives) coarsens |= p.indices.size() / 3 > kCrowdCoarsenAbove;
        for (const assets::ModelPrimitive& p : mesh.primitives) {
            const std::size_t triangles = p.indices.size() / 3;
            nearer.push_back(triangles > assets::kCoarsenAbove ? assets::coarsened(p, assets::kCoarseCell) : p);
            if (coarsens) farther.push_back(triangles > kCrowdCoarsenAbove ? assets::coarsened(p, cell) : p);
        }
        // Coarse cloth cuts corners that the finer body beneath keeps: the skin is drawn a little
        // inside itself, so that it does not show through the garments.
        for (assets::ModelPrimitive& p : skin ? farther : nearer)
            for (assets::ModelVertex& v : p.vertices) v.position -= v.normal * (skin ? kSkinInset : 0.0f);
        mesh.primitives = std::move(nearer);
        mesh.coarse = std::move(farther);
    }
    figure.model = std::move(copy);
}

}  // namespace qv
