#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

// How a stream filter ended, when it did not end cleanly.
enum class PdfiumFilterError {
  kNone,           // no fault seen so far
  kDamaged,        // the encoded data were malformed or truncated; what decoded is kept
  kLimitExceeded,  // decoding stopped at the output limit; the output holds exactly the limit
};

// An incremental decoder of one PDF stream encoding. Input arrives in pieces
// of any size; decoded bytes are appended to the caller's buffer. Filters
// chain like a pipeline: the output of one is the input of the next.
class IPdfiumStreamFilter {
 public:
  virtual ~IPdfiumStreamFilter() = default;

  // Decodes size bytes and appends what they yield to out. Input after the
  // end of data (IsEOF) is ignored.
  virtual void FilterIn(const uint8_t* data, size_t size, std::vector<uint8_t>& out) = 0;

  // Flushes what the last input left pending (a partial group, row or run)
  // into out. Call once, after the last FilterIn.
  virtual void FilterFinish(std::vector<uint8_t>& out) = 0;

  // True once the encoded data's end marker was seen, an error stopped the
  // filter, or the output limit was reached; all output is then delivered.
  virtual bool IsEOF() const = 0;

  // The fault that stopped or marred decoding; kNone when there was none.
  virtual PdfiumFilterError GetError() const = 0;

  // Caps the total bytes this filter produces (default: the decoded-stream
  // limit). Output beyond it is dropped and the filter stops with
  // kLimitExceeded.
  virtual void SetOutputLimit(uint64_t limit) = 0;
};
