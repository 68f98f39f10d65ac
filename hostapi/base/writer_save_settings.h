#pragma once

// The settings the public document hands to the writing library's full
// save: a version pair, eight switch bytes and a number, and how they map
// onto CPdfSaveOptions. Switch bytes 1 to 3 are the cross-reference
// stream, its compression and renumbering; bytes 4 to 7 the in-memory
// stream limit, little-endian (0, 0, 16, 0 is 1,048,576); the number is
// the objects per object stream; the version index is the minor version.

#include <array>
#include <cstdint>

#include "pdf/writer/save/save_options.h"

class IPdfSaveOptions;

struct WriterSaveSettings {
  uint32_t versionGiven = 1;
  uint32_t versionIndex = 7;
  std::array<uint8_t, 8> switches = {0, 1, 1, 1, 0, 0, 16, 0};
  uint32_t number = 8;
};

// The document's own version index from its file version (major x 10 +
// minor): 10 to 16 give 0 to 6, anything else 7.
uint32_t VersionIndexOf(int fileVersion);

// The settings for a save with the host's options object (may be null)
// of a document of `fileVersion`, read in the slot order 6, 7, 8, 9, 5,
// 10. The cross-reference stream is switched off below PDF 1.5.
WriterSaveSettings ReadWriterSaveSettings(IPdfSaveOptions* options, int fileVersion);

// The options record of those settings, with one Flate filter as stream
// and object-stream filter and empty sets; the progress callback is left
// to the caller.
CPdfSaveOptions ToSaveOptions(const WriterSaveSettings& settings);
