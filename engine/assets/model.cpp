// Model: lookups by name and the tree composed in one pass, parents first.
#include "engine/assets/model.h"

namespace qv::assets {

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
        global[i] = p >= 0 ? global[std::size_t(p)] * local[i] : local[i];
    }
}

std::size_t Model::memoryBytes() const {
    std::size_t bytes = sizeof(Model) + nodes.size() * sizeof(ModelNode);
    for (const ModelMesh& m : meshes)
        for (const ModelPrimitive& p : m.primitives) {
            bytes += p.vertices.size() * sizeof(ModelVertex) + p.indices.size() * sizeof(std::uint32_t);
            for (const MorphTarget& t : p.targets) bytes += (t.positions.size() + t.normals.size()) * sizeof(Vec3);
        }
    for (const ModelTexture& t : textures) bytes += t.rgba.size();
    for (const ModelSkin& s : skins) bytes += s.inverseBind.size() * sizeof(glm::mat4);
    return bytes;
}

}  // namespace qv::assets
