// The UI's batched drawing: every shape of a frame goes into one vertex buffer, and a draw call
// is made only when the picture, the glyph page or the clip changes. Flat shapes with rounded
// corners (a signed distance per pixel, so corners are smooth at any scale), outlines and
// glyphs share one shader that reads the glyph atlas once per pixel; pictures have a second. Needs a current OpenGL 3.3 core
// context. Leans on libepoxy and the glyph cache.
#pragma once

#include <cstdint>
#include <optional>
#include <vector>

#include "engine/core/math.h"
#include "engine/render/glyph_cache.h"
#include "engine/render/ui_tree.h"

namespace qv::render {

// A picture's place in a texture: the texture and the part of it to use (0..1).
struct TextureRegion {
    std::uint32_t texture = 0;  // 0: none (a flat colour)
    Vec2 uvMin{0, 0}, uvMax{1, 1};
};

// A shape: a rectangle with rounded corners, whole or a part of it given as a polygon.
struct Shape {
    PixelRect rect;
    Color color;
    float radius = 0;
    // Above 0: only a line of this width along the edge.
    float outline = 0;
    TextureRegion picture;
};

class UiBatch {
public:
    UiBatch();
    ~UiBatch();
    UiBatch(const UiBatch&) = delete;
    UiBatch& operator=(const UiBatch&) = delete;

    // Starts a frame on a window cleared to `background`, or, without one, over what the
    // window holds already (the 3D pass).
    void begin(PixelSize window, std::optional<Color> background);
    // Everything added after this shows only inside `clip`.
    void setClip(const PixelRect& clip);

    void rect(const Shape& shape);
    // A convex polygon inside `shape.rect` (a fill amount's part), as a fan from its first point.
    void polygon(const Shape& shape, const std::vector<Vec2>& points);
    // One glyph's bitmap at its top-left corner.
    void glyph(const GlyphInfo& g, Vec2 topLeft, Color color);

    // Uploads what the glyph cache rasterised since the last frame.
    void syncGlyphs(GlyphCache& cache);
    // Sends the frame to OpenGL.
    void end();

    int drawCalls() const { return drawCalls_; }
    std::size_t vertexCount() const { return lastVertexCount_; }

private:
    // Flat shapes and glyphs share the atlas program; pictures have their own.
    enum Program { kAtlas = 0, kPicture = 1 };
    struct Vertex {
        float x, y, u, v;
        std::uint8_t r, g, b, a;
        float localX, localY, halfW, halfH, radius, edge;
    };
    struct Batch {
        int program;
        std::uint32_t texture;
        int glyphPage;
        PixelRect clip;
        std::size_t first, count;
    };

    void use(int program, std::uint32_t texture, int glyphPage);
    void vertex(Vec2 p, Vec2 uv, Color c, const Shape& s, float edge);

    std::uint32_t programs_[2] = {0, 0};
    std::uint32_t vao_ = 0, vbo_ = 0;
    int screenLocation_[2] = {-1, -1};
    std::vector<std::uint32_t> glyphTextures_;
    std::uint64_t glyphGeneration_ = ~0ull;
    std::vector<Vertex> vertices_;
    std::vector<Batch> batches_;
    PixelSize window_;
    PixelRect clip_;
    std::optional<Color> background_;
    int drawCalls_ = 0;
    std::size_t lastVertexCount_ = 0;
    std::size_t capacity_ = 0;
};

}  // namespace qv::render
