#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "platform/pdf/base/limits.h"
#include "platform/pdf/codec/stream_filter.h"

// Common state of the stream filters: the end flag, the error and the output
// limit, with appends that never grow the caller's buffer past the limit.
class CPdfiumStreamFilterBase : public IPdfiumStreamFilter {
 public:
  bool IsEOF() const final { return m_eof; }
  PdfiumFilterError GetError() const final { return m_error; }
  void SetOutputLimit(uint64_t limit) final { m_limit = limit; }

  // Total bytes produced so far.
  uint64_t GetOutputSize() const { return m_produced; }

 protected:
  // Appends size bytes to out, cut at the output limit. False (and the filter
  // stopped with kLimitExceeded) when they did not all fit.
  bool Emit(std::vector<uint8_t>& out, const uint8_t* data, size_t size);

  // Appends one byte; false when the limit stopped it.
  bool EmitByte(std::vector<uint8_t>& out, uint8_t value) { return Emit(out, &value, 1); }

  // Appends count copies of value; false when the limit stopped it.
  bool EmitRepeated(std::vector<uint8_t>& out, uint8_t value, size_t count);

  // Bytes that may still be produced before the limit.
  uint64_t Room() const { return m_produced >= m_limit ? 0 : m_limit - m_produced; }

  // `wanted`, cut to the room left plus one byte (to see an overflow);
  // safe for any limit, UINT64_MAX included.
  size_t WithinRoom(size_t wanted) const;

  // Makes room in out for extra more bytes, growing its capacity no further
  // than the limit allows (plus one byte, to see an overflow).
  static void Reserve(std::vector<uint8_t>& out, size_t extra, uint64_t room);

  // How many of `wanted` more bytes fit under the limit, counted as produced
  // and reserved in out; stops the filter with kLimitExceeded when not all.
  size_t Claim(std::vector<uint8_t>& out, size_t wanted);

  // Accounts for bytes a subclass wrote into out itself; cuts them at the
  // limit. False when the limit was exceeded.
  bool Account(std::vector<uint8_t>& out, size_t written);

  // Records malformed data without stopping.
  void NoteDamage();

  // Records malformed data and stops the filter.
  void StopDamaged();

  // Stops the filter at a clean end of data.
  void StopAtEnd() { m_eof = true; }

 private:
  bool m_eof = false;
  PdfiumFilterError m_error = PdfiumFilterError::kNone;
  uint64_t m_limit = pdfium_limits::kMaxDecodedStreamSize;
  uint64_t m_produced = 0;
};
