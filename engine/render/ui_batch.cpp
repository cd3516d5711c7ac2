// UiBatch: the shaders, the buffers, how a shape is cut and which run it joins. Every program
// gives a pixel the colour the one signed-distance shader would give it; the cut only decides
// where the distance can be skipped because its answer is known: 1 inside a filled shape, 0
// inside an outline, farther in than its ring.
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
std::string fragmentShader(const char* body) {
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
float coverage() {
    float d = roundBox(vLocal, vShape.xy, vShape.z);
    return clamp(0.5 - d, 0.0, 1.0) * clamp(0.5 + d + vShape.w, 0.0, 1.0);
}
void main() {
    )") + body +
           R"(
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

std::uint8_t toByte(float v) {
    return static_cast<std::uint8_t>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255.0f));
}

// The edge width of a filled shape: wider than any window.
constexpr float kFilled = 1e6f;
// How many runs back a shape looks for one of its kind. The menus need a handful; the limit
// only keeps a pathological frame from testing every box against every other.
constexpr std::size_t kLookBack = 32;

// The whole pixels a clip lets through: the scissor box.
struct ScissorBox {
    GLint x, top;
    GLsizei width, height;
};
ScissorBox scissorOf(const PixelRect& clip) {
    const GLint x = GLint(std::floor(clip.x));
    const GLint top = GLint(std::floor(clip.y));
    const GLsizei w = GLsizei(std::ceil(clip.x + clip.width)) - x;
    const GLsizei h = GLsizei(std::ceil(clip.y + clip.height)) - top;
    return {x, top, std::max(0, w), std::max(0, h)};
}

}  // namespace

UiBatch::UiBatch() {
    programs_[kFlat] = link(fragmentShader("outColor = vColor;"));
    // The atlas holds coverage only: the colour is the vertex's. A rim reads the atlas's block
    // of full coverage, so rims and glyphs share one draw call.
    programs_[kAtlas] =
        link(fragmentShader("outColor = vec4(vColor.rgb, vColor.a * texture(uTexture, vUv).r * coverage());"));
    programs_[kPicture] = link(
        fragmentShader("vec4 c = texture(uTexture, vUv) * vColor;\n    outColor = vec4(c.rgb, c.a * coverage());"));
    for (int i = 0; i < kProgramCount; ++i) screenLocation_[i] = glGetUniformLocation(programs_[i], "uScreen");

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
    used_ = 0;
    clip_ = {0, 0, float(window.width), float(window.height)};
    background_ = background;
}

void UiBatch::setClip(const PixelRect& clip) {
    clip_ = clip;
}

UiBatch::Batch& UiBatch::runFor(int program, std::uint32_t texture, int glyphPage, bool blend, const Box* boxes,
                                std::size_t count) {
    // What the shape can touch: its boxes as far as the scissor lets them through. Boxes that
    // only meet along an edge do not overlap: no pixel centre is inside both.
    const ScissorBox sc = scissorOf(clip_);
    const Box scissor{float(sc.x), float(sc.top), float(sc.x + sc.width), float(sc.top + sc.height)};
    auto overlap = [](const Box& a, const Box& b) { return a.x0 < b.x1 && b.x0 < a.x1 && a.y0 < b.y1 && b.y0 < a.y1; };
    auto unite = [](const Box& a, const Box& b) {
        return Box{std::min(a.x0, b.x0), std::min(a.y0, b.y0), std::max(a.x1, b.x1), std::max(a.y1, b.y1)};
    };
    drawn_.clear();
    Box bounds{};
    for (std::size_t i = 0; i < count; ++i) {
        const Box d{std::max(boxes[i].x0, scissor.x0), std::max(boxes[i].y0, scissor.y0),
                    std::min(boxes[i].x1, scissor.x1), std::min(boxes[i].y1, scissor.y1)};
        if (d.x1 <= d.x0 || d.y1 <= d.y0) continue;
        bounds = drawn_.empty() ? d : unite(bounds, d);
        drawn_.push_back(d);
    }
    auto overlapsRun = [&](const Batch& b) {
        if (!overlap(b.bounds, bounds)) return false;
        for (const Box& mine : drawn_)
            for (const Box& theirs : b.boxes)
                if (overlap(mine, theirs)) return true;
        return false;
    };
    // Joining an earlier run draws the shape before everything in the runs after it: allowed
    // only when none of that overlaps it. A shape the clip hides entirely may join any run.
    for (std::size_t i = used_; i-- > 0 && used_ - i <= kLookBack;) {
        Batch& b = batches_[i];
        const bool pageFits = glyphPage < 0 || b.glyphPage < 0 || b.glyphPage == glyphPage;
        if (b.program == program && b.texture == texture && pageFits && b.blend == blend && b.clip == clip_) {
            if (glyphPage >= 0) b.glyphPage = glyphPage;
            if (drawn_.empty()) return b;
            b.bounds = b.boxes.empty() ? bounds : unite(b.bounds, bounds);
            b.boxes.insert(b.boxes.end(), drawn_.begin(), drawn_.end());
            return b;
        }
        if (!drawn_.empty() && overlapsRun(b)) break;
    }
    if (used_ == batches_.size()) batches_.emplace_back();
    Batch& b = batches_[used_++];
    b.program = program;
    b.texture = texture;
    b.glyphPage = glyphPage;
    b.blend = blend;
    b.clip = clip_;
    b.bounds = bounds;
    b.boxes.assign(drawn_.begin(), drawn_.end());
    b.vertices.clear();
    return b;
}

void UiBatch::vertex(Batch& run, Vec2 p, Vec2 uv, Color c, const Shape& s, float edge) {
    const Vec2 center = s.rect.center();
    const float halfW = s.rect.width * 0.5f, halfH = s.rect.height * 0.5f;
    const float radius = std::clamp(s.radius, 0.0f, std::min(halfW, halfH));
    run.vertices.push_back({p.x, p.y, uv.x, uv.y, toByte(c.r), toByte(c.g), toByte(c.b), toByte(c.a), p.x - center.x,
                            p.y - center.y, halfW, halfH, radius, edge});
}

void UiBatch::quad(Batch& run, const Box& cell, const Shape& s, float edge) {
    const Vec2 p[6] = {{cell.x0, cell.y0}, {cell.x1, cell.y0}, {cell.x1, cell.y1},
                       {cell.x0, cell.y0}, {cell.x1, cell.y1}, {cell.x0, cell.y1}};
    const float white = 0.5f * float(GlyphCache::kWhiteSize) / float(GlyphCache::kPageSize);
    for (const Vec2& q : p) vertex(run, q, {white, white}, s.color, s, edge);
}

void UiBatch::rect(const Shape& s) {
    const PixelRect& r = s.rect;
    // An opaque flat shape under everything that covers the window (a screen's backdrop) is
    // the same as clearing to its colour, and clearing costs a fraction of shading every pixel.
    const PixelRect window{0, 0, float(window_.width), float(window_.height)};
    if (background_ && used_ == 0 && s.color.a >= 1.0f && !s.picture.texture && s.outline <= 0 && s.radius <= 0 &&
        r.intersect(window) == window && clip_ == window) {
        background_ = s.color;
        return;
    }
    if (s.color.a <= 0.0f || r.width <= 0 || r.height <= 0) return;
    if (s.picture.texture) {
        polygon(s, {{r.x, r.y}, {r.x + r.width, r.y}, {r.x + r.width, r.y + r.height}, {r.x, r.y + r.height}});
        return;
    }
    const float radius = std::clamp(s.radius, 0.0f, std::min(r.width, r.height) * 0.5f);
    // A pixel whose centre lies more than half a pixel inside a straight edge, and outside the
    // corners' squares, is wholly covered; an outline shows nothing farther in than its width
    // and that half pixel.
    if (s.outline > 0)
        rimAndInside(s, std::max(radius, s.outline + 0.5f), s.outline + 0.5f, false);
    else
        rimAndInside(s, std::max(radius, 0.5f), 0.5f, true);
}

void UiBatch::rimAndInside(const Shape& s, float corner, float band, bool fillInside) {
    const PixelRect& r = s.rect;
    const float edge = fillInside ? kFilled : s.outline;
    const Box whole{r.x, r.y, r.x + r.width, r.y + r.height};
    if (2 * corner > r.width || 2 * corner > r.height) {
        quad(runFor(kAtlas, 0, -1, true, &whole, 1), whole, s, edge);
        return;
    }
    // The cuts, each computed once, so that neighbouring cells share their edges exactly and
    // every pixel is drawn once. When the corners meet (a circle, a pill), rounding may leave a
    // sliver between them: it goes, and the corners, drawn in full, take its pixels.
    float x[6] = {whole.x0, r.x + band, r.x + corner, whole.x1 - corner, whole.x1 - band, whole.x1};
    float y[6] = {whole.y0, r.y + band, r.y + corner, whole.y1 - corner, whole.y1 - band, whole.y1};
    constexpr float kSliver = 1e-3f;
    if (x[3] - x[2] < kSliver) x[3] = x[2];
    if (y[3] - y[2] < kSliver) y[3] = y[2];
    struct Span {
        int x0, y0, x1, y1;
    };
    // The corners' squares and the straight edges' bands; then the inside as a cross.
    constexpr Span kRim[] = {{0, 0, 2, 2}, {3, 0, 5, 2}, {0, 3, 2, 5}, {3, 3, 5, 5},
                             {2, 0, 3, 1}, {2, 4, 3, 5}, {0, 2, 1, 3}, {4, 2, 5, 3}};
    constexpr Span kInside[] = {{2, 1, 3, 4}, {1, 2, 2, 3}, {3, 2, 4, 3}};
    auto draw = [&](const Span* spans, std::size_t count, int program, bool blend) {
        Box cells[8];
        std::size_t n = 0;
        for (std::size_t i = 0; i < count; ++i) {
            const Span& c = spans[i];
            if (x[c.x1] > x[c.x0] && y[c.y1] > y[c.y0]) cells[n++] = {x[c.x0], y[c.y0], x[c.x1], y[c.y1]};
        }
        if (n == 0) return;
        Batch& run = runFor(program, 0, -1, blend, cells, n);
        for (std::size_t i = 0; i < n; ++i) quad(run, cells[i], s, edge);
    };
    draw(kRim, std::size(kRim), kAtlas, true);
    // Opaque insides go without blending: a software rasteriser then writes them straight.
    if (fillInside) draw(kInside, std::size(kInside), kFlat, s.color.a < 1.0f);
}

void UiBatch::polygon(const Shape& s, const std::vector<Vec2>& points) {
    if (points.size() < 3 || s.color.a <= 0.0f || s.rect.width <= 0 || s.rect.height <= 0) return;
    const bool picture = s.picture.texture != 0;
    const Box box{s.rect.x, s.rect.y, s.rect.x + s.rect.width, s.rect.y + s.rect.height};
    Batch& run = runFor(picture ? kPicture : kAtlas, s.picture.texture, -1, true, &box, 1);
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
        vertex(run, points[0], uvAt(points[0]), s.color, s, edge);
        vertex(run, points[i], uvAt(points[i]), s.color, s, edge);
        vertex(run, points[i + 1], uvAt(points[i + 1]), s.color, s, edge);
    }
}

void UiBatch::glyph(const GlyphInfo& g, Vec2 topLeft, Color color) {
    if (g.width == 0 || g.height == 0 || color.a <= 0.0f) return;
    const float inv = 1.0f / float(GlyphCache::kPageSize);
    const float x0 = topLeft.x, y0 = topLeft.y, x1 = x0 + g.width, y1 = y0 + g.height;
    const float u0 = g.x * inv, v0 = g.y * inv, u1 = (g.x + g.width) * inv, v1 = (g.y + g.height) * inv;
    const Box box{x0, y0, x1, y1};
    Batch& run = runFor(kAtlas, 0, g.page, true, &box, 1);
    // A glyph's coverage is its own: its box never clips it.
    Shape s;
    constexpr float kReach = kFilled / 10;
    s.rect = {x0 - kReach, y0 - kReach, 2 * kReach, 2 * kReach};
    const Vec2 p[6] = {{x0, y0}, {x1, y0}, {x1, y1}, {x0, y0}, {x1, y1}, {x0, y1}};
    const Vec2 uv[6] = {{u0, v0}, {u1, v0}, {u1, v1}, {u0, v0}, {u1, v1}, {u0, v1}};
    for (int i = 0; i < 6; ++i) vertex(run, p[i], uv[i], color, s, kFilled);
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
    upload_.clear();
    for (std::size_t i = 0; i < used_; ++i) {
        batches_[i].first = upload_.size();
        upload_.insert(upload_.end(), batches_[i].vertices.begin(), batches_[i].vertices.end());
    }
    lastVertexCount_ = upload_.size();
    glViewport(0, 0, window_.width, window_.height);
    glDisable(GL_SCISSOR_TEST);
    // The UI tests no depth: only the colour is cleared.
    if (background_) {
        glClearColor(background_->r, background_->g, background_->b, background_->a);
        glClear(GL_COLOR_BUFFER_BIT);
    }
    if (upload_.empty()) return;
    for (int i = 0; i < kProgramCount; ++i) {
        glUseProgram(programs_[i]);
        glUniform2f(screenLocation_[i], float(window_.width), float(window_.height));
    }
    glBindVertexArray(vao_);
    glBindBuffer(GL_ARRAY_BUFFER, vbo_);
    const std::size_t bytes = upload_.size() * sizeof(Vertex);
    // A fresh store each frame lets the driver keep drawing last frame's while this one fills.
    capacity_ = std::max(capacity_, bytes);
    glBufferData(GL_ARRAY_BUFFER, GLsizeiptr(capacity_), nullptr, GL_STREAM_DRAW);
    glBufferSubData(GL_ARRAY_BUFFER, 0, GLsizeiptr(bytes), upload_.data());
    glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_CULL_FACE);
    glEnable(GL_SCISSOR_TEST);
    glActiveTexture(GL_TEXTURE0);
    int program = -1;
    int blend = -1;
    std::uint32_t texture = ~0u;
    for (std::size_t i = 0; i < used_; ++i) {
        const Batch& b = batches_[i];
        if (b.vertices.empty()) continue;
        if (b.program != program) glUseProgram(programs_[b.program]);
        program = b.program;
        if (int(b.blend) != blend) {
            if (b.blend)
                glEnable(GL_BLEND);
            else
                glDisable(GL_BLEND);
        }
        blend = int(b.blend);
        // Flat insides read no texture: whatever is bound stays.
        std::uint32_t wanted = texture;
        if (b.program == kPicture) wanted = b.texture;
        if (b.program == kAtlas) wanted = glyphTextures_.at(std::size_t(std::max(0, b.glyphPage)));
        if (wanted != texture) glBindTexture(GL_TEXTURE_2D, wanted);
        texture = wanted;
        const ScissorBox sc = scissorOf(b.clip);
        glScissor(sc.x, window_.height - (sc.top + sc.height), sc.width, sc.height);
        glDrawArrays(GL_TRIANGLES, GLint(b.first), GLsizei(b.vertices.size()));
        ++drawCalls_;
    }
    // Back to GL's defaults, so that the next pass (the 3D one) starts from a known state.
    glDisable(GL_SCISSOR_TEST);
    glDisable(GL_BLEND);
}

}  // namespace qv::render
