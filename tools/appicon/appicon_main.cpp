// chessroom-icon SIZE OUT.png: writes the program's icon as a PNG (run during the build for the
// desktop entry and the web page).
#include <charconv>
#include <cstdio>
#include <cstring>
#include <string_view>

#include "assets/app_icon.h"
#include "stb_image_write.h"

int main(int argc, char** argv) {
    int size = 0;
    const std::string_view text = argc == 3 ? argv[1] : "";
    const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), size);
    if (argc != 3 || ec != std::errc() || end != text.data() + text.size() || size < 16 ||
        size > 1024) {
        std::fprintf(stderr, "usage: chessroom-icon SIZE OUT.png (SIZE from 16 to 1024)\n");
        return 2;
    }
    const chessroom::assets::Image icon = chessroom::assets::makeAppIcon(size);
    if (!stbi_write_png(argv[2], icon.width, icon.height, 4, icon.pixels.data(), icon.width * 4)) {
        std::fprintf(stderr, "chessroom-icon: cannot write '%s': %s\n", argv[2],
                     std::strerror(errno));
        return 1;
    }
    return 0;
}
