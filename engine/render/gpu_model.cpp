// GpuModel: static buffers and textures. Blend-shape offsets are laid out target by target,
// each with every vertex's position offset and then every vertex's normal offset, in rows of
// kMorphTextureRow texels, which the shader reads back by vertex number.
#include "engine/render/gpu_model.h"

#include <epoxy/gl.h>

#include <cstddef>

#include "engine/render/gl_texture.h"
#include "engine/render/skinned_mesh_shader.h"

namespace qv::render {
namespace {

// Copies a whole model to the GPU and keeps the names of what it made. The constructor walks the
// meshes, sending each fine and coarse primitive through upload, which fills the buffers,
// describes the vertex layout and calls morphTexture for the blend shapes; then it uploads the
// pictures. Positions in the stored vectors match those in the model, so the model's own mesh and
// picture numbers find the GPU copies. Each step adds to one running byte count, and the
// destructor releases everything.
unsigned int morphTexture(const assets::ModelPrimitive& p, std::size_t& bytes) {
    const std::size_t n = p.vertices.size();
    const std::size_t texels = p.targets.size() * 2 * n;
    // Rounded up, so a partly filled last row still counts.
    const std::size_t rows = (texels + kMorphTextureRow - 1) / kMorphTextureRow;
    // ES 3.0 promises textures of 2048 rows; a mesh that needs more is drawn without its shapes.
    if (texels == 0 || rows > 2048) return 0;
    // Four floats a texel; the fourth, and the unused end of the last row, stay 0.
    std::vector<float> data(rows * kMorphTextureRow * 4, 0.0f);
    for (std::size_t t = 0; t < p.targets.size(); ++t) {
        const assets::MorphTarget& m = p.targets[t];
        for (std::size_t v = 0; v < n; ++v) {
            // A target may list fewer offsets than there are vertices; the rest do not move.
            const Vec3 dp = v < m.positions.size() ? m.positions[v] : Vec3(0);
            const Vec3 dn = v < m.normals.size() ? m.normals[v] : Vec3(0);
            // With 3 vertices, vertex 2 of target 1 has its position offset at texel 2 * 3 + 2 = 8
            // and its normal offset at 3 * 3 + 2 = 11.
            float* a = &data[((t * 2) * n + v) * 4];
            float* b = &data[((t * 2 + 1) * n + v) * 4];
            a[0] = dp.x, a[1] = dp.y, a[2] = dp.z;
            b[0] = dn.x, b[1] = dn.y, b[2] = dn.z;
        }
    }
    unsigned int texture = 0;
    glGenTextures(1, &texture);
    glBindTexture(GL_TEXTURE_2D, texture);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA32F, kMorphTextureRow, GLsizei(rows), 0, GL_RGBA, GL_FLOAT, data.data());
    // Float textures are not filtered in ES 3.0; texelFetch needs no filter, but completeness does.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
    glBindTexture(GL_TEXTURE_2D, 0);
    bytes += data.size() * sizeof(float);
    return texture;
}

}  // namespace

GpuModel::Primitive GpuModel::upload(const assets::ModelPrimitive& p) {
    using V = assets::ModelVertex;
    Primitive g;
    g.indexCount = int(p.indices.size());
    g.vertexCount = int(p.vertices.size());
    glGenVertexArrays(1, &g.vertexArray);
    glGenBuffers(1, &g.vertexBuffer);
    glGenBuffers(1, &g.indexBuffer);
    glBindVertexArray(g.vertexArray);
    glBindBuffer(GL_ARRAY_BUFFER, g.vertexBuffer);
    glBufferData(GL_ARRAY_BUFFER, GLsizeiptr(p.vertices.size() * sizeof(V)), p.vertices.data(), GL_STATIC_DRAW);
    // Bound while the vertex array is, which keeps this binding for draw.
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, g.indexBuffer);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, GLsizeiptr(p.indices.size() * sizeof(std::uint32_t)), p.indices.data(),
                 GL_STATIC_DRAW);
    auto floats = [](GLuint at, GLint n, std::size_t offset) {
        glEnableVertexAttribArray(at);
        glVertexAttribPointer(at, n, GL_FLOAT, GL_FALSE, sizeof(V), reinterpret_cast<const void*>(offset));
    };
    floats(0, 3, offsetof(V, position));
    floats(1, 3, offsetof(V, normal));
    floats(2, 2, offsetof(V, uv));
    glEnableVertexAttribArray(3);
    glVertexAttribIPointer(3, 4, GL_UNSIGNED_SHORT, sizeof(V), reinterpret_cast<const void*>(offsetof(V, joints)));
    floats(4, 4, offsetof(V, weights));
    glBindVertexArray(0);
    glBindBuffer(GL_ARRAY_BUFFER, 0);
    bytes_ += p.vertices.size() * sizeof(V) + p.indices.size() * sizeof(std::uint32_t);
    // Gives 0 when there are no shapes or too many rows, and adds to the byte count only when a
    // texture is made.
    g.morphs = morphTexture(p, bytes_);
    return g;
}

GpuModel::GpuModel(const assets::Model& model) {
    for (const assets::ModelMesh& mesh : model.meshes) {
        std::vector<Primitive>& fine = meshes_.emplace_back();
        for (const assets::ModelPrimitive& p : mesh.primitives) fine.push_back(upload(p));
        // An entry is added even for a mesh without coarse primitives, so both lists share the
        // mesh's index; primitives takes an empty one as the sign to use the fine list.
        std::vector<Primitive>& coarse = coarse_.emplace_back();
        for (const assets::ModelPrimitive& p : mesh.coarse) coarse.push_back(upload(p));
    }
    for (const assets::ModelTexture& t : model.textures) {
        unsigned int texture = 0;
        if (!t.rgba.empty()) {
            texture = uploadMipmappedRgba(t.rgba.data(), t.width, t.height, GL_REPEAT);
            // The smaller levels add about a third: 3000 bytes of pixels count as 4000.
            bytes_ += t.rgba.size() * 4 / 3;
        }
        // A picture without pixels still takes a place, as 0, so that later pictures keep their
        // numbers.
        textures_.push_back(texture);
    }
}

GpuModel::~GpuModel() {
    for (const auto* all : {&meshes_, &coarse_})
        for (const auto& mesh : *all)
            for (const Primitive& g : mesh) {
                glDeleteVertexArrays(1, &g.vertexArray);
                glDeleteBuffers(1, &g.vertexBuffer);
                glDeleteBuffers(1, &g.indexBuffer);
                if (g.morphs) glDeleteTextures(1, &g.morphs);
            }
    for (unsigned int t : textures_)
        if (t) glDeleteTextures(1, &t);
}

// A negative or too large index gives 0, as does a picture that had no pixels.
unsigned int GpuModel::texture(int index) const {
    return index >= 0 && std::size_t(index) < textures_.size() ? textures_[std::size_t(index)] : 0;
}

// Binds only the vertex array; the program, the textures and the blend-shape offsets are for the
// caller to set up first.
void GpuModel::Primitive::draw() const {
    glBindVertexArray(vertexArray);
    glDrawElements(GL_TRIANGLES, indexCount, GL_UNSIGNED_INT, nullptr);
}

}  // namespace qv::render
