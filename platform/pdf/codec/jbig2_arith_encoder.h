#pragma once

#include <cstdint>
#include <vector>

// The MQ binary arithmetic encoder of JBIG2 (ITU-T T.88 Annex E): codes
// decisions against adaptive contexts into a byte stream that the standard
// arithmetic decoder reads back.
class CJbig2ArithEncoder {
 public:
  // Adaptive probability state of one context: an index into the Qe table
  // and the more probable symbol.
  struct Context {
    uint8_t index = 0;
    uint8_t mps = 0;
  };

  CJbig2ArithEncoder();

  // Codes one decision (0 or 1) in the given context, updating it.
  void Encode(Context* context, int bit);

  // Terminates the code stream (FLUSH) and appends the 0xFF 0xAC marker.
  // Call once, after the last Encode.
  void Finish();

  // The coded bytes; complete after Finish.
  const std::vector<uint8_t>& Output() const { return out_; }

 private:
  void Renormalize();
  void ByteOut();
  void Emit(int shift);  // starts a new byte from C >> shift

  uint32_t a_ = 0x8000;
  uint32_t c_ = 0;
  int ct_ = 12;
  // out_[0] stands for the byte before the stream start, which is never
  // sent; the last element is the byte B that carries may still change.
  std::vector<uint8_t> out_;
  bool finished_ = false;
};
