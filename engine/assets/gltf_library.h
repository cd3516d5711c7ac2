// The glTF library as the data layer uses it: its own picture decoding, picture writing and
// file access left out (the reader decodes pictures itself and refuses other files), the same
// choices in every file that includes it. Internal to the data layer.
#pragma once

#define TINYGLTF_NO_STB_IMAGE
#define TINYGLTF_NO_STB_IMAGE_WRITE
#define TINYGLTF_NO_EXTERNAL_IMAGE
#define TINYGLTF_NO_FS
#include <tiny_gltf.h>
