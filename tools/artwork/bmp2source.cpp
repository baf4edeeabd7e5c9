// Turns the 16-colour BMP files under assets/ into the compiled-in pictures:
// images/generated/CardImages.cpp and images/generated/Banners.cpp. Each BMP goes through the
// program's own converter readBmp4ToSource, whose source text is read back and
// rewritten as C++ arrays. Usage: bmp2source <repository root>.

#include "PaletteSourceText.h"
#include "images/BmpFile.h"
#include "util/Paths.h"
#include "util/Strings.h"

#include <cstdio>
#include <fstream>
#include <sstream>

struct Picture {
    std::string asset;
    std::string symbol;
    int width;
    int height;
    bool exported;
};

static bool convert(const std::string& root, const Picture& picture, PaletteSource& source)
{
    std::string path = root + "/" + picture.asset;
    int width = 0, height = 0;
    if (!readBmp4ToSource(path, &width, &height))
        return false;
    std::ifstream in(path + ".c", std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    in.close();
    removeFile(path + ".c");
    size_t expected = 48 + size_t(width / 2 + width % 2) * height;
    if (!parsePaletteSource(text.str(), source) || source.bytes.size() != expected
        || width != picture.width || height != picture.height) {
        std::fprintf(stderr, "bmp2source: %s is not a %dx%d 16-colour picture\n", path.c_str(),
            picture.width, picture.height);
        return false;
    }
    return true;
}

// The palette on one line, then one line per stored row, as in the source text.
static std::string arrayText(const Picture& picture, const PaletteSource& source)
{
    std::string text = std::string(picture.exported ? "" : "static ") + "const unsigned char "
        + picture.symbol + "[] = {\n";
    size_t rowBytes = size_t(source.width / 2 + source.width % 2);
    for (size_t i = 0; i < source.bytes.size(); ++i) {
        text += "0x" + byteToHex(source.bytes[i]) + ",";
        if (i + 1 == 48 || (i >= 48 && (i + 1 - 48) % rowBytes == 0))
            text += "\n";
    }
    return text + "};\n\n";
}

static std::string header(const std::string& sources, const std::string& include)
{
    std::string text = "// Generated from " + sources + " by tools/artwork/bmp2source (run\n";
    text += "// tools/artwork/make-artwork.sh to regenerate) - do not edit.\n";
    text += "#include \"" + include + "\"\n\n";
    return text + "// clang-format off\n";
}

static bool writeFile(const std::string& path, const std::string& text)
{
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out << text;
    out.close();
    if (!out) {
        std::fprintf(stderr, "bmp2source: cannot write %s\n", path.c_str());
        return false;
    }
    return true;
}

static bool writeCards(const std::string& root)
{
    std::string text = header("assets/cards/card00.bmp .. card40.bmp", "images/CardImages.h");
    std::string table = "const unsigned char* const cardImages[41] = {\n";
    for (int i = 0; i <= 40; ++i) {
        std::string number = formatInt(i, '0', 2);
        Picture picture { "assets/cards/card" + number + ".bmp", "card" + number, 63, 101, false };
        PaletteSource source;
        if (!convert(root, picture, source))
            return false;
        text += arrayText(picture, source);
        table += "    " + picture.symbol + ",\n";
    }
    text += "// clang-format on\n\nconst int cardWidth = 63;\nconst int cardHeight = 101;\n\n";
    return writeFile(root + "/images/generated/CardImages.cpp", text + table + "};\n");
}

static bool writeBanners(const std::string& root)
{
    std::string text
        = header("assets/titlebanner.bmp and assets/aboutbanner.bmp", "images/Banners.h");
    Picture pictures[] = { { "assets/titlebanner.bmp", "titleBanner", 328, 100, true },
        { "assets/aboutbanner.bmp", "aboutBanner", 164, 50, true } };
    for (const Picture& picture : pictures) {
        PaletteSource source;
        if (!convert(root, picture, source))
            return false;
        text += arrayText(picture, source);
    }
    text += "// clang-format on\n\n"
            "const int titleBannerWidth = 328;\nconst int titleBannerHeight = 100;\n"
            "const int aboutBannerWidth = 164;\nconst int aboutBannerHeight = 50;\n";
    return writeFile(root + "/images/generated/Banners.cpp", text);
}

int main(int argc, char** argv)
{
    if (argc != 2) {
        std::fprintf(stderr, "usage: bmp2source <repository root>\n");
        return 2;
    }
    return writeCards(argv[1]) && writeBanners(argv[1]) ? 0 : 1;
}
