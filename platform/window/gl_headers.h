// The OpenGL declarations of the renderer. The desktop loads GL 3.3 core or GLES 3.0 through
// libepoxy at run time; the browser build compiles against the GLES 3.0 headers, which
// WebGL 2 implements.
#pragma once

#ifdef __EMSCRIPTEN__
#include <GLES3/gl3.h>
#else
#include <epoxy/gl.h>
#endif
