// Draws the pictures the Haram's materials name: the kiswa's black weave with its woven
// phrases, the gold band's calligraphy, the door's gold, the Maqam's footprints, the Mataf's
// marble and the arcades' stone. Writing is shaped and drawn from the Amiri font through the
// engine's own text layout, so it joins as the app's labels do. Repeating pictures wrap at their
// edges (the noise and the patterns repeat with the picture), so tiles meet without a seam.
//   make_textures [OUT_DIR]   (default: data/media/textures)
#include <stb_image_write.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "engine/core/math.h"
#include "engine/render/glyph_cache.h"
#include "engine/render/text_layout.h"
#include "engine/text/font_registry.h"

namespace {

using qv::Vec2;
using qv::Vec3;

struct Image {
    int width, height;
    std::vector<Vec3> rgb;
    Image(int w, int h, Vec3 fill = Vec3(0)) : width(w), height(h), rgb(std::size_t(w) * h, fill) {}
    Vec3& at(int x, int y) {
        return rgb[std::size_t((y % height + height) % height) * width + (x % width + width) % width];
    }
};

bool save(const Image& image, const std::filesystem::path& path) {
    std::vector<std::uint8_t> bytes(image.rgb.size() * 3);
    for (std::size_t i = 0; i < image.rgb.size(); ++i)
        for (int c = 0; c < 3; ++c)
            bytes[i * 3 + c] = std::uint8_t(std::lround(std::clamp(image.rgb[i][c], 0.0f, 1.0f) * 255.0f));
    const bool ok = stbi_write_png(path.string().c_str(), image.width, image.height, 3, bytes.data(), image.width * 3);
    std::printf("%s: %dx%d%s\n", path.string().c_str(), image.width, image.height, ok ? "" : " NOT WRITTEN");
    return ok;
}

Vec3 hex(std::uint32_t v) {
    return Vec3(float((v >> 16) & 255), float((v >> 8) & 255), float(v & 255)) / 255.0f;
}

// Value noise that repeats every `period` cells.
float hash(int x, int y, int seed) {
    std::uint32_t h = std::uint32_t(x) * 374761393u + std::uint32_t(y) * 668265263u + std::uint32_t(seed) * 2246822519u;
    h = (h ^ (h >> 13)) * 1274126177u;
    return float((h ^ (h >> 16)) & 0xFFFFFF) / float(0xFFFFFF);
}
float noise(float x, float y, int period, int seed) {
    const int x0 = int(std::floor(x)), y0 = int(std::floor(y));
    const float fx = x - float(x0), fy = y - float(y0);
    const float sx = fx * fx * (3 - 2 * fx), sy = fy * fy * (3 - 2 * fy);
    auto h = [&](int i, int j) {
        return hash(((i % period) + period) % period, ((j % period) + period) % period, seed);
    };
    return glm::mix(glm::mix(h(x0, y0), h(x0 + 1, y0), sx), glm::mix(h(x0, y0 + 1), h(x0 + 1, y0 + 1), sx), sy);
}
// Fractal noise over a picture of `size` pixels, repeating with it; `cells` at the coarsest.
float fractal(int px, int py, int size, int cells, int octaves, int seed) {
    float sum = 0, weight = 0, amplitude = 1;
    for (int o = 0; o < octaves; ++o) {
        const int period = cells << o;
        sum += amplitude * noise(float(px) * float(period) / float(size), float(py) * float(period) / float(size),
                                 period, seed + o);
        weight += amplitude;
        amplitude *= 0.5f;
    }
    return sum / weight;
}

// Writing in Amiri: coverage (0..1) laid into `image` with its box centred on (cx, cy), each
// covered pixel mixed towards `colour`; what runs over an edge comes in at the other.
void write(Image& image, const std::string& text, int pixelSize, float cx, float cy, Vec3 colour, float strength = 1) {
    static qv::render::GlyphCache cache;
    static const auto amiri = qv::text::FontRegistry::instance().find(qv::text::kAmiriFont);
    qv::render::TextStyle style = qv::render::labelStyle(amiri.get(), pixelSize);
    style.wrap = false;
    style.alignment = qv::ui::TextAnchor::MiddleCenter;
    const Vec2 box(4096, float(pixelSize) * 3);
    const qv::render::TextLayout layout = qv::render::layoutText(cache, style, text, box);
    const float left = cx - box.x / 2, top = cy - box.y / 2;
    for (const qv::render::LaidGlyph& g : layout.glyphs) {
        const auto& page = cache.pages()[g.info.page];
        for (int y = 0; y < g.info.height; ++y)
            for (int x = 0; x < g.info.width; ++x) {
                const float c =
                    float(page.pixels[std::size_t(g.info.y + y) * qv::render::GlyphCache::kPageSize + g.info.x + x]) /
                    255.0f;
                if (c <= 0) continue;
                Vec3& p = image.at(int(std::lround(left + g.topLeft.x)) + x, int(std::lround(top + g.topLeft.y)) + y);
                p = glm::mix(p, colour, c * strength);
            }
    }
}

// The kiswa: black silk in a fine twill, with the phrases woven into it black on black in rows.
Image kiswa() {
    const int size = 512;
    Image image(size, size);
    for (int y = 0; y < size; ++y)
        for (int x = 0; x < size; ++x) {
            const float twill = ((x + y) / 2) % 4 < 2 ? 1.0f : 0.0f;
            const float grain = fractal(x, y, size, 32, 3, 7);
            image.at(x, y) = Vec3(0.07f + 0.025f * twill + 0.025f * grain);
        }
    const Vec3 woven(0.2f, 0.2f, 0.2f);
    write(image, "لا إله إلا الله محمد رسول الله", 44, size * 0.5f, size * 0.25f, woven, 0.8f);
    // Across the picture's edge: the rows of phrases stagger as the weave's do.
    write(image, "الله جل جلاله", 44, 0.0f, size * 0.75f, woven, 0.8f);
    // Thin lines between the rows, as the weave's bands.
    for (int x = 0; x < size; ++x)
        for (int row : {0, size / 2}) image.at(x, row) = image.at(x, row + 1) = Vec3(0.12f);
    return image;
}

// The band two-thirds of the way up: gold writing between gold borders on the black cloth.
Image band() {
    const int width = 2048, height = 176;
    Image image(width, height, Vec3(0.05f));
    const Vec3 gold = hex(0xD9B44A), deep = hex(0x9C7A26);
    for (int x = 0; x < width; ++x) {
        for (int y : {6, 7, 8, 9, height - 10, height - 9, height - 8, height - 7}) image.at(x, y) = gold;
        // A row of small lozenges along each border.
        const int k = x % 24;
        const int reach = 4 - std::abs(k - 12) / 3;
        for (int d = 0; d < reach; ++d) image.at(x, 16 + d) = image.at(x, height - 17 - d) = deep;
    }
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) image.at(x, y) += Vec3(0.02f * fractal(x, y, 256, 64, 2, 3));
    write(image, "إن أول بيت وضع للناس للذي ببكة مباركا وهدى للعالمين", 90, width * 0.5f, height * 0.5f, gold);
    // Rosettes closing the text at each end of a face.
    for (float cx : {60.0f, float(width) - 60.0f})
        for (int y = 0; y < height; ++y)
            for (int x = 0; x < width; ++x) {
                const float dx = float(x) - cx, dy = float(y) - height * 0.5f;
                const float r = std::sqrt(dx * dx + dy * dy), a = std::atan2(dy, dx);
                const float petal = 30.0f + 10.0f * std::cos(8 * a);
                if (r < petal) image.at(x, y) = r < 10 ? deep : gold;
            }
    return image;
}

// The door: gold over the wood, a frame, rows of panels each with a boss, a band of writing.
Image door() {
    const int width = 256, height = 512;
    Image image(width, height);
    const Vec3 gold = hex(0xC9A227), light = hex(0xE8CB6A), dark = hex(0x7D6215);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) {
            Vec3 c = gold * (0.9f + 0.2f * fractal(x, y, 256, 16, 3, 11));
            const int edge = std::min({x, y, width - 1 - x, height - 1 - y});
            if (edge < 14) c = edge < 4 || edge > 10 ? dark : light;
            // The two leaves meet in the middle.
            if (std::abs(x - width / 2) < 3) c = dark;
            // Panels: three rows of two on each leaf, with a raised rim and a round boss.
            const int leafX = x < width / 2 ? x - 14 : x - width / 2 - 3;
            const int py = y - 140;
            if (py > 0 && py < 350 && leafX > 10 && leafX < 100) {
                const int row = py / 117, inRow = py % 117;
                (void)row;
                if (inRow > 8 && inRow < 109) {
                    const int rim = std::min({leafX - 10, 100 - leafX, inRow - 8, 109 - inRow});
                    if (rim < 4)
                        c = light;
                    else if (rim < 6)
                        c = dark;
                    const float bx = float(leafX) - 55.0f, by = float(inRow) - 58.0f;
                    const float r = std::sqrt(bx * bx + by * by);
                    if (r < 18) c = r < 14 ? light * (1.0f - r / 40.0f) : dark;
                }
            }
            image.at(x, y) = c;
        }
    // The band of writing over the leaves.
    for (int y = 28; y < 118; ++y)
        for (int x = 20; x < width - 20; ++x) image.at(x, y) = dark * 0.8f;
    write(image, "لا إله إلا الله", 44, width * 0.5f, 52, light);
    write(image, "محمد رسول الله", 44, width * 0.5f, 96, light);
    return image;
}

// The Maqam's stone seen through the glass: the brass cover with the two footprints sunk in it.
Image footprints() {
    const int size = 256;
    Image image(size, size);
    const Vec3 brass = hex(0xB8902F), hollow = hex(0x4A3A1C);
    for (int y = 0; y < size; ++y)
        for (int x = 0; x < size; ++x) {
            Vec3 c = brass * (0.85f + 0.3f * fractal(x, y, size, 16, 3, 5));
            for (float side : {-1.0f, 1.0f}) {
                // A foot: heel and sole as one stretched oval, a little turned out.
                const float dx = (float(x) - size * 0.5f - side * 42.0f), dy = float(y) - size * 0.52f;
                const float u = dx * std::cos(0.08f * side) - dy * std::sin(0.08f * side);
                const float v = dx * std::sin(0.08f * side) + dy * std::cos(0.08f * side);
                const float width = 30.0f - 6.0f * std::max(v, 0.0f) / 90.0f;
                const float e = (u * u) / (width * width) + (v * v) / (92.0f * 92.0f);
                if (e < 1)
                    c = glm::mix(hollow, hollow * 0.6f, 1.0f - e);
                else if (e < 1.15f)
                    c = brass * 1.2f;
            }
            image.at(x, y) = c;
        }
    return image;
}

// White marble in four square slabs with soft grey veins and fine joints.
Image marble(Vec3 base, Vec3 vein, int seed) {
    const int size = 512;
    Image image(size, size);
    for (int y = 0; y < size; ++y)
        for (int x = 0; x < size; ++x) {
            const int slab = (x / (size / 2)) + 2 * (y / (size / 2));
            const float warp = fractal(x, y, size, 4, 4, seed + slab * 13);
            const float veins =
                std::abs(std::sin((float(x) * 0.9f + float(y) * 0.4f) / float(size) * 12.0f + warp * 9.0f));
            const float v = std::pow(1.0f - veins, 12.0f);
            Vec3 c = glm::mix(base, vein, v * 0.45f) * (0.97f + 0.05f * fractal(x, y, size, 32, 2, seed + 99));
            // Each slab a shade apart, as cut from different blocks.
            c *= 0.985f + 0.03f * hash(slab, seed, 1);
            const int jx = x % (size / 2), jy = y % (size / 2);
            if (jx < 2 || jy < 2) c *= 0.9f;
            image.at(x, y) = c;
        }
    return image;
}

// Ashlar: courses of cut stone, each block a little different, with recessed joints.
Image stone() {
    const int size = 256;
    Image image(size, size);
    const Vec3 base = hex(0xD6CBB5);
    const int course = 32, block = 64;
    for (int y = 0; y < size; ++y)
        for (int x = 0; x < size; ++x) {
            const int row = y / course;
            const int shifted = x + (row % 2) * block / 2;
            const int col = shifted / block;
            const float tone = 0.93f + 0.1f * hash(col % (size / block), row, 21);
            Vec3 c = base * tone * (0.92f + 0.14f * fractal(x, y, size, 16, 4, 23));
            if (y % course < 2 || shifted % block < 2) c *= 0.72f;
            image.at(x, y) = c;
        }
    return image;
}

}  // namespace

int main(int argc, char** argv) {
    const std::filesystem::path out = argc > 1 ? argv[1] : "data/media/textures";
    std::filesystem::create_directories(out);
    bool ok = true;
    ok &= save(kiswa(), out / "kiswa.png");
    ok &= save(band(), out / "kiswa_band.png");
    ok &= save(door(), out / "kaaba_door.png");
    ok &= save(footprints(), out / "maqam_footprints.png");
    ok &= save(marble(hex(0xF6F4EE), hex(0xB9B8B4), 1), out / "mataf_marble.png");
    ok &= save(marble(hex(0xE2DACB), hex(0xA89C86), 5), out / "floor_marble.png");
    ok &= save(stone(), out / "arcade_stone.png");
    return ok ? 0 : 1;
}
