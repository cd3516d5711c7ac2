// The one way a picture goes to the GPU: RGBA8 with its mipmaps, filtered between them.
// Needs the GL context current.
#pragma once

namespace qv::render {

// A new texture holding `rgba` (width x height, 4 bytes a pixel, rows packed), wrapping as
// `wrap` says (GL_REPEAT, GL_CLAMP_TO_EDGE...); left unbound.
unsigned int uploadMipmappedRgba(const unsigned char* rgba, int width, int height, int wrap);

}  // namespace qv::render
