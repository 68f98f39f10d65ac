#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "platform/pdf/base/limits.h"
#include "platform/pdf/codec/decode_filters.h"

class CPdfiumDictionary;
class CPdfiumStream;

// Reads a stream dictionary's filters: Filter with DecodeParms, or for a
// stream whose data lives in an external file (F present) FFilter with
// FDecodeParms. Filter may be a name or an array of names, DecodeParms a
// dictionary or an array of dictionaries and nulls in step; references are
// followed. False when Filter holds anything else.
bool PdfiumReadStreamFilters(const CPdfiumDictionary& dict, std::vector<PdfiumFilterSpec>* filters);

// Decodes a stream's stored (decrypted) bytes through its filters, producing
// at most limit bytes; see PdfiumDecodeFilters for the statuses.
PdfiumDecodeResult PdfiumDecodeStream(const CPdfiumStream& stream,
                                      uint64_t limit = pdfium_limits::kMaxDecodedStreamSize);

// The object layer's decoder (CPdfiumStream::SetDecoder): true with the
// decoded bytes when decoding ended cleanly or met damaged data (what decoded
// is kept, as readers show truncated content); false, with *out empty, when
// the data cannot be read, a filter is unknown or an image filter, the
// parameters are bad, or the result exceeds limit.
bool PdfiumStreamDecoder(const CPdfiumStream& stream, size_t limit, std::vector<uint8_t>* out);

// Installs PdfiumStreamDecoder as the object layer's decoder.
void PdfiumInstallStreamDecoder();
