#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

// Memory-backed streams for OpenJPEG. The handles are OpenJPEG stream
// objects (opj_stream_t*), kept opaque here so that no OpenJPEG header leaks
// out of the .cpp files. Release them with PdfiumDestroyJpxStream.

// Source the decoder reads; `data` must outlive the stream. Null on failure.
struct CPdfiumJpxSource {
  const uint8_t* data = nullptr;
  size_t size = 0;
  size_t pos = 0;
};
void* PdfiumCreateJpxReadStream(CPdfiumJpxSource* source);

// Sink the encoder writes to; bytes land in `out` (seekable). Null on failure.
struct CPdfiumJpxSink {
  std::vector<uint8_t>* out = nullptr;
  size_t pos = 0;
};
void* PdfiumCreateJpxWriteStream(CPdfiumJpxSink* sink);

// Frees a stream made by one of the functions above; null is ignored.
void PdfiumDestroyJpxStream(void* stream);

// Routes OpenJPEG's messages of a codec (opj_codec_t*) away from stderr.
void PdfiumSilenceJpxCodec(void* codec);
