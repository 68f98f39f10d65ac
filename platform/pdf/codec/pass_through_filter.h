#pragma once

#include "platform/pdf/codec/stream_filter_base.h"

// Copies its input unchanged (within the output limit). Stands for filters
// whose work is done elsewhere, such as Crypt, whose decryption the security
// layer applies before decoding.
class CPdfiumPassThroughFilter final : public CPdfiumStreamFilterBase {
 public:
  void FilterIn(const uint8_t* data, size_t size, std::vector<uint8_t>& out) override {
    if (!IsEOF()) Emit(out, data, size);
  }
  void FilterFinish(std::vector<uint8_t>& out) override { StopAtEnd(); }
};
