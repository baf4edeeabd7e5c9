// Shared by the fuzz targets: a scratch working directory of their own, made
// once per process, and the input written to a file there for the readers
// that take a path.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

// Makes a fresh directory under /tmp and changes into it (once); it is
// removed when the process exits.
void enterScratchDirectory();

// Replaces the file at path with the given bytes.
void writeInputFile(const std::string& path, const uint8_t* data, size_t size);

// Ends the process with a message when a property of the result is broken,
// which libFuzzer then records as a crash with its input.
void require(bool holds, const char* what);
