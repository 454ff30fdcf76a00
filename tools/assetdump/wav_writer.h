// Writes an audio clip as a 16-bit PCM WAV file.
#pragma once

#include <string>

#include "assets/asset_types.h"

namespace chessroom::tools {

bool writeWav(const std::string& path, const assets::AudioClip& clip);

}  // namespace chessroom::tools
