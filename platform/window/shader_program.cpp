/*
 * Compiles and links a vertex and a fragment source into one GL program and answers uniform
 * lookups on it. The first step of a build that fails ends it with a labelled log, and the stored
 * program and its uniform cache are replaced together, only after a good link. Building, lookups
 * and destroying a built program need a current GL context.
 */
#include "platform/window/shader_program.h"

#include <vector>

namespace chessroom::platform::window {
namespace {

std::string infoLog(GLuint object, bool isProgram) {
    GLint length = 0;
    if (isProgram) {
        glGetProgramiv(object, GL_INFO_LOG_LENGTH, &length);
    } else {
        glGetShaderiv(object, GL_INFO_LOG_LENGTH, &length);
    }
    // GL's length counts the terminating zero and is 0 when there is no log, so at least one
    // zeroed char keeps the text a valid, empty C string.
    std::vector<char> text(static_cast<std::size_t>(std::max(length, 1)), '\0');
    if (isProgram) {
        glGetProgramInfoLog(object, length, nullptr, text.data());
    } else {
        glGetShaderInfoLog(object, length, nullptr, text.data());
    }
    return std::string(text.data());
}

GLuint compile(GLenum stage, const std::string& source, std::string& error) {
    GLuint shader = glCreateShader(stage);
    const char* text = source.c_str();
    glShaderSource(shader, 1, &text, nullptr);
    glCompileShader(shader);
    GLint ok = GL_FALSE;
    glGetShaderiv(shader, GL_COMPILE_STATUS, &ok);
    if (ok != GL_TRUE) {
        error = (stage == GL_VERTEX_SHADER ? "vertex shader: " : "fragment shader: ") +
                infoLog(shader, false);
        glDeleteShader(shader);
        return 0;
    }
    return shader;
}

}  // namespace

std::string shaderPreamble(GlApi api, bool fragment) {
    if (api == GlApi::Desktop33) return "#version 330 core\n";
    // ES needs a default float precision in the fragment stage; highp keeps the lighting
    // and the depth-derived values smooth on phones that have it (ES 3.0 requires it).
    return fragment ? "#version 300 es\nprecision highp float;\nprecision highp int;\n"
                    : "#version 300 es\n";
}

ShaderProgram::~ShaderProgram() {
    if (program_ != 0) glDeleteProgram(program_);
}

std::string ShaderProgram::build(GlApi api, std::string_view name, std::string_view vertexSource,
                                 std::string_view fragmentSource,
                                 std::initializer_list<const char*> attributes,
                                 std::string_view defines) {
    std::string error;
    // The preamble comes first because #version must precede all other code, and the defines come
    // before the source whose #ifdefs test them.
    GLuint vs = compile(
        GL_VERTEX_SHADER,
        shaderPreamble(api, false) + std::string(defines) + std::string(vertexSource), error);
    if (vs == 0) return std::string(name) + ": " + error;
    GLuint fs = compile(
        GL_FRAGMENT_SHADER,
        shaderPreamble(api, true) + std::string(defines) + std::string(fragmentSource), error);
    if (fs == 0) {
        glDeleteShader(vs);
        return std::string(name) + ": " + error;
    }
    GLuint program = glCreateProgram();
    glAttachShader(program, vs);
    glAttachShader(program, fs);
    GLuint location = 0;
    // Bindings take effect only at a link, so they must come before it; the first name asks for
    // location 0, the second for 1.
    for (const char* attribute : attributes) glBindAttribLocation(program, location++, attribute);
    glLinkProgram(program);
    glDeleteShader(vs);
    glDeleteShader(fs);
    GLint ok = GL_FALSE;
    glGetProgramiv(program, GL_LINK_STATUS, &ok);
    if (ok != GL_TRUE) {
        std::string log = infoLog(program, true);
        glDeleteProgram(program);
        return std::string(name) + ": link: " + log;
    }
    // Until here a failed build has left the previous program and its locations usable. Locations
    // belong to one linked program, hence the cleared cache.
    if (program_ != 0) glDeleteProgram(program_);
    program_ = program;
    uniforms_.clear();
    return "";
}

GLint ShaderProgram::uniform(const char* name) {
    auto it = uniforms_.find(name);
    if (it != uniforms_.end()) return it->second;
    const GLint location = glGetUniformLocation(program_, name);
    // A -1 is cached too, so GL is asked once per name and build.
    uniforms_.emplace(name, location);
    return location;
}

}  // namespace chessroom::platform::window
