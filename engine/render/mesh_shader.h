// The shader programs of the mesh drawer: the colour pass (a mesh in its material: its colour or
// its picture laid on each face, lit by ambient plus one directional light with the sun's
// shadow and highlight, or flat) and the depth pass that draws shadow casters into the sun's
// map. Sources are C++ raw strings in mesh_shader.cpp, sharing scene_look.h's GLSL. Needs the
// GL context current.
#pragma once

#include <string>

#include "engine/core/math.h"
#include "engine/render/draw_list.h"

namespace qv::render {

// How one mesh is drawn, as the shader wants it.
struct MeshLook {
    Color color;
    bool lit = true;
    // The picture's texture (0: the colour alone), its repeat in metres (0: once per face of
    // `bounds`), and what its colours are multiplied by.
    unsigned int texture = 0;
    float textureScale = 0;
    Color tint{1, 1, 1, 1};
    float specular = 0;
    assets::Bounds bounds;
};

class MeshShader {
public:
    MeshShader() = default;
    ~MeshShader();
    MeshShader(const MeshShader&) = delete;
    MeshShader& operator=(const MeshShader&) = delete;

    // Compiles and links both programs; false with the driver's message in `error`. When the
    // driver refuses the full colour program but takes a plain one (the colour, the sun and the
    // ambient light), build succeeds with plain() true and `error` saying why.
    bool build(std::string& error);
    bool built() const { return program_ != 0; }
    // No pictures, shadows, highlights, haze or tone mapping; no depth program either.
    bool plain() const { return plain_; }

    // Binds the colour program and sets what is the same for every mesh of the frame.
    void beginFrame(const glm::mat4& viewProjection, const FrameLighting& lighting, const FrameLook& look) const;
    void setObject(const glm::mat4& model, const MeshLook& look) const;

    // Binds the depth program for casters seen through `lightMatrix`.
    void beginShadows(const glm::mat4& lightMatrix) const;
    void setShadowObject(const glm::mat4& model) const;

private:
    unsigned int program_ = 0, depthProgram_ = 0;
    bool plain_ = false;
    int model_ = -1, viewProjection_ = -1, normalMatrix_ = -1;
    int color_ = -1, lit_ = -1, toLight_ = -1, lightColor_ = -1, ambient_ = -1;
    int textured_ = -1, texture_ = -1, textureScale_ = -1, objectScale_ = -1, boundsMin_ = -1, boundsSize_ = -1;
    int tint_ = -1, specular_ = -1;
    int depthModel_ = -1, depthLight_ = -1;
    SceneLookUniforms lookUniforms_;
};

}  // namespace qv::render
