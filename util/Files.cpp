/*
 * Splits paths as plain text, and measures, copies, fingerprints and lists files. directoryOf is
 * the base of the path functions: fileNameOf drops exactly as many characters as it returns.
 * copyFile asks fileSize for the length, reads the source into memory through ByteFile and hands
 * the bytes to writeFileAtomically, so the target is not touched until reading is over.
 */
#include "Files.h"

#include "ByteFile.h"
#include "SafeFile.h"
#include "Strings.h"
#include "util/DiagnosticLog.h"

#include <dirent.h>
#include <sys/stat.h>

std::string directoryOf(const std::string& path)
{
    std::string copy = replaceChar(path, '\\', '/');
    size_t slash = copy.rfind('/');
    if (slash != std::string::npos)
        return copy.substr(0, slash + 1);
    size_t colon = copy.rfind(':');
    if (colon != std::string::npos)
        return copy.substr(0, colon + 1);
    return "";
}

std::string fileNameOf(const std::string& path)
{
    std::string directory = directoryOf(path);
    if (directory.empty())
        return path;
    // Swapping back slashes for slashes keeps the length, so the size also fits the unchanged
    // path: "a\b.txt" has the directory "a/", 2 characters, which leaves "b.txt".
    return path.substr(directory.size());
}

int64_t fileSize(const std::string& path)
{
    struct stat info { };
    if (stat(path.c_str(), &info) != 0)
        return 0;
    return static_cast<int64_t>(info.st_size);
}

std::string ensureExtension(const std::string& path, const std::string& extension)
{
    if (extension.empty() || path.empty())
        return path;
    // The path must be longer than the extension, so a bare ".txt" becomes ".txt.txt".
    if (path.size() > extension.size()
        && toLower(path.substr(path.size() - extension.size())) == extension)
        return path;
    return path + extension;
}

bool copyFile(const std::string& source, const std::string& target)
{
    int64_t size = fileSize(source);
    // A failed stat also counts as 0, so a missing source and an empty one both stop here.
    if (size <= 0)
        return false;
    std::string bytes(static_cast<size_t>(size), '\0');
    ByteFile input;
    input.openForReading(source);
    size_t got = input.read(0, &bytes[0], bytes.size());
    input.close();
    if (got == 0)
        return false; // nothing to copy: the target keeps its contents
    // Whole or absent, and never through a link (SafeFile.h).
    bytes.resize(got);
    std::string problem;
    return writeFileAtomically(target, bytes, problem) == FileWrite::Written;
}

std::string fileSignature(const std::string& path)
{
    unsigned char folded[16] = {};
    char block[10240];
    ByteFile file;
    file.openForReading(path);
    int64_t position = 0;
    for (size_t got; (got = file.read(position, block, sizeof block)) > 0; position += got) {
        // The position in the whole file picks the slot, so the result does not depend on how many
        // bytes each read returns.
        for (size_t i = 0; i < got; ++i)
            folded[(position + i) % 16] ^= static_cast<unsigned char>(block[i]);
    }
    file.close();
    std::string digits;
    for (unsigned char byte : folded)
        digits += byteToHex(byte);
    return digits;
}

std::vector<std::string> listFiles(const std::string& directory)
{
    std::vector<std::string> names;
    DIR* folder = opendir(directory.c_str());
    if (!folder) {
        writeLog(directory + " accesso negato!");
        return names;
    }
    while (const dirent* entry = readdir(folder)) {
        if (entry->d_type == DT_REG)
            names.emplace_back(entry->d_name);
    }
    closedir(folder);
    return names;
}
