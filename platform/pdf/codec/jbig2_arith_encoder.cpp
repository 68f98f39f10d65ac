#include "platform/pdf/codec/jbig2_arith_encoder.h"

namespace {

// Qe values and state transitions of T.88 Table E.1.
struct QeEntry {
  uint16_t qe;
  uint8_t nmps;
  uint8_t nlps;
  uint8_t swap;
};

constexpr QeEntry kQeTable[47] = {
    {0x5601, 1, 1, 1},   {0x3401, 2, 6, 0},   {0x1801, 3, 9, 0},   {0x0AC1, 4, 12, 0},
    {0x0521, 5, 29, 0},  {0x0221, 38, 33, 0}, {0x5601, 7, 6, 1},   {0x5401, 8, 14, 0},
    {0x4801, 9, 14, 0},  {0x3801, 10, 14, 0}, {0x3001, 11, 17, 0}, {0x2401, 12, 18, 0},
    {0x1C01, 13, 20, 0}, {0x1601, 29, 21, 0}, {0x5601, 15, 14, 1}, {0x5401, 16, 14, 0},
    {0x5101, 17, 15, 0}, {0x4801, 18, 16, 0}, {0x3801, 19, 17, 0}, {0x3401, 20, 18, 0},
    {0x3001, 21, 19, 0}, {0x2801, 22, 19, 0}, {0x2401, 23, 20, 0}, {0x2201, 24, 21, 0},
    {0x1C01, 25, 22, 0}, {0x1801, 26, 23, 0}, {0x1601, 27, 24, 0}, {0x1401, 28, 25, 0},
    {0x1201, 29, 26, 0}, {0x1101, 30, 27, 0}, {0x0AC1, 31, 28, 0}, {0x09C1, 32, 29, 0},
    {0x08A1, 33, 30, 0}, {0x0521, 34, 31, 0}, {0x0441, 35, 32, 0}, {0x02A1, 36, 33, 0},
    {0x0221, 37, 34, 0}, {0x0141, 38, 35, 0}, {0x0111, 39, 36, 0}, {0x0085, 40, 37, 0},
    {0x0049, 41, 38, 0}, {0x0025, 42, 39, 0}, {0x0015, 43, 40, 0}, {0x0009, 44, 41, 0},
    {0x0005, 45, 42, 0}, {0x0001, 45, 43, 0}, {0x5601, 46, 46, 0},
};

}  // namespace

CJbig2ArithEncoder::CJbig2ArithEncoder() { out_.push_back(0); }

void CJbig2ArithEncoder::Encode(Context* cx, int bit) {
  const QeEntry& e = kQeTable[cx->index];
  a_ -= e.qe;
  if ((bit != 0) == (cx->mps != 0)) {
    // CODEMPS
    if ((a_ & 0x8000) != 0) {
      c_ += e.qe;
      return;
    }
    if (a_ < e.qe) {
      a_ = e.qe;
    } else {
      c_ += e.qe;
    }
    cx->index = e.nmps;
  } else {
    // CODELPS
    if (a_ < e.qe) {
      c_ += e.qe;
    } else {
      a_ = e.qe;
    }
    if (e.swap) cx->mps = static_cast<uint8_t>(1 - cx->mps);
    cx->index = e.nlps;
  }
  Renormalize();
}

void CJbig2ArithEncoder::Renormalize() {
  do {
    a_ <<= 1;
    c_ <<= 1;
    if (--ct_ == 0) ByteOut();
  } while ((a_ & 0x8000) == 0);
}

void CJbig2ArithEncoder::Emit(int shift) {
  out_.push_back(static_cast<uint8_t>(c_ >> shift));
  if (shift == 20) {
    c_ &= 0xFFFFF;
    ct_ = 7;
  } else {
    c_ &= 0x7FFFF;
    ct_ = 8;
  }
}

void CJbig2ArithEncoder::ByteOut() {
  if (out_.back() == 0xFF) {
    Emit(20);  // after 0xFF only seven bits go in the next byte (bit stuffing)
    return;
  }
  if (c_ < 0x8000000) {
    Emit(19);
    return;
  }
  ++out_.back();  // the carry reaches the pending byte
  if (out_.back() == 0xFF) {
    c_ &= 0x7FFFFFF;
    Emit(20);
  } else {
    Emit(19);
  }
}

void CJbig2ArithEncoder::Finish() {
  if (finished_) return;
  finished_ = true;
  // SETBITS: the largest code value inside the final interval with the most trailing 1s.
  const uint32_t top = c_ + a_;
  c_ |= 0xFFFF;
  if (c_ >= top) c_ -= 0x8000;
  c_ <<= ct_;
  ByteOut();
  c_ <<= ct_;
  ByteOut();
  if (out_.back() != 0xFF) out_.push_back(0xFF);
  out_.push_back(0xAC);
  out_.erase(out_.begin());  // the byte before the stream start
}
