// The page around the browser program, for its start-up and its script host: the address's
// query, leaving the page, an error shown on it, the frame loop the browser drives and its
// clock, files fetched from the page's own origin, the command line of the browser tests,
// the canvas cleared while the game is not drawing yet, and the memory figures. Everything
// of emscripten the program needs beside WebHost and PersistentFolder goes through here.
#pragma once

#include <functional>
#include <string>

namespace chessroom::platform::web {

// A query parameter of the page's address (`?script=...`), or "" when it has none.
std::string queryParameter(const std::string& name);

// Leaving the game: back past the page's own history entry, to wherever the user came from.
void leavePage();

// Shows `text` in the page's error box (the page's Module.showError), where it has one.
void showPageError(const std::string& text);

// The page's clock in milliseconds (performance.now()).
double pageMilliseconds();

// Calls `frame` once per browser frame from now on (at the display's rate); returns at once.
void startFrameLoop(void (*frame)());
// Calls no more frames.
void stopFrameLoop();

// Fetches `path` from the page's own origin; `done` gets the HTTP status (0: no reply) and
// the body, in a later frame.
using FetchDone = std::function<void(int status, std::string body)>;
void fetchFromOrigin(const std::string& path, FetchDone done);

// The page's `Module.ccall('chessroom_command', ...)` runs `command` on the line it passes
// and gets the answer text back. Until it is set the page gets "error" and a reason.
using PageCommand = std::function<std::string(const std::string& line)>;
void setPageCommand(PageCommand command);

// Fills the canvas with one colour (the program's wait for its preferences or script).
void clearCanvas(float red, float green, float blue);

// The WebAssembly memory, the top of the heap in it (the most the page has needed: the
// allocator never gives back what it took), and what is allocated now, in MiB.
struct MemoryFigures {
    double wasmMiB = 0;
    double heapTopMiB = 0;
    double inUseMiB = 0;
};
MemoryFigures memoryFigures();

}  // namespace chessroom::platform::web
