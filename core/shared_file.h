// The bytes of a file, read once per run and shared by everyone who asks for it while any
// of them holds it: the UI's two faces and the asset generator's glyphs read the same font
// files, and each copy of those is a megabyte.
#pragma once

#include <memory>
#include <string>
#include <vector>

namespace chessroom::core {

using SharedBytes = std::shared_ptr<const std::vector<unsigned char>>;

// The whole file; nullptr when it cannot be opened or is empty. Safe from any thread. A file
// changed on disk while someone holds it is read again only once every holder has let go.
SharedBytes sharedFileBytes(const std::string& path);

}  // namespace chessroom::core
