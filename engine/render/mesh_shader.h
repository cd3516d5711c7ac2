// The one shader program of the 3D pass: a mesh in a single colour, either lit (ambient plus
// one directional light, diffuse only) or flat (the colour as it is). Sources are C++ raw strings
// in mesh_shader.cpp. Needs the GL context current.
#pragma once

#include <string>

#include "engine/core/math.h"
#include "engine/render/draw_list.h"

namespace qv::render {

class MeshShader {
public:
    MeshShader() = default;
    ~MeshShader();
    MeshShader(const MeshShader&) = delete;
    MeshShader& operator=(const MeshShader&) = delete;

    // Compiles and links; false with the driver's message in `error`.
    bool build(std::string& error);
    bool built() const { return program_ != 0; }

    // Binds the program and sets what is the same for every mesh of the frame.
    void beginFrame(const glm::mat4& viewProjection, const FrameLighting& lighting) const;
    void setObject(const glm::mat4& model, Color color, bool lit) const;

private:
    unsigned int program_ = 0;
    int model_ = -1, viewProjection_ = -1, normalMatrix_ = -1;
    int color_ = -1, lit_ = -1, toLight_ = -1, lightColor_ = -1, ambient_ = -1;
};

}  // namespace qv::render
