// VideoRenderer: one textured quad, made from the vertex number (no vertex buffer), placed by a
// rectangle uniform. The depth buffer is cleared to the nearest depth first, so that the scene's
// meshes, drawn next and depth-tested with "less", leave the view as the video left it.
#include "engine/render/video_renderer.h"

#include <epoxy/gl.h>

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/core/log.h"
#include "engine/render/gl_program.h"
#include "engine/render/scene_renderer.h"
#include "engine/scene/video/video_player.h"

namespace qv::render {
namespace {

// Paints the current picture of a video player behind a camera's scene. attachTo hands draw to the
// scene renderer as its backdrop; draw looks up the player for the camera, fills the depth buffer,
// uploads the picture if it is new and places the quad where letterbox says. The GL objects are
// made by ready when the first picture arrives, not in the constructor, so a renderer can be
// constructed before a context exists.
constexpr const char* kVertexSource = R"(#version 330 core
uniform vec4 uRect;  // left, bottom, right, top in clip space
out vec2 vUv;
void main() {
    vec2 corner = vec2(float(gl_VertexID & 1), float(gl_VertexID >> 1));
    // Picture rows run top first; texture rows bottom first.
    vUv = vec2(corner.x, 1.0 - corner.y);
    gl_Position = vec4(mix(uRect.xy, uRect.zw, corner), 0.0, 1.0);
}
)";

constexpr const char* kFragmentSource = R"(#version 330 core
in vec2 vUv;
uniform sampler2D uPicture;
out vec4 fragColor;
void main() { fragColor = vec4(texture(uPicture, vUv).rgb, 1.0); }
)";

}  // namespace

PictureRect letterbox(int width, int height, PixelSize view) {
    if (width <= 0 || height <= 0 || view.width <= 0 || view.height <= 0) return {};
    // For 640 x 480 in a 1280 x 720 view the scale is min(2, 1.5) = 1.5, so the picture is 960 x
    // 720 at x 160, y 0.
    const double scale = std::min(double(view.width) / width, double(view.height) / height);
    PictureRect r;
    // The clamp keeps a very thin picture at least one pixel wide.
    r.width = std::clamp(int(std::lround(width * scale)), 1, view.width);
    r.height = std::clamp(int(std::lround(height * scale)), 1, view.height);
    r.x = (view.width - r.width) / 2;
    r.y = (view.height - r.height) / 2;
    return r;
}

VideoRenderer::~VideoRenderer() {
    if (texture_) glDeleteTextures(1, &texture_);
    if (vao_) glDeleteVertexArrays(1, &vao_);
    if (program_) glDeleteProgram(program_);
}

void VideoRenderer::attachTo(SceneRenderer& scene) {
    scene.setBackdrop([this](const Camera& camera, PixelSize view) { draw(camera, view); });
}

bool VideoRenderer::ready() {
    if (program_) return true;
    // A failed build is remembered, so it is not tried again each frame.
    if (failed_) return false;
    std::string error;
    program_ = buildProgram(kVertexSource, kFragmentSource, error);
    if (!program_) {
        // Said once: the video camera then shows its background colour.
        log::error("Video drawing is off: its shader does not build: " + error);
        failed_ = true;
        return false;
    }
    rectUniform_ = glGetUniformLocation(program_, "uRect");
    // The core profile does not draw without a bound vertex array, even when the shader reads no
    // attributes.
    glGenVertexArrays(1, &vao_);
    glGenTextures(1, &texture_);
    glBindTexture(GL_TEXTURE_2D, texture_);
    // The default minifying filter needs mipmaps; only level 0 is uploaded, so without this line
    // the texture would be incomplete.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    glBindTexture(GL_TEXTURE_2D, 0);
    return true;
}

bool VideoRenderer::draw(const Camera& camera, PixelSize view) {
    const VideoPlayer* player = VideoPlayer::shownOn(camera);
    if (!player) return false;
    // The whole view belongs to the video, bars included, even before its first picture.
    glClearDepth(0.0);
    glClear(GL_DEPTH_BUFFER_BIT);
    // Back to the GL default, or a later depth clear that relies on it would hide its meshes too.
    glClearDepth(1.0);
    const video::VideoFrame* picture = player->picture();
    // The result is true here as well: the player owns the view even when no picture can be drawn.
    // ready comes last, so nothing is built before there is a picture.
    if (!picture || picture->width <= 0 || !ready()) return true;

    glActiveTexture(GL_TEXTURE0);
    glBindTexture(GL_TEXTURE_2D, texture_);
    // The serial is compared together with the player, as a serial alone does not tell whose
    // picture it numbers.
    if (player != uploadedPlayer_ || player->pictureSerial() != uploadedSerial_) {
        glPixelStorei(GL_UNPACK_ALIGNMENT, 4);
        // The stored size starts at 0 x 0, so the first picture allocates the texture; later ones
        // of the same size overwrite it in place.
        if (picture->width != textureWidth_ || picture->height != textureHeight_) {
            glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, picture->width, picture->height, 0, GL_RGBA, GL_UNSIGNED_BYTE,
                         picture->rgba.data());
            textureWidth_ = picture->width;
            textureHeight_ = picture->height;
        } else {
            glTexSubImage2D(GL_TEXTURE_2D, 0, 0, 0, picture->width, picture->height, GL_RGBA, GL_UNSIGNED_BYTE,
                            picture->rgba.data());
        }
        uploadedPlayer_ = player;
        uploadedSerial_ = player->pictureSerial();
        ++uploads_;
    }
    const PictureRect r = letterbox(picture->width, picture->height, view);
    // Pixel edges 0 and view.width map to -1 and 1; a left edge at 160 of 1280 becomes -0.75.
    auto clipX = [&](int px) { return 2.0f * float(px) / float(view.width) - 1.0f; };
    auto clipY = [&](int py) { return 2.0f * float(py) / float(view.height) - 1.0f; };
    glUseProgram(program_);
    glUniform4f(rectUniform_, clipX(r.x), clipY(r.y), clipX(r.x + r.width), clipY(r.y + r.height));
    glBindVertexArray(vao_);
    glDrawArrays(GL_TRIANGLE_STRIP, 0, 4);
    glBindVertexArray(0);
    glUseProgram(0);
    glBindTexture(GL_TEXTURE_2D, 0);
    return true;
}

}  // namespace qv::render
