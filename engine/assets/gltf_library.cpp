// The glTF library's implementation, compiled once, here, with the choices of gltf_library.h.
// Its writers still name the file streams when its file access is left out, so they come first.
#include <fstream>

#define TINYGLTF_IMPLEMENTATION
#include "engine/assets/gltf_library.h"
