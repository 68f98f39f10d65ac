#include "platform/pdf/codec/run_length_filter.h"

#include <algorithm>

void CPdfiumRunLengthFilter::FilterIn(const uint8_t* data, size_t size, std::vector<uint8_t>& out) {
  size_t i = 0;
  while (i < size && !IsEOF()) {
    if (m_literalLeft > 0) {
      const size_t take = std::min(m_literalLeft, size - i);
      Emit(out, data + i, take);
      m_literalLeft -= take;
      i += take;
      continue;
    }
    if (m_repeatCount > 0) {
      EmitRepeated(out, data[i++], m_repeatCount);
      m_repeatCount = 0;
      continue;
    }
    const uint8_t length = data[i++];
    if (length == 128) {
      StopAtEnd();
    } else if (length < 128) {
      m_literalLeft = static_cast<size_t>(length) + 1;
    } else {
      m_repeatCount = 257 - static_cast<size_t>(length);
    }
  }
}

void CPdfiumRunLengthFilter::FilterFinish(std::vector<uint8_t>& out) {
  if (IsEOF()) return;
  if (m_literalLeft > 0 || m_repeatCount > 0) {
    StopDamaged();
  } else {
    StopAtEnd();
  }
}
