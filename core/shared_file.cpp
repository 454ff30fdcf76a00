#include "core/shared_file.h"

#include <fstream>
#include <iterator>
#include <map>
#include <mutex>

namespace chessroom::core {

SharedBytes sharedFileBytes(const std::string& path) {
    // Weak entries: the bytes live as long as some reader keeps them, not for the whole run.
    static std::mutex mutex;
    static std::map<std::string, std::weak_ptr<const std::vector<unsigned char>>> files;
    const std::lock_guard<std::mutex> lock(mutex);
    const auto known = files.find(path);
    if (known != files.end()) {
        if (SharedBytes held = known->second.lock()) return held;
    }
    std::ifstream in(path, std::ios::binary);
    if (!in) return nullptr;
    auto bytes = std::make_shared<const std::vector<unsigned char>>(
        std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    if (bytes->empty()) return nullptr;
    files[path] = bytes;
    return bytes;
}

}  // namespace chessroom::core
