// The shader program of skinned models: each vertex moved by up to eight blend shapes (their
// offsets in a float texture, read by vertex number) and then by up to four joints (their
// matrices in a uniform array, three rows each), coloured by its material's base colour and
// picture and lit like the mesh shader (ambient plus one directional light, diffuse only).
// GLSL 3.30 core, written within what OpenGL ES 3.0 offers (integer attributes, texelFetch,
// float textures without filtering, 256 uniform vectors). Sources are C++ raw strings in skinned_mesh_shader.cpp. Needs
// the GL context current.
#pragma once

#include <string>

#include "engine/core/math.h"
#include "engine/render/draw_list.h"

namespace qv::render {

// Texture units the drawer binds its textures to.
inline constexpr int kSkinPictureUnit = 0;
inline constexpr int kSkinMorphsUnit = 1;
// Joints a skin may have: three rows of four numbers each fit with the other uniforms in the
// 256 vectors that ES 3.0 promises a vertex shader.
inline constexpr int kShaderJoints = 64;
// Texels a row of the blend-shape texture holds (within ES 3.0's smallest texture size).
inline constexpr int kMorphTextureRow = 1024;
// Blend shapes that move a vertex at once: the strongest weights of the mesh.
inline constexpr int kActiveMorphs = 8;

class SkinnedMeshShader {
public:
    SkinnedMeshShader() = default;
    ~SkinnedMeshShader();
    SkinnedMeshShader(const SkinnedMeshShader&) = delete;
    SkinnedMeshShader& operator=(const SkinnedMeshShader&) = delete;

    // Compiles and links; false with the driver's message in `error`.
    bool build(std::string& error);

    void beginFrame(const glm::mat4& viewProjection, const FrameLighting& lighting) const;
    // `skinned` false: the joints texture is not read and the vertex stays where `model` puts it.
    void setObject(const glm::mat4& model, bool skinned, bool lit) const;
    void setMaterial(Color color, bool textured) const;
    // `joints` (at most kShaderJoints) matrices as three rows of four floats each.
    void setJoints(const float* rows, int joints) const;
    // `targets` and `weights` (0..1) of `count` (at most kActiveMorphs) blend shapes of a mesh of
    // `vertexCount` vertices.
    void setMorphs(int vertexCount, int count, const int* targets, const float* weights) const;

private:
    unsigned int program_ = 0;
    int model_ = -1, viewProjection_ = -1, normalMatrix_ = -1, skinned_ = -1;
    int color_ = -1, textured_ = -1, lit_ = -1, toLight_ = -1, lightColor_ = -1, ambient_ = -1;
    int vertexCount_ = -1, morphCount_ = -1, morphTarget_ = -1, morphWeight_ = -1, joints_ = -1;
};

}  // namespace qv::render
