// The OBJ reader: one pass over the lines, faces resolved against what is defined above them
// (as the format has it), corners shared where they name the same position and normal.
#include "engine/assets/obj_loader.h"

#include <charconv>
#include <cmath>
#include <cstdint>
#include <unordered_map>
#include <vector>

namespace qv::assets {
namespace {

// A problem on a line: thrown inside the reader, turned into the error text at the top.
struct ObjError {
    std::string what;
};

bool isSpace(char c) {
    return c == ' ' || c == '\t' || c == '\r' || c == '\f' || c == '\v';
}

// Splits a line into words separated by blanks.
std::vector<std::string_view> words(std::string_view line) {
    std::vector<std::string_view> out;
    std::size_t i = 0;
    while (i < line.size()) {
        while (i < line.size() && isSpace(line[i])) ++i;
        const std::size_t start = i;
        while (i < line.size() && !isSpace(line[i])) ++i;
        if (i > start) out.push_back(line.substr(start, i - start));
    }
    return out;
}

float number(std::string_view word) {
    float value = 0;
    const char* end = word.data() + word.size();
    auto [ptr, ec] = std::from_chars(word.data(), end, value);
    if (ec != std::errc() || ptr != end || !std::isfinite(value))
        throw ObjError{"\"" + std::string(word) + "\" is not a finite number"};
    return value;
}

// Three coordinates after the keyword; `most` allows the extras some writers add (w, colours).
Vec3 coordinates(const std::vector<std::string_view>& w, std::size_t most, const char* what) {
    if (w.size() < 4 || w.size() > most + 1)
        throw ObjError{std::string("a ") + what + " needs 3 numbers, this line has " + std::to_string(w.size() - 1)};
    return {number(w[1]), number(w[2]), number(w[3])};
}

// A 1-based index, or a negative one counting back from the last defined; -1 when absent.
long resolveIndex(std::string_view part, std::size_t defined, const char* what) {
    if (part.empty()) return -1;
    long value = 0;
    const char* end = part.data() + part.size();
    auto [ptr, ec] = std::from_chars(part.data(), end, value);
    if (ec != std::errc() || ptr != end) throw ObjError{"\"" + std::string(part) + "\" is not a " + what + " index"};
    const long count = static_cast<long>(defined);
    const long index = value < 0 ? count + value : value - 1;
    if (value == 0 || index < 0 || index >= count)
        throw ObjError{"the face names " + std::string(what) + " " + std::to_string(value) + ", but only " +
                       std::to_string(defined) + " are defined above it"};
    return index;
}

class Reader {
public:
    Reader(Mesh& out, const ObjLimits& limits) : out_(out), limits_(limits) {}

    void line(std::string_view text) {
        if (const std::size_t hash = text.find('#'); hash != std::string_view::npos) text = text.substr(0, hash);
        const std::vector<std::string_view> w = words(text);
        if (w.empty()) return;
        if (w[0] == "v") {
            if (positions_.size() >= limits_.maxPositions)
                throw ObjError{"more than " + std::to_string(limits_.maxPositions) + " positions"};
            positions_.push_back(mirror(coordinates(w, 7, "position")));
        } else if (w[0] == "vn") {
            if (normals_.size() >= limits_.maxNormals)
                throw ObjError{"more than " + std::to_string(limits_.maxNormals) + " normals"};
            normals_.push_back(mirror(coordinates(w, 3, "normal")));
        } else if (w[0] == "f") {
            face(w);
        }
        // Anything else (vt, o, g, s, usemtl, mtllib, l, ...) has nothing to draw.
    }

private:
    struct Corner {
        long position;
        long normal;  // -1: none given
    };

    static Vec3 mirror(Vec3 v) { return {v.x, v.y, -v.z}; }

    Corner corner(std::string_view ref) const {
        // v, v/vt, v//vn or v/vt/vn; the texture index is checked for form only.
        const std::size_t s1 = ref.find('/');
        const std::string_view p = ref.substr(0, s1);
        std::string_view n;
        if (s1 != std::string_view::npos) {
            const std::size_t s2 = ref.find('/', s1 + 1);
            if (s2 != std::string_view::npos) n = ref.substr(s2 + 1);
        }
        if (p.empty()) throw ObjError{"the face corner \"" + std::string(ref) + "\" names no position"};
        return {resolveIndex(p, positions_.size(), "vertex"), resolveIndex(n, normals_.size(), "normal")};
    }

    void face(const std::vector<std::string_view>& w) {
        const std::size_t count = w.size() - 1;
        if (count < 3) throw ObjError{"a face needs at least 3 corners, this one has " + std::to_string(count)};
        if (count > limits_.maxFaceCorners)
            throw ObjError{"a face has " + std::to_string(count) + " corners, more than the limit of " +
                           std::to_string(limits_.maxFaceCorners)};
        std::vector<Corner> corners;
        for (std::size_t i = 1; i < w.size(); ++i) corners.push_back(corner(w[i]));
        for (std::size_t i = 1; i + 1 < count; ++i) {
            if (out_.triangleCount() >= limits_.maxTriangles)
                throw ObjError{"more than " + std::to_string(limits_.maxTriangles) + " triangles"};
            // Mirroring Z turned the file's winding round: swapping two corners turns it back.
            triangle(corners[0], corners[i + 1], corners[i]);
        }
    }

    void triangle(const Corner& a, const Corner& b, const Corner& c) {
        const Vec3 pa = positions_[a.position], pb = positions_[b.position], pc = positions_[c.position];
        const Vec3 cross = glm::cross(pb - pa, pc - pa);
        const float area = glm::length(cross);
        const Vec3 flat = area > 0.0f ? cross / area : Vec3(0);
        const Corner* corners[3] = {&a, &b, &c};
        std::uint32_t idx[3];
        for (int k = 0; k < 3; ++k) {
            const Corner& co = *corners[k];
            const bool hasNormal = co.normal >= 0 && glm::length(normals_[co.normal]) > 0.0f;
            // A triangle with no area and no normals of its own has nothing to light or show.
            if (!hasNormal && area <= 0.0f) return;
            idx[k] = hasNormal ? shared(co) : MeshWriter(out_).vertex(positions_[co.position], flat);
        }
        MeshWriter(out_).triangle(idx[0], idx[1], idx[2]);
    }

    // Corners naming the same position and normal share one vertex.
    std::uint32_t shared(const Corner& co) {
        const std::uint64_t key = (std::uint64_t(co.position) << 32) | std::uint64_t(co.normal);
        if (auto it = sharedCorners_.find(key); it != sharedCorners_.end()) return it->second;
        const std::uint32_t v = MeshWriter(out_).vertex(positions_[co.position], glm::normalize(normals_[co.normal]));
        sharedCorners_.emplace(key, v);
        return v;
    }

    Mesh& out_;
    const ObjLimits& limits_;
    std::vector<Vec3> positions_;
    std::vector<Vec3> normals_;
    std::unordered_map<std::uint64_t, std::uint32_t> sharedCorners_;
};

}  // namespace

bool parseObj(std::string_view text, Mesh& out, std::string& error, const ObjLimits& limits) {
    out = Mesh{};
    Reader reader(out, limits);
    std::size_t lineNumber = 0;
    try {
        std::size_t start = 0;
        while (start <= text.size()) {
            ++lineNumber;
            std::size_t end = text.find('\n', start);
            if (end == std::string_view::npos) end = text.size();
            reader.line(text.substr(start, end - start));
            start = end + 1;
        }
    } catch (const ObjError& e) {
        out = Mesh{};
        error = "line " + std::to_string(lineNumber) + ": " + e.what;
        return false;
    }
    if (out.indices.empty()) {
        out = Mesh{};
        error = "the file has no faces to draw";
        return false;
    }
    out.updateBounds();
    return true;
}

}  // namespace qv::assets
