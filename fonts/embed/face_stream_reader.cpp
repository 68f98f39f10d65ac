/*
 * Reads byte ranges of a font file through the FreeType stream of its face: copied from memory
 * when the stream has no read callback, through the callback otherwise. Callback reads mark the
 * stream as moved, and the destructor then seeks back to the position saved at construction. The
 * stream pointer is borrowed, so the face must outlive the reader.
 */
#include "fonts/embed/face_stream_reader.h"

#include <ft2build.h>
#include FT_FREETYPE_H

#include <cstring>

CFaceStreamReader::CFaceStreamReader(FT_Face face) {
  if (!face || !face->stream) return;
  FT_Stream stream = face->stream;
  stream_ = stream;
  size_ = stream->size;
  savedPosition_ = stream->pos;
  // The low 16 bits are the face's place in the collection; the bits above them select a named
  // instance, so 0x20001 gives 1.
  faceIndex_ = static_cast<uint32_t>(face->face_index & 0xFFFF);
  valid_ = stream->read || stream->base;
}

CFaceStreamReader::~CFaceStreamReader() {
  if (!moved_) return;
  FT_Stream stream = static_cast<FT_Stream>(stream_);
  // A file stream seeks for reads of 0 bytes.
  if (stream->read) stream->read(stream, savedPosition_, nullptr, 0);
  stream->pos = savedPosition_;
}

bool CFaceStreamReader::ReadAt(uint64_t offset, size_t size, uint8_t* out) const {
  // Subtracting keeps the test free of overflow: in a file of 100 bytes, offset 90 leaves 10, so a
  // size of 20 is refused.
  if (!valid_ || offset > size_ || size > size_ - offset) return false;
  if (size == 0) return true;
  FT_Stream stream = static_cast<FT_Stream>(stream_);
  if (!stream->read) {
    std::memcpy(out, stream->base + offset, size);
    return true;
  }
  moved_ = true;
  const unsigned long read = stream->read(stream, static_cast<unsigned long>(offset), out, size);
  // The stream's position follows the read, as FreeType's own reads leave it.
  stream->pos = static_cast<unsigned long>(offset) + read;
  return read == size;
}

bool CFaceStreamReader::ReadAt(uint64_t offset, size_t size, std::vector<uint8_t>* out) const {
  // Tested before the resize, so a damaged length cannot ask for more memory than the file has
  // bytes.
  if (!valid_ || offset > size_ || size > size_ - offset) return false;
  out->resize(size);
  return ReadAt(offset, size, out->data());
}
