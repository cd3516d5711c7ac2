// UiBatch: the shaders, the buffers and the batching rule. Flat shapes read the glyph atlas's
// block of full coverage, so that shapes and text interleave in one draw call with one texture
// read per pixel; only pictures switch program.
#include "engine/render/ui_batch.h"

#include <epoxy/gl.h>

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/core/log.h"
#include "engine/render/gl_program.h"

namespace qv::render {
namespace {

const char* kVertexShader = R"(#version 330 core
layout(location = 0) in vec2 aPos;
layout(location = 1) in vec2 aUv;
layout(location = 2) in vec4 aColor;
layout(location = 3) in vec2 aLocal;
layout(location = 4) in vec4 aShape;
uniform vec2 uScreen;
out vec2 vUv;
out vec4 vColor;
out vec2 vLocal;
out vec4 vShape;
void main() {
    vUv = aUv;
    vColor = aColor;
    vLocal = aLocal;
    vShape = aShape;
    gl_Position = vec4(aPos.x / uScreen.x * 2.0 - 1.0, 1.0 - aPos.y / uScreen.y * 2.0, 0.0, 1.0);
}
)";

// vShape: half width, half height, corner radius, and the width of the edge that shows (an
// outline's width; huge for a filled shape). No branches: llvmpipe runs both sides of one.
// The two programs differ only in what the texture read gives.
std::string fragmentShader(const char* colour) {
    return std::string(R"(#version 330 core
in vec2 vUv;
in vec4 vColor;
in vec2 vLocal;
in vec4 vShape;
uniform sampler2D uTexture;
out vec4 outColor;
float roundBox(vec2 p, vec2 h, float r) {
    vec2 q = abs(p) - h + vec2(r);
    return length(max(q, 0.0)) + min(max(q.x, q.y), 0.0) - r;
}
void main() {
    float d = roundBox(vLocal, vShape.xy, vShape.z);
    float cover = clamp(0.5 - d, 0.0, 1.0) * clamp(0.5 + d + vShape.w, 0.0, 1.0);
    vec4 c = )") + colour + R"(;
    outColor = vec4(c.rgb, c.a * cover);
}
)";
}

std::uint32_t link(const std::string& fragmentSource) {
    std::string error;
    const std::uint32_t program = buildProgram(kVertexShader, fragmentSource.c_str(), error);
    if (!program) {
        log::error("UI shader: " + error);
        return 0;
    }
    glUseProgram(program);
    glUniform1i(glGetUniformLocation(program, "uTexture"), 0);
    return program;
}

std::uint8_t toByte(float v) { return static_cast<std::uint8_t>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255.0f)); }

// The edge width of a filled shape: wider than any window.
constexpr float kFilled = 1e6f;

}  // namespace

UiBatch::UiBatch() {
    // The atlas holds coverage only: the colour is the vertex's.
    programs_[kAtlas] = link(fragmentShader("vec4(vColor.rgb, vColor.a * texture(uTexture, vUv).r)"));
    programs_[kPicture] = link(fragmentShader("texture(uTexture, vUv) * vColor"));
    for (int i = 0; i < 2; ++i) screenLocation_[i] = glGetUniformLocation(programs_[i], "uScreen");

    glGenVertexArrays(1, &vao_);
    glGenBuffers(1, &vbo_);
    glBindVertexArray(vao_);
    glBindBuffer(GL_ARRAY_BUFFER, vbo_);
    const auto stride = static_cast<GLsizei>(sizeof(Vertex));
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(offsetof(Vertex, x)));
    glEnableVertexAttribArray(1);
    glVertexAttribPointer(1, 2, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(offsetof(Vertex, u)));
    glEnableVertexAttribArray(2);
    glVertexAttribPointer(2, 4, GL_UNSIGNED_BYTE, GL_TRUE, stride, reinterpret_cast<void*>(offsetof(Vertex, r)));
    glEnableVertexAttribArray(3);
    glVertexAttribPointer(3, 2, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(offsetof(Vertex, localX)));
    glEnableVertexAttribArray(4);
    glVertexAttribPointer(4, 4, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(offsetof(Vertex, halfW)));

}

UiBatch::~UiBatch() {
    if (!glyphTextures_.empty()) glDeleteTextures(GLsizei(glyphTextures_.size()), glyphTextures_.data());
    glDeleteBuffers(1, &vbo_);
    glDeleteVertexArrays(1, &vao_);
    for (std::uint32_t p : programs_) glDeleteProgram(p);
}

void UiBatch::begin(PixelSize window, std::optional<Color> background) {
    window_ = window;
    vertices_.clear();
    batches_.clear();
    clip_ = {0, 0, float(window.width), float(window.height)};
    background_ = background;
}

void UiBatch::setClip(const PixelRect& clip) { clip_ = clip; }

void UiBatch::use(int program, std::uint32_t texture, int glyphPage) {
    if (!batches_.empty()) {
        Batch& b = batches_.back();
        const bool pageFits = glyphPage < 0 || b.glyphPage < 0 || b.glyphPage == glyphPage;
        const bool fits = b.program == program && b.clip == clip_ &&
                          (program == kAtlas ? pageFits : b.texture == texture);
        if (fits) {
            if (glyphPage >= 0) b.glyphPage = glyphPage;
            return;
        }
    }
    batches_.push_back({program, texture, glyphPage, clip_, vertices_.size(), 0});
}

void UiBatch::vertex(Vec2 p, Vec2 uv, Color c, const Shape& s, float edge) {
    const Vec2 center = s.rect.center();
    const float halfW = s.rect.width * 0.5f, halfH = s.rect.height * 0.5f;
    const float radius = std::clamp(s.radius, 0.0f, std::min(halfW, halfH));
    vertices_.push_back({p.x, p.y, uv.x, uv.y, toByte(c.r), toByte(c.g), toByte(c.b), toByte(c.a), p.x - center.x,
                         p.y - center.y, halfW, halfH, radius, edge});
    batches_.back().count++;
}

void UiBatch::rect(const Shape& s) {
    const PixelRect& r = s.rect;
    // An opaque flat shape under everything that covers the window (a screen's backdrop) is
    // the same as clearing to its colour, and clearing costs a fraction of shading every pixel.
    const PixelRect window{0, 0, float(window_.width), float(window_.height)};
    if (background_ && vertices_.empty() && s.color.a >= 1.0f && !s.picture.texture && s.outline <= 0 &&
        s.radius <= 0 && r.intersect(window) == window && clip_ == window) {
        background_ = s.color;
        return;
    }
    polygon(s, {{r.x, r.y}, {r.x + r.width, r.y}, {r.x + r.width, r.y + r.height}, {r.x, r.y + r.height}});
}

void UiBatch::polygon(const Shape& s, const std::vector<Vec2>& points) {
    if (points.size() < 3 || s.color.a <= 0.0f || s.rect.width <= 0 || s.rect.height <= 0) return;
    const bool picture = s.picture.texture != 0;
    use(picture ? kPicture : kAtlas, s.picture.texture, -1);
    const float edge = s.outline > 0 ? s.outline : kFilled;
    // A flat shape reads the atlas's block of full coverage; a picture's coordinates follow the
    // point's place in the rectangle (v grows downwards, as pictures are stored top row first).
    const float white = 0.5f * float(GlyphCache::kWhiteSize) / float(GlyphCache::kPageSize);
    auto uvAt = [&](Vec2 p) {
        if (!picture) return Vec2(white, white);
        const float fx = (p.x - s.rect.x) / s.rect.width, fy = (p.y - s.rect.y) / s.rect.height;
        return Vec2(s.picture.uvMin.x + (s.picture.uvMax.x - s.picture.uvMin.x) * fx,
                    s.picture.uvMin.y + (s.picture.uvMax.y - s.picture.uvMin.y) * fy);
    };
    for (std::size_t i = 1; i + 1 < points.size(); ++i) {
        vertex(points[0], uvAt(points[0]), s.color, s, edge);
        vertex(points[i], uvAt(points[i]), s.color, s, edge);
        vertex(points[i + 1], uvAt(points[i + 1]), s.color, s, edge);
    }
}

void UiBatch::glyph(const GlyphInfo& g, Vec2 topLeft, Color color) {
    if (g.width == 0 || g.height == 0 || color.a <= 0.0f) return;
    use(kAtlas, 0, g.page);
    const float inv = 1.0f / float(GlyphCache::kPageSize);
    const float x0 = topLeft.x, y0 = topLeft.y, x1 = x0 + g.width, y1 = y0 + g.height;
    const float u0 = g.x * inv, v0 = g.y * inv, u1 = (g.x + g.width) * inv, v1 = (g.y + g.height) * inv;
    // A glyph's coverage is its own: its box never clips it.
    Shape s;
    constexpr float kReach = kFilled / 10;
    s.rect = {x0 - kReach, y0 - kReach, 2 * kReach, 2 * kReach};
    const Vec2 p[6] = {{x0, y0}, {x1, y0}, {x1, y1}, {x0, y0}, {x1, y1}, {x0, y1}};
    const Vec2 uv[6] = {{u0, v0}, {u1, v0}, {u1, v1}, {u0, v0}, {u1, v1}, {u0, v1}};
    for (int i = 0; i < 6; ++i) vertex(p[i], uv[i], color, s, kFilled);
}

void UiBatch::syncGlyphs(GlyphCache& cache) {
    cache.ensurePage();
    // A cache that started over has new pages: the old textures hold nothing of use.
    if (cache.generation() != glyphGeneration_) {
        if (!glyphTextures_.empty()) glDeleteTextures(GLsizei(glyphTextures_.size()), glyphTextures_.data());
        glyphTextures_.clear();
        glyphGeneration_ = cache.generation();
    }
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    const int size = GlyphCache::kPageSize;
    for (std::size_t i = 0; i < cache.pages().size(); ++i) {
        const GlyphCache::Page& page = cache.pages()[i];
        if (i >= glyphTextures_.size()) {
            GLuint t = 0;
            glGenTextures(1, &t);
            glBindTexture(GL_TEXTURE_2D, t);
            glTexImage2D(GL_TEXTURE_2D, 0, GL_R8, size, size, 0, GL_RED, GL_UNSIGNED_BYTE, page.pixels.data());
            glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
            glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
            glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
            glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
            glyphTextures_.push_back(t);
        } else if (page.dirtyYMin < page.dirtyYMax) {
            glBindTexture(GL_TEXTURE_2D, glyphTextures_[i]);
            glTexSubImage2D(GL_TEXTURE_2D, 0, 0, page.dirtyYMin, size, page.dirtyYMax - page.dirtyYMin, GL_RED,
                            GL_UNSIGNED_BYTE, &page.pixels[std::size_t(page.dirtyYMin) * size]);
        }
        cache.markUploaded(int(i));
    }
}

void UiBatch::end() {
    drawCalls_ = 0;
    lastVertexCount_ = vertices_.size();
    glViewport(0, 0, window_.width, window_.height);
    glDisable(GL_SCISSOR_TEST);
    if (background_) {
        glClearColor(background_->r, background_->g, background_->b, background_->a);
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    }
    if (vertices_.empty()) return;
    for (int i = 0; i < 2; ++i) {
        glUseProgram(programs_[i]);
        glUniform2f(screenLocation_[i], float(window_.width), float(window_.height));
    }
    glBindVertexArray(vao_);
    glBindBuffer(GL_ARRAY_BUFFER, vbo_);
    const std::size_t bytes = vertices_.size() * sizeof(Vertex);
    // A fresh store each frame lets the driver keep drawing last frame's while this one fills.
    capacity_ = std::max(capacity_, bytes);
    glBufferData(GL_ARRAY_BUFFER, GLsizeiptr(capacity_), nullptr, GL_STREAM_DRAW);
    glBufferSubData(GL_ARRAY_BUFFER, 0, GLsizeiptr(bytes), vertices_.data());
    glEnable(GL_BLEND);
    glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_CULL_FACE);
    glEnable(GL_SCISSOR_TEST);
    glActiveTexture(GL_TEXTURE0);
    int program = -1;
    for (const Batch& b : batches_) {
        if (b.count == 0) continue;
        if (b.program != program) glUseProgram(programs_[b.program]);
        program = b.program;
        const std::size_t page = b.glyphPage >= 0 ? std::size_t(b.glyphPage) : 0;
        glBindTexture(GL_TEXTURE_2D, b.program == kPicture ? b.texture : glyphTextures_.at(page));
        const GLint x = GLint(std::floor(b.clip.x));
        const GLint top = GLint(std::floor(b.clip.y));
        const GLsizei w = GLsizei(std::ceil(b.clip.x + b.clip.width)) - x;
        const GLsizei h = GLsizei(std::ceil(b.clip.y + b.clip.height)) - top;
        glScissor(x, window_.height - (top + h), std::max(0, w), std::max(0, h));
        glDrawArrays(GL_TRIANGLES, GLint(b.first), GLsizei(b.count));
        ++drawCalls_;
    }
    glDisable(GL_SCISSOR_TEST);
}

}  // namespace qv::render
