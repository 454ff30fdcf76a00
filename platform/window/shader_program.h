// A linked GL shader program built from one source per stage. The sources are written in the
// common subset of GLSL 3.30 and GLSL ES 3.00; the version line (and the default precision
// that ES requires) is prepended here, so the same text runs on desktop GL and on a phone.
#pragma once

#include <string>
#include <string_view>
#include <unordered_map>

#include "platform/window/gl_headers.h"
#include "platform/window/gl_window.h"

namespace chessroom::platform::window {

// The text put in front of every shader source for `api`.
std::string shaderPreamble(GlApi api, bool fragment);

class ShaderProgram {
  public:
    ShaderProgram() = default;
    ~ShaderProgram();
    ShaderProgram(const ShaderProgram&) = delete;
    ShaderProgram& operator=(const ShaderProgram&) = delete;

    // Compiles and links; the vertex inputs are bound to locations in the order of
    // `attributes`; `defines` ("#define X\n" lines) go after the version line of both
    // stages. Returns "" or the compiler's log, prefixed with `name`.
    std::string build(GlApi api, std::string_view name, std::string_view vertexSource,
                      std::string_view fragmentSource,
                      std::initializer_list<const char*> attributes, std::string_view defines = "");
    void use() const { glUseProgram(program_); }
    GLuint id() const { return program_; }

    // Uniform location by name, cached; -1 when the program has no such uniform (GL ignores
    // writes to -1, so optional uniforms need no checks).
    GLint uniform(const char* name);

  private:
    GLuint program_ = 0;
    std::unordered_map<std::string, GLint> uniforms_;
};

}  // namespace chessroom::platform::window
