// The shader programs of skinned models: each vertex moved by up to eight blend shapes (their
// offsets in a float texture, read by vertex number) and then by up to four joints, coloured by
// its material's base colour and picture, and lit and finished like the mesh shader (ambient
// plus one directional light with the sun's shadow, the haze and the tone mapping of
// scene_look.h); and the depth program that draws the same figures into the sun's map. Two
// kinds, from one source:
//  - Uniforms: one figure per draw, its joints' matrices in a uniform array (three rows each);
//  - PoseTable: many figures per draw (the near crowd), each instance placed, turned and
//    coloured by the crowd's per-instance attributes (crowd_shader.h) and posed by its row of a
//    float texture of joint matrices (three texels a joint), written once a frame.
// GLSL 3.30 core, written within what OpenGL ES 3.0 offers (integer attributes, texelFetch,
// float textures without filtering, 256 uniform vectors). Sources are C++ raw strings in
// skinned_mesh_shader.cpp. Needs the GL context current.
#pragma once

#include <string>

#include "engine/core/math.h"
#include "engine/render/draw_list.h"

namespace qv::render {

// Texture units the drawers bind their textures to (below the shadow map's).
inline constexpr int kSkinPictureUnit = 0;
inline constexpr int kSkinMorphsUnit = 1;
inline constexpr int kSkinPosesUnit = 2;
// Joints a skin may have: three rows of four numbers each fit with the other uniforms in the
// 256 vectors that ES 3.0 promises a vertex shader.
inline constexpr int kShaderJoints = 64;
// Texels a row of the blend-shape texture holds (within ES 3.0's smallest texture size).
inline constexpr int kMorphTextureRow = 1024;
// Blend shapes that move a vertex at once: the strongest weights of the mesh.
inline constexpr int kActiveMorphs = 8;

enum class SkinSource { Uniforms, PoseTable };

// How a PoseTable figure's part takes its colour: the numbers are the shader's.
enum class SkinPaint : int { Garment = 0, Skin = 1, Own = 2 };

class SkinnedMeshShader {
public:
    explicit SkinnedMeshShader(SkinSource source = SkinSource::Uniforms) : source_(source) {}
    ~SkinnedMeshShader();
    SkinnedMeshShader(const SkinnedMeshShader&) = delete;
    SkinnedMeshShader& operator=(const SkinnedMeshShader&) = delete;

    // Compiles and links both programs; false with the driver's message in `error`.
    bool build(std::string& error);

    // Binds the colour program with what is the same for the whole frame.
    void beginFrame(const glm::mat4& viewProjection, const FrameLighting& lighting, const FrameLook& look) const;
    // Binds the depth program for casters seen through `lightMatrix`.
    void beginShadows(const glm::mat4& lightMatrix) const;

    // For the program bound last. `skinned` false: the joints are not read and the vertex stays
    // where `model` puts it (a PoseTable figure is placed by its instance instead).
    void setObject(const glm::mat4& model, bool skinned, bool lit) const;
    void setMaterial(Color color, bool textured) const;
    // `joints` (at most kShaderJoints) matrices as three rows of four floats each.
    void setJoints(const float* rows, int joints) const;
    // `targets` and `weights` (0..1) of `count` (at most kActiveMorphs) blend shapes of a mesh of
    // `vertexCount` vertices.
    void setMorphs(int vertexCount, int count, const int* targets, const float* weights) const;
    // PoseTable: which of the instance's colours the part takes (Own: setMaterial's alone).
    void setPaint(SkinPaint paint) const;

private:
    struct Program {
        unsigned int id = 0;
        int model = -1, viewProjection = -1, normalMatrix = -1, skinned = -1;
        int vertexCount = -1, morphCount = -1, morphTarget = -1, morphWeight = -1, joints = -1, paint = -1;
    };
    void locate(Program& p) const;

    SkinSource source_;
    Program colour_, depth_;
    mutable const Program* bound_ = &colour_;
    int color_ = -1, textured_ = -1, lit_ = -1, toLight_ = -1, lightColor_ = -1, ambient_ = -1;
    SceneLookUniforms lookUniforms_;
};

}  // namespace qv::render
