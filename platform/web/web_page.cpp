/*
 * Connects the C++ program to the page through short JavaScript bodies and emscripten calls. Each
 * fetch carries its callback on the heap in userData, and one completion function serves success
 * and failure alike. Commands travel the other way: the page calls chessroom_command, which runs
 * whatever setPageCommand stored last.
 */
#include "platform/web/web_page.h"

#include <emscripten/emscripten.h>
#include <emscripten/fetch.h>
#include <emscripten/heap.h>
#include <malloc.h>
#include <unistd.h>

#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <utility>

#include "platform/window/gl_headers.h"

namespace chessroom::platform::web {
namespace {

// A query parameter of the page's address, or 0 (malloc'd text handed to C++).
// The body is JavaScript, which clang-format would mangle.
// clang-format off
EM_JS(char*, queryText, (const char* name), {
    var value = new URLSearchParams(location.search).get(UTF8ToString(name));
    if (value === null) return 0;
    var size = lengthBytesUTF8(value) + 1;
    var text = _malloc(size);
    stringToUTF8(value, text, size);
    return text;
});
// clang-format on

EM_JS(void, goBackPastThePage, (), { history.go(-2); });

EM_JS(void, showErrorText, (const char* text), {
    if (Module.showError) Module.showError(UTF8ToString(text));
});

void fetched(emscripten_fetch_t* fetch) {
    auto* done = static_cast<FetchDone*>(fetch->userData);
    std::string body;
    // A failed or empty reply may carry no data; the body then stays empty and the status tells
    // the outcome.
    if (fetch->data != nullptr && fetch->numBytes > 0)
        body.assign(fetch->data, static_cast<std::size_t>(fetch->numBytes));
    const int status = static_cast<int>(fetch->status);
    // Closing frees the fetch and its data, so the callback pointer, body and status are all taken
    // out beforehand.
    emscripten_fetch_close(fetch);
    (*done)(status, std::move(body));
    delete done;
}

PageCommand& pageCommand() {
    // Built on first use and shared by setPageCommand and chessroom_command.
    static PageCommand command;
    return command;
}

}  // namespace

std::string queryParameter(const std::string& name) {
    char* text = queryText(name.c_str());
    // A parameter present but empty also gives "", so callers cannot tell it from a missing one.
    if (text == nullptr) return "";
    std::string value(text);
    // The text came from _malloc in queryText, so it is released with free, after the copy is
    // made.
    std::free(text);
    return value;
}

void leavePage() {
    goBackPastThePage();
}

void showPageError(const std::string& text) {
    showErrorText(text.c_str());
}

double pageMilliseconds() {
    return emscripten_get_now();
}

void startFrameLoop(void (*frame)()) {
    // The first 0 leaves the rate to the browser's animation frames; the second makes the call
    // return instead of simulating an endless loop.
    emscripten_set_main_loop(frame, 0, 0);
}

void stopFrameLoop() {
    emscripten_cancel_main_loop();
}

void fetchFromOrigin(const std::string& path, FetchDone done) {
    emscripten_fetch_attr_t attr;
    emscripten_fetch_attr_init(&attr);
    std::strcpy(attr.requestMethod, "GET");
    attr.attributes = EMSCRIPTEN_FETCH_LOAD_TO_MEMORY;
    attr.onsuccess = fetched;
    attr.onerror = fetched;
    // The request outlives this call, so the callback moves to the heap; fetched deletes it after
    // running it.
    attr.userData = new FetchDone(std::move(done));
    emscripten_fetch(&attr, path.c_str());
}

void setPageCommand(PageCommand command) {
    pageCommand() = std::move(command);
}

void clearCanvas(float red, float green, float blue) {
    glClearColor(red, green, blue, 1.0f);
    glClear(GL_COLOR_BUFFER_BIT);
}

MemoryFigures memoryFigures() {
    constexpr double kMiB = 1024.0 * 1024.0;
    const struct mallinfo info = mallinfo();
    MemoryFigures figures;
    figures.wasmMiB = double(emscripten_get_heap_size()) / kMiB;
    // sbrk(0) moves nothing and returns the current end of the heap; WebAssembly addresses count
    // from 0, so that address is also a size in bytes.
    figures.heapTopMiB = double(reinterpret_cast<std::uintptr_t>(sbrk(0))) / kMiB;
    figures.inUseMiB = double(info.uordblks) / kMiB;
    return figures;
}

}  // namespace chessroom::platform::web

// One command line from the page (see setPageCommand); the answer lives until the next call.
extern "C" EMSCRIPTEN_KEEPALIVE const char* chessroom_command(const char* line) {
    static std::string answer;
    const auto& command = chessroom::platform::web::pageCommand();
    // An unset std::function tests false; calling it would throw.
    answer = command ? command(line) : "error the game is not running yet";
    return answer.c_str();
}
