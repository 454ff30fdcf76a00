/* The stb code the desktop takes from Debian's compiled libstb, compiled from the same
   Debian headers for the browser build: glyphs, noise for the generated textures, PNGs. */
#define STB_TRUETYPE_IMPLEMENTATION
#include <stb/stb_truetype.h>
#define STB_PERLIN_IMPLEMENTATION
#include <stb/stb_perlin.h>
#define STB_IMAGE_WRITE_IMPLEMENTATION
#include <stb/stb_image_write.h>
