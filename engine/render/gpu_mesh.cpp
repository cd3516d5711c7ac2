// GpuMesh: static buffers, since built-in and loaded meshes never change once made.
#include "engine/render/gpu_mesh.h"

#include <epoxy/gl.h>

#include <cstddef>

namespace qv::render {

// Uploads the vertices and the 32-bit indices once, and records in the vertex array how to read
// them, so that draw needs only that one binding. The vertices stay interleaved: both attributes
// step by a whole MeshVertex and differ only in their starting offset. The caller has to put a
// shader program in use before draw.
GpuMesh::GpuMesh(const assets::Mesh& mesh) : indexCount_(static_cast<int>(mesh.indices.size())) {
    glGenVertexArrays(1, &vertexArray_);
    glGenBuffers(1, &vertexBuffer_);
    glGenBuffers(1, &indexBuffer_);
    glBindVertexArray(vertexArray_);
    glBindBuffer(GL_ARRAY_BUFFER, vertexBuffer_);
    glBufferData(GL_ARRAY_BUFFER, GLsizeiptr(mesh.vertices.size() * sizeof(assets::MeshVertex)), mesh.vertices.data(),
                 GL_STATIC_DRAW);
    // The vertex array must already be bound here, as it records this binding for draw.
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, indexBuffer_);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, GLsizeiptr(mesh.indices.size() * sizeof(std::uint32_t)), mesh.indices.data(),
                 GL_STATIC_DRAW);
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, sizeof(assets::MeshVertex),
                          reinterpret_cast<const void*>(offsetof(assets::MeshVertex, position)));
    glEnableVertexAttribArray(1);
    glVertexAttribPointer(1, 3, GL_FLOAT, GL_FALSE, sizeof(assets::MeshVertex),
                          reinterpret_cast<const void*>(offsetof(assets::MeshVertex, normal)));
    // The index buffer binding belongs to the vertex array; the array buffer one does not.
    glBindVertexArray(0);
    glBindBuffer(GL_ARRAY_BUFFER, 0);
}

GpuMesh::~GpuMesh() {
    glDeleteVertexArrays(1, &vertexArray_);
    glDeleteBuffers(1, &vertexBuffer_);
    glDeleteBuffers(1, &indexBuffer_);
}

void GpuMesh::draw() const {
    glBindVertexArray(vertexArray_);
    // The null pointer is an offset of 0 into the bound index buffer. The vertex array is left
    // bound afterwards.
    glDrawElements(GL_TRIANGLES, indexCount_, GL_UNSIGNED_INT, nullptr);
}

}  // namespace qv::render
