// Writes the game's icon in the sizes of the desktop icon theme:
//   fernwick-icons OUTDIR   → OUTDIR/hicolor/<N>x<N>/apps/fernwick.png
#include <cstdio>
#include <filesystem>
#include <string>

#include <stb_image_write.h>

#include "app/icon/GameIcon.h"

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: %s OUTDIR\n", argv[0]);
        return 2;
    }
    for (int size : {16, 22, 24, 32, 48, 64, 128, 256, 512}) {
        std::string dim = std::to_string(size) + "x" + std::to_string(size);
        std::filesystem::path dir = std::filesystem::path(argv[1]) / "hicolor" / dim / "apps";
        std::error_code ec;
        // With an error code passed, a failure does not throw and a directory that already exists
        // is no error, so the tool can run again over its own output.
        std::filesystem::create_directories(dir, ec);
        std::string file = (dir / "fernwick.png").string();
        auto pixels = Fernwick::App::DrawGameIcon(size);
        // A failed directory short-circuits the write. Rows are packed at four bytes a pixel, so
        // the 16-pixel icon has a 64-byte stride.
        if (ec || !stbi_write_png(file.c_str(), size, size, 4, pixels.data(), size * 4)) {
            std::fprintf(stderr, "fernwick-icons: cannot write %s\n", file.c_str());
            return 1;
        }
    }
    return 0;
}
