// Building a GL shader program from vertex and fragment sources, with the driver's own message
// when it fails. A small helper that any pass with its own shaders can use. Needs the GL context
// current.
#pragma once

#include <string>

namespace qv::render {

// The linked program, or 0 with `error` saying which stage failed and why.
unsigned int buildProgram(const char* vertexSource, const char* fragmentSource, std::string& error);

}  // namespace qv::render
