#include "platform/pdf/codec/ccitt_decoder.h"

#include <algorithm>
#include <array>
#include <cstring>
#include <vector>

#include "platform/pdf/codec/ccitt_tables.h"
#include "platform/pdf/base/limits.h"

namespace {

constexpr int kLookupBits = 13;  // the longest fax code

// Direct lookup on the next 13 bits: code length (0 for no code) and value.
struct LookupEntry {
  uint8_t length = 0;
  int16_t value = 0;
};
using LookupTable = std::array<LookupEntry, 1 << kLookupBits>;

void AddCodes(LookupTable* table, const CPdfiumFaxCode* codes, size_t count) {
  for (size_t i = 0; i < count; ++i) {
    const int len = static_cast<int>(std::strlen(codes[i].bits));
    uint32_t code = 0;
    for (int b = 0; b < len; ++b) code = code << 1 | uint32_t(codes[i].bits[b] == '1');
    const uint32_t first = code << (kLookupBits - len);
    for (uint32_t j = 0; j < (1u << (kLookupBits - len)); ++j) {
      (*table)[first | j] = LookupEntry{static_cast<uint8_t>(len), codes[i].value};
    }
  }
}

struct FaxTables {
  LookupTable white, black, modes;
  FaxTables() {
    AddCodes(&white, kFaxWhiteCodes, std::size(kFaxWhiteCodes));
    AddCodes(&white, kFaxExtendedMakeupCodes, std::size(kFaxExtendedMakeupCodes));
    AddCodes(&black, kFaxBlackCodes, std::size(kFaxBlackCodes));
    AddCodes(&black, kFaxExtendedMakeupCodes, std::size(kFaxExtendedMakeupCodes));
    AddCodes(&modes, kFaxModeCodes, std::size(kFaxModeCodes));
  }
};

const FaxTables& Tables() {
  static const FaxTables tables;
  return tables;
}

// Reads bits most significant first; bits past the end read as 0.
class BitReader {
 public:
  BitReader(const uint8_t* data, size_t size) : data_(data), bits_(uint64_t(size) * 8) {}

  uint32_t Peek(int n) const {
    uint32_t v = 0;
    const uint64_t byte = pos_ >> 3;
    for (int i = 0; i < 4; ++i) {
      v = v << 8 | (byte + i < (bits_ >> 3) ? data_[byte + i] : 0u);
    }
    return (v << (pos_ & 7)) >> (32 - n);
  }
  void Skip(int n) { pos_ += static_cast<uint64_t>(n); }
  void AlignToByte() { pos_ = (pos_ + 7) & ~uint64_t{7}; }
  bool AtEnd() const { return pos_ >= bits_; }

  // True when no 1 bit is left: only padding remains.
  bool RestIsZero() const {
    for (uint64_t p = pos_; p < bits_; ++p) {
      if ((p & 7) == 0 && p + 8 <= bits_) {
        if (data_[p >> 3] != 0) return false;
        p += 7;
      } else if (BitAt(p)) {
        return false;
      }
    }
    return true;
  }
  uint64_t Position() const { return pos_; }
  void Seek(uint64_t pos) { pos_ = pos; }

  // Consumes fill zeros and one end-of-line code when they come next.
  bool TakeEol() {
    if (AtEnd()) return false;
    uint64_t p = pos_;
    while (p < bits_ && BitAt(p) == 0) ++p;
    if (p >= bits_ || p - pos_ < kFaxEolBits - 1) return false;
    pos_ = p + 1;
    return true;
  }

  // Moves past the next end-of-line code; false when the data ends first.
  bool SkipToEol() {
    uint64_t zeros = 0;
    while (pos_ < bits_) {
      const int bit = BitAt(pos_++);
      if (bit == 0) {
        ++zeros;
      } else if (zeros >= kFaxEolBits - 1) {
        return true;
      } else {
        zeros = 0;
      }
    }
    return false;
  }

 private:
  int BitAt(uint64_t p) const { return (data_[p >> 3] >> (7 - (p & 7))) & 1; }

  const uint8_t* data_;
  uint64_t bits_;
  uint64_t pos_ = 0;
};

// Decodes rows into lists of changing elements: the positions where the
// colour flips, starting from white; the list ends with two copies of the
// row width so that b1 and b2 always exist.
class FaxRowDecoder {
 public:
  FaxRowDecoder(BitReader* bits, int columns) : bits_(bits), columns_(columns) {
    ref_.assign(2, columns);
  }

  const std::vector<int>& Changes() const { return cur_; }

  // Row `line` becomes the reference for the next two-dimensional row.
  void SetReference(const std::vector<int>& line) { ref_ = line; }

  bool DecodeRow1D() {
    cur_.clear();
    int a0 = 0;
    bool white = true;
    while (a0 < columns_) {
      const int run = ReadRun(white);
      if (run < 0 || a0 + run > columns_) return false;
      a0 += run;
      cur_.push_back(a0);
      white = !white;
    }
    return Finish();
  }

  bool DecodeRow2D() {
    cur_.clear();
    int a0 = -1;
    bool white = true;
    size_t j = 0;  // search start in ref_
    while (a0 < columns_) {
      // b1: first change on the reference line right of a0 to the colour opposite a0's.
      while (j > 0 && ref_[j - 1] > a0) --j;
      while (ref_[j] <= a0 && ref_[j] < columns_) ++j;
      if ((j & 1) != (white ? 0u : 1u)) ++j;
      const size_t last = ref_.size() - 1;
      const int b1 = ref_[std::min(j, last)];
      const int b2 = ref_[std::min(j + 1, last)];

      const LookupEntry mode = Tables().modes[bits_->Peek(kLookupBits)];
      if (mode.length == 0) return false;
      bits_->Skip(mode.length);
      switch (mode.value) {
        case kFaxPass:
          a0 = b2;
          break;
        case kFaxHorizontal: {
          const int start = std::max(a0, 0);
          const int run1 = ReadRun(white);
          if (run1 < 0 || start + run1 > columns_) return false;
          const int run2 = ReadRun(!white);
          if (run2 < 0 || start + run1 + run2 > columns_) return false;
          cur_.push_back(start + run1);
          cur_.push_back(start + run1 + run2);
          a0 = start + run1 + run2;
          break;
        }
        default: {
          const int a1 = b1 + VerticalOffset(mode.value);
          if (a1 < std::max(a0, 0) || a1 > columns_) return false;
          cur_.push_back(a1);
          a0 = a1;
          white = !white;
          break;
        }
      }
    }
    return Finish();
  }

 private:
  static int VerticalOffset(int mode) {
    switch (mode) {
      case kFaxVerticalR1: return 1;
      case kFaxVerticalR2: return 2;
      case kFaxVerticalR3: return 3;
      case kFaxVerticalL1: return -1;
      case kFaxVerticalL2: return -2;
      case kFaxVerticalL3: return -3;
      default: return 0;
    }
  }

  // One run: make-up codes, then a terminating code. -1 on a bad code.
  int ReadRun(bool white) {
    const LookupTable& table = white ? Tables().white : Tables().black;
    int total = 0;
    for (;;) {
      const LookupEntry e = table[bits_->Peek(kLookupBits)];
      if (e.length == 0 || bits_->AtEnd()) return -1;
      bits_->Skip(e.length);
      total += e.value;
      if (total > columns_) return -1;
      if (e.value < 64) return total;
    }
  }

  bool Finish() {
    // Drop changes at the row end, then close the list with the sentinels.
    while (!cur_.empty() && cur_.back() >= columns_) cur_.pop_back();
    cur_.push_back(columns_);
    cur_.push_back(columns_);
    return true;
  }

  BitReader* bits_;
  int columns_;
  std::vector<int> ref_, cur_;
};

// Paints a row from its changing elements; black pixels become 1 bits.
void PaintRow(const std::vector<int>& changes, int columns, uint8_t* row) {
  for (size_t i = 0; i + 1 < changes.size(); i += 2) {
    const int from = changes[i], to = std::min(changes[i + 1], columns);
    for (int x = from; x < to; ++x) row[x >> 3] |= uint8_t(0x80 >> (x & 7));
  }
}

}  // namespace

bool PdfiumDecodeCcitt(const uint8_t* data, size_t size, const CPdfiumCcittParams& params,
                       CPdfiumDecodedImage* out) {
  if (!out) return false;
  *out = CPdfiumDecodedImage();
  const int columns = params.columns;
  if (!data || columns < 1 || static_cast<uint32_t>(columns) > pdfium_limits::kMaxImageDimension ||
      params.rows < 0 || params.rows > pdfium_limits::kMaxCcittRows) {
    return false;
  }
  const size_t stride = (static_cast<size_t>(columns) + 7) / 8;
  const int max_rows = params.rows > 0 ? params.rows : pdfium_limits::kMaxCcittRows;
  const uint64_t row_cap = pdfium_limits::kMaxBitmapBytes / stride;
  if (params.rows > 0 && uint64_t(params.rows) > row_cap) return false;

  BitReader bits(data, size);
  FaxRowDecoder decoder(&bits, columns);
  std::vector<int> previous{columns, columns};  // an all-white line
  std::vector<uint8_t>& pixels = out->pixels;
  bool damaged = false;
  int rows = 0;
  // Each row has a fixed number of bytes, so a decoding error in G4 (no EOLs) ends the data.
  const bool can_resync = params.k >= 0 || params.end_of_line;
  while (rows < max_rows && uint64_t(rows) < row_cap && !bits.AtEnd()) {
    if (params.encoded_byte_align && !params.end_of_line) bits.AlignToByte();
    int eols = 0;
    while (bits.TakeEol()) {
      ++eols;
      // Group 3 mixed data puts a tag bit after each EOL; an EOL also ends the
      // return-to-control sequence (EOL 1 EOL 1 ...).
      if (params.k > 0 && bits.Peek(kFaxEolBits + 1) == 0x1001u) bits.Skip(1);
    }
    // Two end-of-line codes in a row are EOFB or RTC: no row is empty, so
    // they end the data whatever EndOfBlock says.
    if (eols >= 2 || bits.RestIsZero()) break;
    bool two_d = params.k < 0;
    if (params.k > 0) {
      two_d = bits.Peek(1) == 0;
      bits.Skip(1);
    }
    const uint64_t row_start = bits.Position();
    const bool ok = two_d ? decoder.DecodeRow2D() : decoder.DecodeRow1D();
    pixels.resize(pixels.size() + stride, 0);
    uint8_t* row = pixels.data() + pixels.size() - stride;
    if (ok) {
      previous = decoder.Changes();
    } else {
      damaged = true;
      if (rows > 0) std::memcpy(row, row - stride, stride);
    }
    if (ok) PaintRow(previous, columns, row);
    decoder.SetReference(previous);
    ++rows;
    if (!ok) {
      if (!can_resync) break;
      bits.Seek(row_start);
      if (!bits.SkipToEol()) break;
      // Back up so the next row starts at the EOL it found.
      bits.Seek(bits.Position() - kFaxEolBits);
    }
  }
  if (rows == 0) {
    *out = CPdfiumDecodedImage();
    return false;
  }
  if (params.rows > 0 && rows < params.rows) {
    damaged = true;
    pixels.resize(size_t(params.rows) * stride, 0);
    rows = params.rows;
  }
  if (!params.black_is_1) {
    for (uint8_t& b : pixels) b = static_cast<uint8_t>(~b);
  }
  // Keep the padding bits of each row 0 whatever the polarity.
  if (columns % 8) {
    const uint8_t mask = static_cast<uint8_t>(0xFF << (8 - columns % 8));
    for (int y = 0; y < rows; ++y) pixels[size_t(y) * stride + stride - 1] &= mask;
  }
  out->width = columns;
  out->height = rows;
  out->components = 1;
  out->bits_per_component = 1;
  out->color = PdfiumColorHint::kGray;
  out->stride = stride;
  out->damaged = damaged;
  return true;
}
