/*
 * Moves raw bytes through one C stream, seeking before each transfer so that reads and writes can
 * be mixed. The failed flag is sticky for reads and for writes at the current position: they do
 * nothing once it is set. Opening again, or a positioned write whose seek succeeds, clears it.
 */
#include "ByteFile.h"

#include <sys/types.h>

ByteFile::~ByteFile()
{
    if (stream)
        std::fclose(stream);
}

bool ByteFile::open(const std::string& path, bool forRead, bool forWrite, bool append)
{
    if (stream)
        std::fclose(stream); // reopening must not leak the previous stream
    failed = false;
    notOpened = false;
    closed = false;
    // The first flag set wins, in the order read, write, append. In "a+b" the C library puts
    // written bytes at the end of the file, whatever position was sought.
    const char* mode = forRead ? "rb" : forWrite ? "w+b" : append ? "a+b" : "r+b";
    stream = std::fopen(path.c_str(), mode);
    if (!stream) {
        failed = true;
        notOpened = true;
        closed = true;
    }
    return !failed;
}

size_t ByteFile::read(int64_t position, char* buffer, size_t count)
{
    if (failed || closed)
        return 0;
    if (fseeko(stream, static_cast<off_t>(position), SEEK_SET) != 0) {
        failed = true;
        return 0;
    }
    size_t done = std::fread(buffer, 1, count, stream);
    if (std::ferror(stream))
        failed = true;
    return done;
}

bool ByteFile::write(int64_t position, const char* bytes, size_t count)
{
    if (!stream || fseeko(stream, static_cast<off_t>(position), SEEK_SET) != 0) {
        failed = true;
        return false;
    }
    failed = false;
    if (std::fwrite(bytes, 1, count, stream) != count)
        failed = true;
    return !failed;
}

bool ByteFile::write(const char* bytes, size_t count)
{
    if (failed || closed)
        return false;
    // A stream opened for update needs a seek between reading and writing.
    if (fseeko(stream, 0, SEEK_CUR) != 0 || std::fwrite(bytes, 1, count, stream) != count)
        failed = true;
    return !failed;
}

bool ByteFile::atEnd() const
{
    if (failed)
        return false;
    // A successful seek clears the stream's end mark, so this reflects only what was read since.
    return !stream || std::feof(stream);
}

void ByteFile::close()
{
    if (closed || notOpened)
        return;
    // fclose writes out the remaining buffer, so a full disk may show up only here.
    if (std::fclose(stream) != 0)
        failed = true;
    // Keeps the destructor and open() from closing the same stream twice.
    stream = nullptr;
    closed = true;
}
