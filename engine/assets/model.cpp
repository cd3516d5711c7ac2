// Model: lookups by name and the tree composed in one pass, parents first.
#include "engine/assets/model.h"

#include <algorithm>

namespace qv::assets {

// Turns a model's parent-indexed node list into matrices for drawing. A pose is written into node
// transforms channel by channel, each becomes a local matrix, composing chains these down the
// tree, and the joint matrices are taken from the composed result, so the steps must run in that
// order. Lookups by name are linear scans where the first match wins.
int Model::findNode(const std::string& path) const {
    for (std::size_t i = 0; i < nodes.size(); ++i)
        if (nodes[i].path == path) return int(i);
    return -1;
}

anim::ClipPtr Model::findClip(const std::string& clipName) const {
    for (const anim::ClipPtr& c : clips)
        if (c->name() == clipName) return c;
    return nullptr;
}

glm::mat4 Model::localMatrix(Vec3 translation, Quat rotation, Vec3 scale) {
    glm::mat4 m = glm::mat4_cast(rotation);
    // Scaling the rotation's columns equals multiplying by a scale matrix on the right, so a point
    // is scaled first, then rotated, then moved.
    m[0] *= scale.x;
    m[1] *= scale.y;
    m[2] *= scale.z;
    m[3] = glm::vec4(translation, 1.0f);
    return m;
}

void Model::composeNodes(const std::vector<glm::mat4>& local, std::vector<glm::mat4>& global) const {
    global.resize(nodes.size());
    for (std::size_t i = 0; i < nodes.size(); ++i) {
        const int p = nodes[i].parent;
        // Reads the parent's finished matrix, so a parent must have a lower index than its child;
        // `local` needs an entry for each node.
        global[i] = p >= 0 ? global[std::size_t(p)] * local[i] : local[i];
    }
}

void Model::jointMatrices(int skin, const std::vector<glm::mat4>& global, std::vector<glm::mat4>& out) const {
    const ModelSkin& s = skins[std::size_t(skin)];
    out.resize(s.joints.size());
    // Right to left: the inverse bind takes a rest vertex into the joint's own space, then the
    // joint's composed matrix carries it to the pose. `skin` is not range-checked.
    for (std::size_t j = 0; j < s.joints.size(); ++j) out[j] = global[std::size_t(s.joints[j])] * s.inverseBind[j];
}

bool NodeTransform::set(anim::Property property, const anim::ChannelValue& value) {
    switch (property) {
        case anim::Property::Position:
            translation = Vec3(value);
            return true;
        case anim::Property::Rotation:
            rotation = anim::toQuat(value);
            return true;
        case anim::Property::Scale:
            scale = Vec3(value);
            return true;
        case anim::Property::Weight:
            break;
    }
    return false;
}

bool isClosedSurface(const std::vector<std::uint32_t>& indices) {
    if (indices.empty()) return false;
    std::vector<std::uint64_t> edges;
    edges.reserve(indices.size());
    // Packs each directed edge as from-index high, to-index low: triangle 0,1,2 gives 0-1, 1-2 and
    // 2-0. The index count must be a multiple of three, or the last triangle reads past the end.
    for (std::size_t t = 0; t < indices.size(); t += 3)
        for (std::size_t k = 0; k < 3; ++k)
            edges.push_back(std::uint64_t(indices[t + k]) << 32 | indices[t + (k + 1) % 3]);
    std::sort(edges.begin(), edges.end());
    // Each directed edge once, and its reverse there too.
    for (std::size_t i = 0; i < edges.size(); ++i) {
        // After sorting, equal edges are neighbours. A repeat means two triangles run the edge the
        // same way.
        if (i > 0 && edges[i] == edges[i - 1]) return false;
        // Swapping the halves turns 2-5 into 5-2. Corners match by index, not position, so a seam
        // with split vertices counts as open.
        const std::uint64_t reverse = edges[i] << 32 | edges[i] >> 32;
        if (!std::binary_search(edges.begin(), edges.end(), reverse)) return false;
    }
    return true;
}

std::size_t Model::memoryBytes() const {
    std::size_t bytes = sizeof(Model) + nodes.size() * sizeof(ModelNode);
    auto primitive = [&](const ModelPrimitive& p) {
        bytes += p.vertices.size() * sizeof(ModelVertex) + p.indices.size() * sizeof(std::uint32_t);
        for (const MorphTarget& t : p.targets) bytes += (t.positions.size() + t.normals.size()) * sizeof(Vec3);
    };
    for (const ModelMesh& m : meshes) {
        for (const ModelPrimitive& p : m.primitives) primitive(p);
        for (const ModelPrimitive& p : m.coarse) primitive(p);
    }
    for (const ModelTexture& t : textures) bytes += t.rgba.size();
    for (const ModelSkin& s : skins) bytes += s.inverseBind.size() * sizeof(glm::mat4);
    return bytes;
}

}  // namespace qv::assets
