// The UI's batched drawing: every shape of a frame goes into a few vertex runs, one draw call
// each. A flat shape is cut so that only its rim, where a rounded corner or an edge is smoothed,
// runs the signed distance (so corners are smooth at any scale) and reads the glyph atlas's
// block of full coverage, sharing that program and draw call with the glyphs; its inside is a
// plain colour, opaque ones drawn with blending off so that a software rasteriser writes them
// straight through; an outline shades only its ring. Pictures have a program of their own. A
// shape joins the latest earlier run of its kind that nothing drawn since overlaps, so a menu
// stays at a few draw calls even though flat insides and rims alternate. Needs a current OpenGL
// 3.3 core context. Leans on libepoxy and the glyph cache.
#pragma once

#include <cstdint>
#include <optional>
#include <vector>

#include "engine/core/math.h"
#include "engine/render/glyph_cache.h"
#include "engine/ui/screen.h"

namespace qv::render {

using ui::PixelRect;
using ui::PixelSize;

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
    enum Program { kFlat = 0, kAtlas = 1, kPicture = 2, kProgramCount = 3 };
    struct Vertex {
        float x, y, u, v;
        std::uint8_t r, g, b, a;
        float localX, localY, halfW, halfH, radius, edge;
    };
    // A box by its edges, so that boxes cut from one shape meet exactly.
    struct Box {
        float x0, y0, x1, y1;
    };
    // One draw call: the program and what it reads, the blending, the clip, and the boxes of
    // what it holds, against which later shapes test whether they may join an earlier run.
    struct Batch {
        int program = kFlat;
        std::uint32_t texture = 0;  // a picture's texture
        int glyphPage = -1;         // -1: no glyph yet, any page serves
        bool blend = true;
        PixelRect clip;
        Box bounds{};
        std::vector<Box> boxes;
        std::vector<Vertex> vertices;
        std::size_t first = 0;  // in the frame's vertex buffer
    };

    // The run that a shape of this kind, drawn in `count` boxes, goes into.
    Batch& runFor(int program, std::uint32_t texture, int glyphPage, bool blend, const Box* boxes, std::size_t count);
    // The quad `cell` of shape `s` (whose rounded rectangle gives the distances) into `run`.
    void quad(Batch& run, const Box& cell, const Shape& s, float edge);
    // A flat shape cut into a smooth rim and the inside: corners `corner` pixels square,
    // straight edges `band` pixels deep, the inside filled flat or (for an outline) left out.
    void rimAndInside(const Shape& s, float corner, float band, bool fillInside);
    void vertex(Batch& run, Vec2 p, Vec2 uv, Color c, const Shape& s, float edge);

    std::uint32_t programs_[kProgramCount] = {};
    std::uint32_t vao_ = 0, vbo_ = 0;
    int screenLocation_[kProgramCount] = {-1, -1, -1};
    std::vector<std::uint32_t> glyphTextures_;
    std::uint64_t glyphGeneration_ = ~0ull;
    // Runs are kept from frame to frame (only `used_` of them are this frame's), so their
    // vectors keep their storage.
    std::vector<Batch> batches_;
    std::size_t used_ = 0;
    std::vector<Vertex> upload_;
    std::vector<Box> drawn_;
    PixelSize window_;
    PixelRect clip_;
    std::optional<Color> background_;
    int drawCalls_ = 0;
    std::size_t lastVertexCount_ = 0;
    std::size_t capacity_ = 0;
};

}  // namespace qv::render
