// A file read and written as raw bytes at given positions. open() chooses the
// mode; every later operation reports failure through its result and the
// failed flag. The stream stays open until close() or destruction.
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <string>

class ByteFile {
public:
    ByteFile() = default;
    ~ByteFile();
    ByteFile(const ByteFile&) = delete;
    ByteFile& operator=(const ByteFile&) = delete;

    // forRead: read only. forWrite (without forRead): read and write, the file
    // created or emptied. Neither: read and write, appending and creating the
    // file when append is set, else on an existing file. Returns not failed.
    bool open(const std::string& path, bool forRead, bool forWrite, bool append);
    bool openForReading(const std::string& path) { return open(path, true, false, false); }

    // Up to count bytes from position; fewer at the end of the file, 0 on
    // failure or when the file is not open.
    size_t read(int64_t position, char* buffer, size_t count);
    // count bytes at position, or at the current position.
    bool write(int64_t position, const char* bytes, size_t count);
    bool write(const char* bytes, size_t count);
    // The last read reached the end of the file (false when failed).
    bool atEnd() const;
    // Closes the stream. A close that fails (buffered bytes that could not be
    // written) sets failed, so a writer learns that its data is incomplete.
    void close();

    bool hasFailed() const { return failed; }
    bool wasNotOpened() const { return notOpened; }
    bool isClosed() const { return closed; }

private:
    bool failed = false;
    bool notOpened = false;
    std::FILE* stream = nullptr;
    bool closed = true;
};
