// parseGlb: the file's library parses the container and the JSON; everything it hands over is
// then checked and copied here into the engine's Model, part by part (nodes, meshes, materials,
// skins, clips), each part saying where it found a fault.
#include "engine/assets/gltf_loader.h"

#include <stb_image.h>

#include <algorithm>
#include <cmath>

#include <glm/gtc/matrix_transform.hpp>
#include <glm/gtc/type_ptr.hpp>
#include <glm/gtx/matrix_decompose.hpp>

#include "engine/assets/gltf_accessor.h"
#include "engine/assets/gltf_convert.h"
#include "engine/assets/model_lod.h"

namespace qv::assets {
namespace {

using namespace gltf;

// Returning false lets a caller write `return fail(...)` in one step. The text is taken by value,
// so it may be built from `error` itself, as readSkins does when it puts the skin's name in front
// of an accessor's message.
bool fail(std::string& error, std::string text) {
    error = std::move(text);
    return false;
}

// Pictures are decoded here, with a size limit, rather than by the library's own loader.
bool decodeImage(tinygltf::Image* image, const int index, std::string* err, std::string*, int, int,
                 const unsigned char* bytes, int size, void*) {
    // The two-step read matters: the header gives the size first, so a picture that claims huge
    // sides is refused before memory for its pixels is asked for.
    int w = 0, h = 0, channels = 0;
    // `err` may be null, so it is tested before use. The text is appended because the library
    // gathers messages from several places in the same string.
    auto say = [&](const std::string& why) {
        if (err) *err += "picture " + std::to_string(index) + " " + why;
        return false;
    };
    if (!stbi_info_from_memory(bytes, size, &w, &h, &channels)) return say("is not a picture that can be read");
    if (w <= 0 || h <= 0 || w > kMaxTextureSide || h > kMaxTextureSide) return say("is too large");
    // The last argument asks for four channels whatever the picture holds, so a grey or RGB
    // picture also arrives as RGBA. `channels` still receives the picture's own count and must not
    // be used to size the buffer.
    stbi_uc* pixels = stbi_load_from_memory(bytes, size, &w, &h, &channels, 4);
    if (!pixels) return say(std::string("cannot be decoded: ") + stbi_failure_reason());
    image->width = w;
    image->height = h;
    // These fields describe the converted pixels, not the source. readMaterials copies a picture
    // only if it finds 4 components of 8 bits and width * height * 4 bytes, so a change here must
    // be matched there.
    image->component = 4;
    image->bits = 8;
    image->pixel_type = TINYGLTF_COMPONENT_TYPE_UNSIGNED_BYTE;
    // The sides are widened to size_t before multiplying, so the product is not formed in int. A 2
    // by 3 picture gives 24 bytes. The copy must come before stbi_image_free, as the image keeps
    // its own vector.
    image->image.assign(pixels, pixels + std::size_t(w) * std::size_t(h) * 4);
    stbi_image_free(pixels);
    return true;
}

// A .glb names no other file: these answer every request for one with a refusal (said by the
// read, so that the message says why rather than that the file is missing).
bool anyFileExists(const std::string&, void*) {
    return true;
}
// Hands the path back untouched, so no home directory or environment variable is looked up.
std::string noExpand(const std::string& path, void*) {
    return path;
}
// The text ends in a line break so that it stands as a line of its own in the library's message;
// parseGlb reports only the first line.
bool noRead(std::vector<unsigned char>*, std::string* err, const std::string& path, void*) {
    if (err) *err += "the model names another file (" + path + "); only self-contained .glb files are read\n";
    return false;
}
// Fills the writer's place in the callback set; a request to write is answered with failure.
bool noWrite(std::string*, const std::string&, const std::vector<unsigned char>&, void*) {
    return false;
}

// An absent property comes as an empty vector and yields the fallback, as does a vector of any
// length but 3. readNodes passes the node's own default, so an absent scale leaves that default
// standing.
Vec3 vec3Of(const std::vector<double>& v, Vec3 fallback) {
    return v.size() == 3 ? Vec3(float(v[0]), float(v[1]), float(v[2])) : fallback;
}

// The scene's nodes, parents before children; nodes outside the scene's tree are left out.
bool readNodes(const tinygltf::Model& file, Model& out, std::vector<int>& nodeOf, std::string& error) {
    const std::size_t n = file.nodes.size();
    std::vector<int> parent(n, -1);
    // glTF lists children only, so the links are turned round here: children {1, 2} on node 0 give
    // parent[1] = parent[2] = 0. The whole file is checked, including nodes outside the chosen
    // scene.
    for (std::size_t i = 0; i < n; ++i)
        for (int c : file.nodes[i].children) {
            if (c < 0 || std::size_t(c) >= n)
                return fail(error, "node " + std::to_string(i) + " has a child that does not exist");
            // The second test catches a node that lists itself, whose parent entry is still -1 at
            // that moment. A child listed twice by one node is caught by the first.
            if (parent[std::size_t(c)] >= 0 || std::size_t(c) == i)
                return fail(error, "node " + std::to_string(c) + " has more than one parent");
            parent[std::size_t(c)] = int(i);
        }
    std::vector<int> roots;
    // With scenes present, the default one is used, or the first if none is named. Without scenes,
    // each node that has no parent becomes a root, so the whole forest is read.
    if (!file.scenes.empty()) {
        const std::size_t s = file.defaultScene >= 0 ? std::size_t(file.defaultScene) : 0;
        if (s >= file.scenes.size()) return fail(error, "the default scene does not exist");
        roots = file.scenes[s].nodes;
    } else {
        for (std::size_t i = 0; i < n; ++i)
            if (parent[i] < 0) roots.push_back(int(i));
    }
    // -1 stays for the nodes the walk below does not reach. readSkins refuses a joint with that
    // value, and readClips takes it to mean a node that is not in the model.
    nodeOf.assign(n, -1);
    // Depth first, with an explicit stack: a hostile file may nest deeply. A node met twice
    // would be a cycle (the one-parent check above leaves only that).
    std::vector<std::pair<int, int>> stack;  // file node, model parent
    // Pushed last to first, so that the first root is popped first and the model keeps the file's
    // order.
    for (auto it = roots.rbegin(); it != roots.rend(); ++it) {
        if (*it < 0 || std::size_t(*it) >= n || parent[std::size_t(*it)] >= 0)
            return fail(error, "the scene's root node " + std::to_string(*it) + " is not a root");
        stack.emplace_back(*it, -1);
    }
    while (!stack.empty()) {
        // The pair is copied, not referenced, because pop_back ends the life of the stack's entry.
        const auto [index, under] = stack.back();
        stack.pop_back();
        if (nodeOf[std::size_t(index)] >= 0)
            return fail(error, "node " + std::to_string(index) + " is its own ancestor");
        const tinygltf::Node& src = file.nodes[std::size_t(index)];
        // The model index is the size before the push. For node 0 with children {1, 2} and node 1
        // with child {3}, the nodes come out as 0, 1, 3, 2, so nodeOf becomes {0, 1, 3, 2}.
        nodeOf[std::size_t(index)] = int(out.nodes.size());
        ModelNode node;
        // A nameless node is named by its number in the file, for example "node3", so that its
        // part of the path is not empty.
        node.name = src.name.empty() ? "node" + std::to_string(index) : src.name;
        // The parent is already in `out` with its path complete, since children are pushed only
        // after their parent is stored. A child "arm" under "body" gets "body/arm".
        node.path = under >= 0 ? out.nodes[std::size_t(under)].path + "/" + node.name : node.name;
        node.parent = under;
        // A node gives either a full matrix or separate parts. The matrix is column by column, as
        // glm holds it, and is split because ModelNode keeps translation, rotation and scale; skew
        // and perspective are dropped.
        if (src.matrix.size() == 16) {
            glm::mat4 m = glm::make_mat4(src.matrix.data());
            Vec3 skew;
            Vec4 perspective;
            glm::decompose(m, node.scale, node.rotation, node.translation, skew, perspective);
        } else {
            node.translation = vec3Of(src.translation, node.translation);
            node.scale = vec3Of(src.scale, node.scale);
            // The file stores x, y, z, w while glm's constructor takes w first, hence index 3 in
            // front. Normalizing removes the rounding left by the exporter.
            if (src.rotation.size() == 4)
                node.rotation = glm::normalize(Quat(float(src.rotation[3]), float(src.rotation[0]),
                                                    float(src.rotation[1]), float(src.rotation[2])));
        }
        // Both forms of transform meet here, so the mirror is applied once. A translation (2, 1,
        // 0) becomes (-2, 1, 0). The scale needs no change: a scale along the axes commutes with a
        // flip of X.
        node.translation = mirrored(node.translation);
        node.rotation = mirrored(node.rotation);
        if (src.mesh >= 0 && std::size_t(src.mesh) >= file.meshes.size())
            return fail(error, "node " + std::to_string(index) + " names a mesh that does not exist");
        if (src.skin >= 0 && std::size_t(src.skin) >= file.skins.size())
            return fail(error, "node " + std::to_string(index) + " names a skin that does not exist");
        // The file's numbers serve as the model's own, because readMeshes and readSkins add one
        // entry for each of the file's meshes and skins, in order. Skipping an entry there would
        // shift these references.
        node.mesh = src.mesh;
        node.skin = src.skin;
        // Taken before the push, this is the index the node is about to get, and the one its
        // children store as their parent.
        const int self = int(out.nodes.size());
        out.nodes.push_back(std::move(node));
        // Reversed for the same reason as the roots: the first child must lie on top of the stack.
        for (auto c = src.children.rbegin(); c != src.children.rend(); ++c) stack.emplace_back(*c, self);
    }
    return true;
}

// Used for positions, normals and blend-shape offsets alike, since negating X is right for points
// and directions both. The accessor must hold exactly `count` elements, so callers can index the
// result by vertex without further checks.
bool readVec3s(const tinygltf::Model& file, int accessor, std::size_t count, std::vector<Vec3>& out,
               std::string& error) {
    std::vector<float> f;
    if (!readFloats(file, accessor, 3, f, error)) return false;
    if (f.size() != count * 3) return fail(error, "accessor " + std::to_string(accessor) + " has the wrong length");
    out.resize(count);
    for (std::size_t i = 0; i < count; ++i) out[i] = mirrored(Vec3(f[i * 3], f[i * 3 + 1], f[i * 3 + 2]));
    return true;
}

// -1 stands for an absent attribute, which callers test with `< 0` before they treat the result as
// an accessor number.
int attribute(const tinygltf::Primitive& p, const char* name) {
    auto it = p.attributes.find(name);
    return it == p.attributes.end() ? -1 : it->second;
}

// Smooth normals from the triangles, for a mesh that brings none.
void computeNormals(ModelPrimitive& p) {
    // Each triangle adds its cross product to its three corners. The product's length is twice the
    // triangle's area, so large faces weigh more in the average than slivers.
    std::vector<Vec3> sum(p.vertices.size(), Vec3(0));
    for (std::size_t t = 0; t + 2 < p.indices.size(); t += 3) {
        // The indices are used unchecked here, so the caller must have compared them with the
        // vertex count beforehand.
        const Vec3 a = p.vertices[p.indices[t]].position, b = p.vertices[p.indices[t + 1]].position,
                   c = p.vertices[p.indices[t + 2]].position;
        const Vec3 n = glm::cross(b - a, c - a);
        for (int k = 0; k < 3; ++k) sum[p.indices[t + std::size_t(k)]] += n;
    }
    // A vertex used by no triangle, or only by ones without area, has a zero sum that cannot be
    // normalized; it gets the Y axis instead.
    for (std::size_t i = 0; i < sum.size(); ++i)
        p.vertices[i].normal = glm::length(sum[i]) > 0 ? glm::normalize(sum[i]) : Vec3(0, 1, 0);
}

// The position accessor fixes the vertex count, and each further attribute must match it. Messages
// such as "has no positions" lack a subject on purpose: readMeshes puts the mesh and primitive in
// front.
bool readPrimitive(const tinygltf::Model& file, const tinygltf::Primitive& src, int blendShapes, ModelPrimitive& p,
                   std::string& error) {
    const int position = attribute(src, "POSITION");
    std::size_t count = 0;
    if (position < 0) return fail(error, "has no positions");
    if (!accessorCount(file, position, count, error)) return false;
    std::vector<Vec3> positions, normals;
    if (!readVec3s(file, position, count, positions, error)) return false;
    p.vertices.resize(count);
    for (std::size_t i = 0; i < count; ++i) p.vertices[i].position = positions[i];
    if (const int normal = attribute(src, "NORMAL"); normal >= 0) {
        if (!readVec3s(file, normal, count, normals, error)) return false;
        // A zero normal would turn into NaN when normalized, so it is replaced by the Y axis, as
        // computeNormals does.
        for (std::size_t i = 0; i < count; ++i)
            p.vertices[i].normal = glm::length(normals[i]) > 0 ? glm::normalize(normals[i]) : Vec3(0, 1, 0);
    }
    if (const int uv = attribute(src, "TEXCOORD_0"); uv >= 0) {
        std::vector<float> f;
        if (!readFloats(file, uv, 2, f, error)) return false;
        if (f.size() != count * 2) return fail(error, "has texture coordinates for another number of vertices");
        for (std::size_t i = 0; i < count; ++i) p.vertices[i].uv = Vec2(f[i * 2], f[i * 2 + 1]);
    }
    const int joints = attribute(src, "JOINTS_0"), weights = attribute(src, "WEIGHTS_0");
    // Joints and weights mean nothing without each other, so one alone is refused. With neither,
    // the vertices keep the skin fields they were built with.
    if ((joints < 0) != (weights < 0)) return fail(error, "has joints without weights, or weights without joints");
    if (joints >= 0) {
        std::vector<std::uint32_t> j;
        std::vector<float> w;
        // Joint numbers are small unsigned integers, so the index reader serves for them too, with
        // four components an element instead of one.
        if (!readIndices(file, joints, 4, j, error) || !readFloats(file, weights, 4, w, error)) return false;
        if (j.size() != count * 4 || w.size() != count * 4)
            return fail(error, "has skin weights for another number of vertices");
        for (std::size_t i = 0; i < count; ++i) {
            ModelVertex& v = p.vertices[i];
            Vec4 weight(w[i * 4], w[i * 4 + 1], w[i * 4 + 2], w[i * 4 + 3]);
            for (int k = 0; k < 4; ++k) {
                // Tested on the 32-bit value, before the cast to 16 bits below, which could
                // otherwise wrap a large number into a valid one. Whether the joint exists in the
                // skin in use is left to readSkins, as skins are not read yet.
                if (j[i * 4 + std::size_t(k)] >= std::uint32_t(kMaxModelJoints))
                    return fail(error, "names joint " + std::to_string(j[i * 4 + std::size_t(k)]) + ", more than " +
                                           std::to_string(kMaxModelJoints) + " joints");
                v.joints[std::size_t(k)] = std::uint16_t(j[i * 4 + std::size_t(k)]);
                // Negative weights are cut to 0 before the sum is taken, so they cannot lower it
                // or make it vanish.
                weight[k] = std::max(weight[k], 0.0f);
            }
            // Tools round the weights; the shader needs them to add up to 1.
            const float sum = weight.x + weight.y + weight.z + weight.w;
            // Weights 0.5, 0.25, 0.2, 0 sum to 0.95 and become about 0.526, 0.263, 0.211, 0. If
            // all four are zero, the vertex follows its first joint alone instead of being divided
            // by zero.
            v.weights = sum > 0 ? weight / sum : Vec4(1, 0, 0, 0);
        }
    }
    if (src.indices >= 0) {
        if (!readIndices(file, src.indices, 1, p.indices, error)) return false;
    } else {
        // Without an index accessor the vertices are taken in order, three a triangle, so 6
        // vertices give 0 to 5. The rest of the code can then rely on indices being there.
        p.indices.resize(count);
        for (std::size_t i = 0; i < count; ++i) p.indices[i] = std::uint32_t(i);
    }
    if (p.indices.size() % 3) return fail(error, "has a triangle list whose length is not a multiple of 3");
    // This check must stay ahead of computeNormals, which looks up vertices by these indices.
    for (std::uint32_t i : p.indices)
        if (i >= count)
            return fail(error, "has index " + std::to_string(i) + ", past the " + std::to_string(count) + " vertices");
    // The mirror turns the corners round: swap two of each triangle's.
    for (std::size_t t = 0; t < p.indices.size(); t += 3) std::swap(p.indices[t + 1], p.indices[t + 2]);
    // Has to follow the swap. Corners (0,0,0), (1,0,0), (0,1,0) face +Z; mirrored, the second is
    // (-1,0,0), and only with the last two exchanged does the cross product give +Z again.
    if (attribute(src, "NORMAL") < 0) computeNormals(p);
    p.closed = isClosedSurface(p.indices);

    // The names and default weights belong to the mesh and are shared by its primitives, so each
    // primitive must bring the same number of shapes.
    if (int(src.targets.size()) != blendShapes)
        return fail(error, "has " + std::to_string(src.targets.size()) + " blend shapes where the mesh has " +
                               std::to_string(blendShapes));
    p.targets.resize(src.targets.size());
    for (std::size_t t = 0; t < src.targets.size(); ++t) {
        const auto& target = src.targets[t];
        MorphTarget& m = p.targets[t];
        if (auto it = target.find("POSITION"); it != target.end()) {
            if (!readVec3s(file, it->second, count, m.positions, error)) return false;
        } else {
            // A shape may change normals alone. Zero offsets keep `positions` as long as the
            // vertex list, so users need no special case.
            m.positions.assign(count, Vec3(0));
        }
        // Unlike the positions, absent normal offsets leave `normals` empty; code that uses them
        // must test for that.
        if (auto it = target.find("NORMAL"); it != target.end())
            if (!readVec3s(file, it->second, count, m.normals, error)) return false;
    }
    return true;
}

bool readMeshes(const tinygltf::Model& file, Model& out, std::string& error) {
    for (std::size_t i = 0; i < file.meshes.size(); ++i) {
        const tinygltf::Mesh& src = file.meshes[i];
        // Built once as the start of each message for this mesh, for example "mesh 0 'Body'", or
        // just "mesh 0" when it has no name.
        const std::string at = "mesh " + std::to_string(i) + (src.name.empty() ? "" : " '" + src.name + "'");
        ModelMesh mesh;
        mesh.name = src.name;
        // The first primitive sets the number of shapes for the mesh; readPrimitive compares the
        // triangle primitives with it.
        const std::size_t shapes = src.primitives.empty() ? 0 : src.primitives[0].targets.size();
        if (shapes > std::size_t(kMaxBlendShapes))
            return fail(error, at + " has more than " + std::to_string(kMaxBlendShapes) + " blend shapes");
        mesh.blendShapeNames.assign(shapes, "");
        mesh.defaultWeights.assign(shapes, 0.0f);
        // Weights are taken only if there is one for each shape; otherwise the zeros stay. The
        // file's 0..1 is cut to that range and scaled, so 0.25 becomes 25.
        if (src.weights.size() == shapes)
            for (std::size_t k = 0; k < shapes; ++k)
                mesh.defaultWeights[k] = float(std::clamp(src.weights[k], 0.0, 1.0) * 100);
        if (src.extras.IsObject() && src.extras.Has("targetNames")) {
            const tinygltf::Value& names = src.extras.Get("targetNames");
            // The names are free-form data from the exporter, so nothing about them is an error: a
            // value that is not an array is skipped, surplus names are ignored, and missing or
            // non-text ones leave the name empty.
            for (std::size_t k = 0; names.IsArray() && k < std::min(shapes, names.ArrayLen()); ++k)
                if (names.Get(int(k)).IsString()) mesh.blendShapeNames[k] = names.Get(int(k)).Get<std::string>();
        }
        for (std::size_t k = 0; k < src.primitives.size(); ++k) {
            // A mode of -1 means that none was set, which glTF treats as triangles.
            const tinygltf::Primitive& prim = src.primitives[k];
            // Only triangles are drawn; points and lines (helpers of a tool) are passed over.
            if (prim.mode != TINYGLTF_MODE_TRIANGLES && prim.mode != -1) continue;
            ModelPrimitive p;
            if (!readPrimitive(file, prim, int(shapes), p, error)) {
                // The helper left only the reason in `error`, so the place is put in front: "mesh
                // 0 primitive 1: has no positions".
                error = at + " primitive " + std::to_string(k) + ": " + error;
                return false;
            }
            if (prim.material >= 0 && std::size_t(prim.material) >= file.materials.size())
                return fail(error, at + " primitive " + std::to_string(k) + " names a material that does not exist");
            // The file's number is kept, negative for no material; readMaterials later adds the
            // materials in the same order.
            p.material = prim.material;
            // The box is built from vertices as the mesh stores them, already mirrored, without
            // the transforms of the nodes that draw it.
            for (const ModelVertex& v : p.vertices) out.bounds.include(v.position);
            mesh.primitives.push_back(std::move(p));
        }
        // Added even when no primitive was kept, so that the mesh numbers stored in the nodes
        // still fit.
        out.meshes.push_back(std::move(mesh));
    }
    return true;
}

// A base colour factor is linear light; the scenes' colours (and the pictures) are as shown,
// so the factor is encoded the way a picture's pixels are (sRGB).
float displayed(double linear) {
    // Clamped first, since a negative base with a fractional power gives NaN. A linear 0.5 comes
    // out as about 0.735, while 0 and 1 stay where they are.
    const double c = std::clamp(linear, 0.0, 1.0);
    return float(c <= 0.0031308 ? c * 12.92 : 1.055 * std::pow(c, 1.0 / 2.4) - 0.055);
}

bool readMaterials(const tinygltf::Model& file, Model& out, std::string& error) {
    // Each image gives one texture, even an empty one, so an image number in the file is also the
    // index in out.textures. The materials below depend on these being filled first.
    for (const tinygltf::Image& image : file.images) {
        ModelTexture t;
        // A picture the loader could not decode was refused already; an empty one stays empty.
        if (image.component == 4 && image.bits == 8 &&
            image.image.size() == std::size_t(image.width) * std::size_t(image.height) * 4) {
            t.width = image.width;
            t.height = image.height;
            t.rgba = image.image;
        }
        out.textures.push_back(std::move(t));
    }
    for (std::size_t i = 0; i < file.materials.size(); ++i) {
        const tinygltf::Material& src = file.materials[i];
        ModelMaterial m;
        m.name = src.name;
        m.doubleSided = src.doubleSided;
        const auto& f = src.pbrMetallicRoughness.baseColorFactor;
        // Alpha is coverage, not light, so it is clamped but not encoded like the three colours.
        if (f.size() == 4)
            m.baseColor = Color{displayed(f[0]), displayed(f[1]), displayed(f[2]), float(std::clamp(f[3], 0.0, 1.0))};
        const auto& info = src.pbrMetallicRoughness.baseColorTexture;
        if (info.index >= 0) {
            if (std::size_t(info.index) >= file.textures.size())
                return fail(error, "material " + std::to_string(i) + " names a texture that does not exist");
            // A material names a texture, which in turn names an image. The model drops that
            // middle step: m.texture holds the image's number.
            const int source = file.textures[std::size_t(info.index)].source;
            if (source < 0 || std::size_t(source) >= out.textures.size())
                return fail(error, "texture " + std::to_string(info.index) + " names a picture that does not exist");
            // Only the first set of texture coordinates is read.
            if (info.texCoord == 0 && !out.textures[std::size_t(source)].rgba.empty()) m.texture = source;
        }
        out.materials.push_back(std::move(m));
    }
    return true;
}

bool readSkins(const tinygltf::Model& file, const std::vector<int>& nodeOf, Model& out, std::string& error) {
    for (std::size_t i = 0; i < file.skins.size(); ++i) {
        const tinygltf::Skin& src = file.skins[i];
        const std::string at = "skin " + std::to_string(i);
        if (src.joints.size() > std::size_t(kMaxModelJoints))
            return fail(error, at + " has " + std::to_string(src.joints.size()) + " joints, more than the " +
                                   std::to_string(kMaxModelJoints) + " a figure may have");
        ModelSkin skin;
        skin.name = src.name;
        // Joints are translated from file nodes to model nodes, keeping their order, because the
        // vertices' joint numbers and the bind matrices both count along this list.
        for (int j : src.joints) {
            if (j < 0 || std::size_t(j) >= nodeOf.size() || nodeOf[std::size_t(j)] < 0)
                return fail(error, at + " has a joint that is not a node of the scene");
            skin.joints.push_back(nodeOf[std::size_t(j)]);
        }
        // Identity is what a skin means when it brings no matrices, and it keeps the list as long
        // as the joints.
        skin.inverseBind.assign(src.joints.size(), glm::mat4(1.0f));
        if (src.inverseBindMatrices >= 0) {
            std::vector<float> f;
            if (!readFloats(file, src.inverseBindMatrices, 16, f, error)) return fail(error, at + ": " + error);
            // More matrices than joints are accepted and the surplus is ignored; fewer would make
            // the loop below read past the end.
            if (f.size() < src.joints.size() * 16) return fail(error, at + " has fewer bind matrices than joints");
            // The vertices and nodes are mirrored already, so the matrix must be mirrored on both
            // sides to map between the same spaces.
            for (std::size_t j = 0; j < src.joints.size(); ++j)
                skin.inverseBind[j] = mirrored(glm::make_mat4(f.data() + j * 16));
        }
        out.skins.push_back(std::move(skin));
    }
    // A mesh drawn with a skin may only name the joints that skin has.
    for (const ModelNode& node : out.nodes) {
        if (node.mesh < 0 || node.skin < 0) continue;
        const std::size_t joints = out.skins[std::size_t(node.skin)].joints.size();
        for (const ModelPrimitive& p : out.meshes[std::size_t(node.mesh)].primitives)
            for (const ModelVertex& v : p.vertices)
                for (std::uint16_t j : v.joints)
                    if (j >= joints)
                        return fail(error, "node '" + node.path + "' draws mesh " + std::to_string(node.mesh) +
                                               " with joint " + std::to_string(j) + " of a skin that has " +
                                               std::to_string(joints));
    }
    return true;
}

}  // namespace

bool parseGlb(std::span<const std::uint8_t> bytes, Model& out, std::string& error) {
    // Emptied before the first check, so a failure does not leave an earlier model in the caller's
    // hands.
    out = Model{};
    // 20 bytes are the 12-byte header and the 8-byte head of the first chunk. This also makes the
    // fixed reads of bytes 0 to 11 below stay inside the span.
    if (bytes.size() < 20) return fail(error, "the file is too short to be a glTF binary");
    if (bytes[0] != 'g' || bytes[1] != 'l' || bytes[2] != 'T' || bytes[3] != 'F')
        return fail(error, "the file is not a glTF binary (.glb): it does not start with \"glTF\"");
    // Keeps the size within a signed 32-bit integer, so the cast to unsigned in the call below
    // loses nothing.
    if (bytes.size() > 0x7fffffffu) return fail(error, "the file is too large");
    // The length is stored low byte first and put together by hand, so the result does not depend
    // on the machine's byte order or on alignment: 10 01 00 00 gives 272.
    const std::size_t declared = std::size_t(bytes[8]) | std::size_t(bytes[9]) << 8 | std::size_t(bytes[10]) << 16 |
                                 std::size_t(bytes[11]) << 24;
    if (declared > bytes.size())
        return fail(error, "the file is cut short: it says it holds " + std::to_string(declared) + " bytes, but has " +
                               std::to_string(bytes.size()));

    tinygltf::TinyGLTF loader;
    // Both sets of callbacks must be in place before the load, as the library calls them while it
    // parses. They keep no state, hence the null user pointers.
    loader.SetImageLoader(&decodeImage, nullptr);
    loader.SetFsCallbacks({&anyFileExists, &noExpand, &noRead, &noWrite, nullptr});
    tinygltf::Model file;
    std::string err, warn;
    if (!loader.LoadBinaryFromMemory(&file, &err, &warn, bytes.data(), unsigned(bytes.size()), "")) {
        // The library's message may run over several lines; the first says what matters.
        std::string first = err.substr(0, err.find('\n'));
        return fail(error, first.empty() ? "the file is not a readable glTF binary" : first);
    }
    std::vector<int> nodeOf;
    // Filled apart from `out` and moved over only at the end, so a part that fails halfway leaves
    // `out` empty.
    Model model;
    // The order counts: nodes come first because they fill nodeOf for the skins and clips, and
    // skins come after meshes because they compare joint numbers with the vertices. `||` stops at
    // the first failure, so its message is the one kept.
    if (!readNodes(file, model, nodeOf, error) || !readMeshes(file, model, error) ||
        !readMaterials(file, model, error) || !readSkins(file, nodeOf, model, error) ||
        !readClips(file, nodeOf, model, error))
        return false;
    // Runs last, on a model whose parts have all passed their checks.
    makeCoarseMeshes(model);
    out = std::move(model);
    return true;
}

}  // namespace qv::assets
