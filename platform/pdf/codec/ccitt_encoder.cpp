#include "platform/pdf/codec/ccitt_encoder.h"

#include <algorithm>
#include <iterator>

#include "platform/pdf/codec/ccitt_tables.h"
#include "platform/pdf/codec/pdfium_decoded_image.h"

namespace {

// Appends codes most significant bit first.
class BitWriter {
 public:
  explicit BitWriter(std::vector<uint8_t>* out) : out_(out) {}

  void Put(const char* bits) {
    for (; *bits; ++bits) PutBit(*bits == '1');
  }
  void PutBit(bool bit) {
    acc_ = static_cast<uint8_t>(acc_ << 1 | (bit ? 1 : 0));
    if (++count_ == 8) {
      out_->push_back(acc_);
      acc_ = 0;
      count_ = 0;
    }
  }
  void Flush() {
    while (count_ != 0) PutBit(false);
  }

 private:
  std::vector<uint8_t>* out_;
  uint8_t acc_ = 0;
  int count_ = 0;
};

const char* FindCode(const CPdfiumFaxCode* codes, size_t count, int value) {
  for (size_t i = 0; i < count; ++i) {
    if (codes[i].value == value) return codes[i].bits;
  }
  return "";
}

// A run of one colour: make-up codes as needed, then a terminating code.
void PutRun(BitWriter* w, int run, bool white) {
  const CPdfiumFaxCode* codes = white ? kFaxWhiteCodes : kFaxBlackCodes;
  const size_t count = white ? std::size(kFaxWhiteCodes) : std::size(kFaxBlackCodes);
  while (run >= 2560) {
    w->Put(FindCode(kFaxExtendedMakeupCodes, std::size(kFaxExtendedMakeupCodes), 2560));
    run -= 2560;
  }
  if (run >= 64) {
    const int makeup = run / 64 * 64;
    w->Put(makeup > 1728 ? FindCode(kFaxExtendedMakeupCodes, std::size(kFaxExtendedMakeupCodes), makeup)
                         : FindCode(codes, count, makeup));
    run -= makeup;
  }
  w->Put(FindCode(codes, count, run));
}

// Positions where a row changes colour, starting from white (1 = white in
// the input), closed by two copies of the width.
void ChangingElements(const uint8_t* row, int width, std::vector<int>* changes) {
  changes->clear();
  bool black = false;
  for (int x = 0; x < width; ++x) {
    const bool pixel_black = ((row[x >> 3] >> (7 - (x & 7))) & 1) == 0;
    if (pixel_black != black) {
      changes->push_back(x);
      black = pixel_black;
    }
  }
  changes->push_back(width);
  changes->push_back(width);
}

const char* VerticalCode(int delta) {
  static constexpr PdfiumFaxMode kModes[] = {kFaxVerticalL3, kFaxVerticalL2, kFaxVerticalL1,
                                             kFaxVertical0,  kFaxVerticalR1, kFaxVerticalR2,
                                             kFaxVerticalR3};
  return FindCode(kFaxModeCodes, std::size(kFaxModeCodes), kModes[delta + 3]);
}

void EncodeRow(BitWriter* w, const std::vector<int>& ref, const std::vector<int>& cur, int width) {
  int a0 = -1;
  bool white = true;
  size_t ia = 0, ib = 0;  // search hints into cur and ref
  const char* pass = FindCode(kFaxModeCodes, std::size(kFaxModeCodes), kFaxPass);
  const char* horizontal = FindCode(kFaxModeCodes, std::size(kFaxModeCodes), kFaxHorizontal);
  while (a0 < width) {
    while (ia + 1 < cur.size() && cur[ia] <= a0) ++ia;
    const int a1 = cur[ia];
    // b1: first reference change right of a0 to the colour opposite a0's.
    while (ib > 0 && ref[ib - 1] > a0) --ib;
    while (ib + 1 < ref.size() && (ref[ib] <= a0 || (ib & 1) != (white ? 0u : 1u))) ++ib;
    const int b1 = ref[ib];
    const int b2 = ref[std::min(ib + 1, ref.size() - 1)];
    if (b2 < a1) {
      w->Put(pass);
      a0 = b2;
    } else if (a1 - b1 >= -3 && a1 - b1 <= 3) {
      w->Put(VerticalCode(a1 - b1));
      a0 = a1;
      white = !white;
    } else {
      const int a2 = cur[std::min(ia + 1, cur.size() - 1)];
      const int start = a0 < 0 ? 0 : a0;
      w->Put(horizontal);
      PutRun(w, a1 - start, white);
      PutRun(w, a2 - a1, !white);
      a0 = a2;
    }
  }
}

}  // namespace

bool PdfiumEncodeCcittG4(const uint8_t* bits, int width, int height, int stride,
                         std::vector<uint8_t>* out) {
  if (!out) return false;
  out->clear();
  size_t row_bytes = 0;
  if (!bits || !PdfiumImageSizeFits(width, height, 1, 1, &row_bytes, nullptr) || stride < 0 ||
      static_cast<size_t>(stride) < row_bytes) {
    return false;
  }
  BitWriter w(out);
  std::vector<int> ref{width, width}, cur;
  for (int y = 0; y < height; ++y) {
    ChangingElements(bits + static_cast<size_t>(y) * static_cast<size_t>(stride), width, &cur);
    EncodeRow(&w, ref, cur, width);
    ref.swap(cur);
  }
  // EOFB: two end-of-line codes.
  w.Put("000000000001");
  w.Put("000000000001");
  w.Flush();
  return true;
}
