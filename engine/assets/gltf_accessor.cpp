// The accessor reader: one checked walk over a buffer view, per component type.
#include "engine/assets/gltf_accessor.h"

#include <algorithm>
#include <cmath>
#include <cstring>

namespace qv::assets::gltf {
namespace {

// Always returns false, so that a check can set the message and leave in one statement.
bool fail(std::string& error, int accessor, const std::string& why) {
    error = "accessor " + std::to_string(accessor) + " " + why;
    return false;
}

// Zero means a type this reader does not handle. readAll turns it into a refusal, which lets
// component() assume a known type.
int componentSize(int type) {
    switch (type) {
        case TINYGLTF_COMPONENT_TYPE_BYTE:
        case TINYGLTF_COMPONENT_TYPE_UNSIGNED_BYTE:
            return 1;
        case TINYGLTF_COMPONENT_TYPE_SHORT:
        case TINYGLTF_COMPONENT_TYPE_UNSIGNED_SHORT:
            return 2;
        case TINYGLTF_COMPONENT_TYPE_INT:
        case TINYGLTF_COMPONENT_TYPE_UNSIGNED_INT:
        case TINYGLTF_COMPONENT_TYPE_FLOAT:
            return 4;
        default:
            return 0;
    }
}

// One component at `p` as a double, normalised when asked.
double component(const unsigned char* p, int type, bool normalized) {
    // 32-bit integers and floats ignore `normalized`; only the 8-bit and 16-bit types are scaled.
    switch (type) {
        case TINYGLTF_COMPONENT_TYPE_BYTE: {
            // The cast gives the byte its sign: 0xFF is read as -1, not 255.
            const auto v = static_cast<std::int8_t>(*p);
            // The signed range has one more negative value than positive ones: -128 / 127 is about
            // -1.008, which the clamp brings back to -1.
            return normalized ? std::max(double(v) / 127.0, -1.0) : double(v);
        }
        case TINYGLTF_COMPONENT_TYPE_UNSIGNED_BYTE:
            return normalized ? double(*p) / 255.0 : double(*p);
        case TINYGLTF_COMPONENT_TYPE_SHORT: {
            std::int16_t v;
            // Copied rather than read through a cast pointer, since an offset or stride from the
            // file need not leave the number aligned. The bytes are taken in the machine's own
            // order.
            std::memcpy(&v, p, 2);
            return normalized ? std::max(double(v) / 32767.0, -1.0) : double(v);
        }
        case TINYGLTF_COMPONENT_TYPE_UNSIGNED_SHORT: {
            std::uint16_t v;
            std::memcpy(&v, p, 2);
            return normalized ? double(v) / 65535.0 : double(v);
        }
        case TINYGLTF_COMPONENT_TYPE_INT: {
            std::int32_t v;
            std::memcpy(&v, p, 4);
            return double(v);
        }
        case TINYGLTF_COMPONENT_TYPE_UNSIGNED_INT: {
            std::uint32_t v;
            std::memcpy(&v, p, 4);
            return double(v);
        }
        // Stands for FLOAT alone, as readAll refuses unknown component types before any byte is
        // read.
        default: {
            float v;
            std::memcpy(&v, p, 4);
            return double(v);
        }
    }
}

// Where `count` elements of `elementSize` bytes, `stride` apart, start in the file's buffers;
// false when any of them would lie outside its buffer view or the view outside its buffer.
bool locate(const tinygltf::Model& model, int accessor, int viewIndex, std::size_t offset, std::size_t count,
            std::size_t elementSize, std::size_t& stride, const unsigned char*& start, std::string& error) {
    // The indices are checked from the outside in, view first and then buffer, because each one is
    // used to fetch the next.
    if (viewIndex < 0 || std::size_t(viewIndex) >= model.bufferViews.size())
        return fail(error, accessor, "names buffer view " + std::to_string(viewIndex) + ", which the file lacks");
    const tinygltf::BufferView& view = model.bufferViews[std::size_t(viewIndex)];
    if (view.buffer < 0 || std::size_t(view.buffer) >= model.buffers.size())
        return fail(error, accessor, "lies in buffer " + std::to_string(view.buffer) + ", which the file lacks");
    const std::vector<unsigned char>& data = model.buffers[std::size_t(view.buffer)].data;
    // Written as a subtraction because byteOffset + byteLength could wrap around to a small
    // number. The first test makes sure the subtraction itself cannot go below zero.
    if (view.byteOffset > data.size() || view.byteLength > data.size() - view.byteOffset)
        return fail(error, accessor, "lies in a buffer view that runs past the end of its buffer");
    // A stride of 0 means tightly packed, so the elements' own size takes its place.
    stride = view.byteStride ? view.byteStride : elementSize;
    if (stride < elementSize || stride > 252) return fail(error, accessor, "has a stride that its elements do not fit");
    // Returns before `count - 1`, which would wrap for zero. The start pointer is then not meant
    // to be read, and the callers' loops do not run.
    if (count == 0) {
        start = data.data();
        return true;
    }
    // Sizes are bounded (count by kMaxAccessorCount, stride by 252), so this cannot overflow.
    const std::size_t needed = offset + stride * (count - 1) + elementSize;
    // The offset is tested by itself as well, so that a huge one cannot hide behind a sum that
    // wrapped around.
    if (offset > view.byteLength || needed > view.byteLength)
        return fail(error, accessor, "runs past the end of its buffer view");
    start = data.data() + view.byteOffset + offset;
    return true;
}

// Every element of the accessor, `components` doubles each, into `out`.
bool readAll(const tinygltf::Model& model, int index, int components, std::vector<double>& out, std::string& error) {
    if (index < 0 || std::size_t(index) >= model.accessors.size())
        return fail(error, index, "is not one of the file's");
    const tinygltf::Accessor& a = model.accessors[std::size_t(index)];
    const int have = tinygltf::GetNumComponentsInType(std::uint32_t(a.type));
    // The caller states the width it will index by, so a VEC4 is refused where a VEC3 is wanted
    // instead of being cut short.
    if (have != components)
        return fail(
            error, index,
            "has " + std::to_string(have) + " numbers an element where " + std::to_string(components) + " are needed");
    const int size = componentSize(a.componentType);
    if (!size) return fail(error, index, "has an unknown component type");
    // This has to come before the allocation below, whose size is taken from the file's own count.
    if (a.count > kMaxAccessorCount) return fail(error, index, "is too long");
    // The zeros matter: an accessor without a buffer view keeps them as its base, and its sparse
    // entries, if it has some, are written over them.
    out.assign(a.count * std::size_t(components), 0.0);

    const std::size_t elementSize = std::size_t(size) * std::size_t(components);
    if (a.bufferView >= 0) {
        std::size_t stride = 0;
        const unsigned char* p = nullptr;
        if (!locate(model, index, a.bufferView, a.byteOffset, a.count, elementSize, stride, p, error)) return false;
        // Elements are `stride` bytes apart in the file but packed in `out`: component 1 of
        // element 2 in a VEC3 goes to out[2 * 3 + 1] = out[7].
        for (std::size_t i = 0; i < a.count; ++i)
            for (int c = 0; c < components; ++c)
                out[i * std::size_t(components) + std::size_t(c)] =
                    component(p + i * stride + std::size_t(c * size), a.componentType, a.normalized);
    }
    if (!a.sparse.isSparse) return true;

    const auto& s = a.sparse;
    // The negative test comes first, since the cast would turn -1 into a huge count.
    if (s.count < 0 || std::size_t(s.count) > a.count)
        return fail(error, index, "has more sparse entries than elements");
    const int indexSize = componentSize(s.indices.componentType);
    // Signed and float types are refused: an index has to be a whole number that is not negative.
    if (indexSize == 0 || s.indices.componentType == TINYGLTF_COMPONENT_TYPE_FLOAT ||
        s.indices.componentType == TINYGLTF_COMPONENT_TYPE_BYTE ||
        s.indices.componentType == TINYGLTF_COMPONENT_TYPE_SHORT)
        return fail(error, index, "has sparse indices of a type that cannot index");
    // Checked before the casts below, which would turn a negative offset into a huge positive one.
    if (s.indices.byteOffset < 0 || s.values.byteOffset < 0) return fail(error, index, "has a negative sparse offset");
    const auto count = std::size_t(s.count);
    std::size_t indexStride = 0, valueStride = 0;
    const unsigned char* indices = nullptr;
    const unsigned char* values = nullptr;
    // Both ranges are proved before the first write, so neither the indices nor the values can run
    // out halfway through the patching.
    if (!locate(model, index, s.indices.bufferView, std::size_t(s.indices.byteOffset), count, std::size_t(indexSize),
                indexStride, indices, error) ||
        !locate(model, index, s.values.bufferView, std::size_t(s.values.byteOffset), count, elementSize, valueStride,
                values, error))
        return false;
    for (std::size_t i = 0; i < count; ++i) {
        const double at = component(indices + i * std::size_t(indexSize), s.indices.componentType, false);
        // An index must be below the element count, as it picks the place in `out` that is
        // written. With 10 elements, 9 is the last one accepted.
        if (!(at >= 0 && at < double(a.count))) return fail(error, index, "has a sparse index past its end");
        // Replaces the whole element, all of its components, and reads the values with the same
        // type and normalisation as the base.
        for (int c = 0; c < components; ++c)
            out[std::size_t(at) * std::size_t(components) + std::size_t(c)] =
                component(values + i * elementSize + std::size_t(c * size), a.componentType, a.normalized);
    }
    return true;
}

}  // namespace

// Reports the count as the file states it, without the length limit or the buffer checks that
// readAll applies. `count` is left untouched on failure.
bool accessorCount(const tinygltf::Model& model, int accessor, std::size_t& count, std::string& error) {
    if (accessor < 0 || std::size_t(accessor) >= model.accessors.size())
        return fail(error, accessor, "is not one of the file's");
    count = model.accessors[std::size_t(accessor)].count;
    return true;
}

bool readFloats(const tinygltf::Model& model, int accessor, int components, std::vector<float>& out,
                std::string& error) {
    std::vector<double> all;
    // Reads into a local first, so a refused accessor leaves `out` as it was.
    if (!readAll(model, accessor, components, all, error)) return false;
    out.resize(all.size());
    for (std::size_t i = 0; i < all.size(); ++i) {
        // NaN and infinity can come only from float components. On this failure `out` has already
        // been resized and partly filled, so callers must go by the return value.
        if (!std::isfinite(all[i])) return fail(error, accessor, "holds a number that is not finite");
        out[i] = float(all[i]);
    }
    return true;
}

bool readIndices(const tinygltf::Model& model, int accessor, int components, std::vector<std::uint32_t>& out,
                 std::string& error) {
    // An accessor number out of range gives -1, which matches no component type and is refused by
    // the test below, before anything is indexed.
    const int type = accessor >= 0 && std::size_t(accessor) < model.accessors.size()
                         ? model.accessors[std::size_t(accessor)].componentType
                         : -1;
    if (type != TINYGLTF_COMPONENT_TYPE_UNSIGNED_BYTE && type != TINYGLTF_COMPONENT_TYPE_UNSIGNED_SHORT &&
        type != TINYGLTF_COMPONENT_TYPE_UNSIGNED_INT)
        return fail(error, accessor, "should hold unsigned integers");
    std::vector<double> all;
    if (!readAll(model, accessor, components, all, error)) return false;
    out.resize(all.size());
    // A double has 53 bits for whole numbers, so even the largest 32-bit index, 4294967295, comes
    // through unchanged.
    for (std::size_t i = 0; i < all.size(); ++i) out[i] = std::uint32_t(all[i]);
    return true;
}

}  // namespace qv::assets::gltf
