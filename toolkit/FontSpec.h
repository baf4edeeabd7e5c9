// A font described by family, pixel size, bold and italic, with the server font
// loaded from it on demand: at display scale 1 the core font of the X server
// that the description names, at every other scale the program's scalable
// typeface (toolkit/ServerFont.h) at the scaled size, in the description's
// weight and slant. A FontSpec owns its server font: loading another one
// or destroying the FontSpec frees it. Copies take the description only and
// load their own server font when asked, so every server font is freed once.
// The Xlib side stays in the toolkit's implementation: includers see the
// display and the server font as declared types only (toolkit/ServerFont.h
// gives the toolkit the Xlib font).
#pragma once

#include <memory>
#include <string>

struct _XDisplay;
class ServerFont;

class FontSpec {
public:
    FontSpec();
    explicit FontSpec(std::string family);
    FontSpec(std::string family, int size);
    FontSpec(const FontSpec& other);
    FontSpec& operator=(const FontSpec& other);
    ~FontSpec();

    // The logical font description, e.g. "-*-*-Medium-R-Normal--14-*"; once a
    // font is loaded its ascent stands where the size stood.
    std::string buildPattern() const;
    // Frees a loaded font, then loads the one matching the pattern; at a
    // display scale other than 1, the program's scalable typeface at the
    // pixel size toDevice(size), or, when fontconfig has no face at all, the
    // bitmap font of the pattern whose pixel size is nearest to it. Logs
    // "XLoadQueryFont failed" and stays unloaded when nothing matches.
    void load(_XDisplay* display);
    // The loaded font, loading it first when needed; null when nothing matches.
    ServerFont* getLoadedFont(_XDisplay* display);
    // The ascent of the loaded font in logical pixels (the font is loaded at
    // the display scale), else the size.
    int getPointSize() const;
    bool isLoaded() const { return font != nullptr; }

    const std::string& getFamily() const { return family; }
    int getSize() const { return size; }
    void setBold(bool value) { bold = value; }
    bool isBold() const { return bold; }
    void setItalic(bool value) { italic = value; }
    bool isItalic() const { return italic; }
    void setExtraStyle1(bool value) { extraStyle1 = value; }
    bool isExtraStyle1() const { return extraStyle1; }
    void setExtraStyle2(bool value) { extraStyle2 = value; }
    bool isExtraStyle2() const { return extraStyle2; }
    void setExtraStyle3(bool value) { extraStyle3 = value; }
    bool isExtraStyle3() const { return extraStyle3; }

private:
    void release();
    // The core font of the description; null when none matches.
    std::unique_ptr<ServerFont> loadCoreFont(_XDisplay* display) const;
    std::unique_ptr<ServerFont> loadNearestBitmapFont(_XDisplay* display) const;
    std::string patternWithSize(const std::string& sizeText) const;
    // The full name of the bitmap font of the description nearest to the pixel
    // size whose name ends in ending ("" for any); "" when none is found.
    std::string nearestFontName(
        _XDisplay* onDisplay, int pixelSize, const std::string& ending) const;
    void copyDescription(const FontSpec& other);

    std::unique_ptr<ServerFont> font;
    std::string family;
    int size = 14;
    bool bold = false;
    bool italic = false;
    bool extraStyle1 = false;
    bool extraStyle2 = false;
    bool extraStyle3 = true;
    std::string spareText;
};
