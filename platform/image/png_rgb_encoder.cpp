#include "platform/image/png_rgb_encoder.h"

#include <libdeflate.h>
#include <zlib.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <limits>
#include <memory>
#include <new>
#include <utility>

#include "platform/image/deflate_scratch_pool.h"
#include "platform/image/limits.h"
#include "platform/image/picture_rows.h"

namespace image {
namespace {

constexpr uint8_t kPngSignature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
constexpr uint8_t kColourTypeRgb = 2;
constexpr uint8_t kResolutionPerMetre = 1;
// An IDAT chunk holds at most 2^31 - 1 bytes.
constexpr size_t kMaxChunkBytes = 0x7FFFFFFF;

// libdeflate's level for images deflated in one piece. On rendered pages
// (text and drawings on white) level 2 is the fastest of libdeflate's
// levels and of zlib's 1 to 3, and smaller than zlib's 3; the higher
// levels save a few per cent for a quarter more time.
constexpr int kWholeDeflateLevel = 2;
// zlib's level for images streamed a block of rows at a time.
constexpr int kStreamDeflateLevel = 3;
// Rows filtered per deflate call when streaming.
constexpr int kRowsPerBlock = 16;

// Rows sampled, and the share of pixels equal to their left neighbour, for
// an image to count as flat.
constexpr int kFlatSampleRows = 64;
constexpr double kFlatShare = 0.9;

// The sample that picks the filter of an image that is not flat: bands of
// consecutive rows spread over its height.
constexpr int kFilterSampleBands = 4;
constexpr int kFilterSampleBandRows = 16;

constexpr PngFilter kFilters[] = {PngFilter::kNone, PngFilter::kSub, PngFilter::kUp, PngFilter::kAverage,
                                  PngFilter::kPaeth};

uint8_t PaethPredictor(int a, int b, int c) {
  const int p = a + b - c;
  const int pa = std::abs(p - a);
  const int pb = std::abs(p - b);
  const int pc = std::abs(p - c);
  if (pa <= pb && pa <= pc) return static_cast<uint8_t>(a);
  return static_cast<uint8_t>(pb <= pc ? b : c);
}

// Whether most of a colour image's pixels repeat their left neighbour:
// rendered pages of text and drawings, which compress smallest unfiltered.
bool IsFlatColourImage(const PixelImage& image) {
  if (image.Width() < 2) return false;
  const int step = std::max(1, image.Height() / kFlatSampleRows);
  uint64_t same = 0, total = 0;
  for (int r = 0; r < image.Height(); r += step) {
    const uint8_t* row = image.Row(r);
    for (int x = 1; x < image.Width(); ++x) {
      const uint8_t* pixel = row + 3 * x;
      same += pixel[0] == pixel[-3] && pixel[1] == pixel[-2] && pixel[2] == pixel[-1];
    }
    total += static_cast<uint64_t>(image.Width() - 1);
  }
  return static_cast<double>(same) >= kFlatShare * static_cast<double>(total);
}

// The image's picture rows as R, G, B filtered with one filter, each
// written as its filter byte and 3 x Width() bytes. Rows may be asked for
// in any order; consecutive rows reuse the row above already converted.
class FilteredRows {
 public:
  FilteredRows(const PixelImage& image, PngFilter filter)
      : image_(image),
        filter_(filter),
        bytes_(static_cast<size_t>(image.Width()) * 3),
        current_(filter == PngFilter::kNone ? 0 : bytes_),
        above_(filter == PngFilter::kNone ? 0 : bytes_) {}

  size_t RowBytes() const { return bytes_ + 1; }

  void Write(int row, uint8_t* out) {
    if (filter_ == PngFilter::kNone) {
      out[0] = static_cast<uint8_t>(PngFilter::kNone);
      PictureRowRgb(image_, row, out + 1);
      return;
    }
    if (row == 0) {
      std::fill(above_.begin(), above_.end(), uint8_t{0});
    } else if (last_ == row - 1) {
      std::swap(above_, current_);
    } else {
      PictureRowRgb(image_, row - 1, above_.data());
    }
    PictureRowRgb(image_, row, current_.data());
    FilterPngRow(filter_, current_.data(), above_.data(), bytes_, 3, out);
    last_ = row;
  }

 private:
  const PixelImage& image_;
  PngFilter filter_;
  size_t bytes_;
  std::vector<uint8_t> current_;  // picture row last_ as R, G, B
  std::vector<uint8_t> above_;
  int last_ = -1;
};

// The filter for the image: none when it is flat, otherwise the one whose
// sample rows libdeflate packs smallest (the lower filter on a tie).
PngFilter ChooseFilter(const PixelImage& image, libdeflate_compressor* compressor) {
  if (IsFlatColourImage(image)) return PngFilter::kNone;
  std::vector<int> rows;
  const int height = image.Height();
  if (height <= kFilterSampleBands * kFilterSampleBandRows) {
    for (int r = 0; r < height; ++r) rows.push_back(r);
  } else {
    for (int band = 0; band < kFilterSampleBands; ++band) {
      const int first = static_cast<int>(static_cast<int64_t>(height - kFilterSampleBandRows) * band /
                                         (kFilterSampleBands - 1));
      for (int r = first; r < first + kFilterSampleBandRows; ++r) rows.push_back(r);
    }
  }
  const size_t rowBytes = static_cast<size_t>(image.Width()) * 3 + 1;
  std::vector<uint8_t> sample(rows.size() * rowBytes);
  std::vector<uint8_t> packed(libdeflate_deflate_compress_bound(compressor, sample.size()));
  PngFilter best = PngFilter::kNone;
  size_t bestSize = std::numeric_limits<size_t>::max();
  for (PngFilter filter : kFilters) {
    FilteredRows filtered(image, filter);
    for (size_t i = 0; i < rows.size(); ++i) filtered.Write(rows[i], sample.data() + i * rowBytes);
    size_t size = libdeflate_deflate_compress(compressor, sample.data(), sample.size(), packed.data(), packed.size());
    if (size == 0) size = std::numeric_limits<size_t>::max() - 1;
    if (size < bestSize) {
      best = filter;
      bestSize = size;
    }
  }
  return best;
}

void PutU32(std::vector<uint8_t>* out, uint32_t value) {
  const uint8_t bytes[4] = {static_cast<uint8_t>(value >> 24), static_cast<uint8_t>(value >> 16),
                            static_cast<uint8_t>(value >> 8), static_cast<uint8_t>(value)};
  out->insert(out->end(), bytes, bytes + 4);
}

// Starts a chunk of type `type`; its length follows at EndChunk.
size_t BeginChunk(std::vector<uint8_t>* out, const char* type) {
  const size_t start = out->size();
  PutU32(out, 0);
  out->insert(out->end(), type, type + 4);
  return start;
}

// Ends the chunk whose length field starts at `start`: its length and CRC.
void EndChunk(std::vector<uint8_t>* out, size_t start) {
  const size_t length = out->size() - start - 8;
  const uint32_t value = static_cast<uint32_t>(length);
  (*out)[start] = static_cast<uint8_t>(value >> 24);
  (*out)[start + 1] = static_cast<uint8_t>(value >> 16);
  (*out)[start + 2] = static_cast<uint8_t>(value >> 8);
  (*out)[start + 3] = static_cast<uint8_t>(value);
  PutU32(out, libdeflate_crc32(0, out->data() + start + 4, length + 4));
}

// All filtered rows in the scratch's buffer, deflated by libdeflate into
// one zlib stream appended to `out`; false when deflate fails. Throws
// std::bad_alloc when a buffer cannot be had.
bool DeflateWhole(const PixelImage& image, PngFilter filter, DeflateScratch* scratch, std::vector<uint8_t>* out) {
  FilteredRows filtered(image, filter);
  const size_t rowBytes = filtered.RowBytes();
  const size_t total = rowBytes * static_cast<size_t>(image.Height());
  uint8_t* rows = scratch->Rows(total);
  // Only the bytes written of the bound's buffer are touched.
  const size_t bound = libdeflate_zlib_compress_bound(scratch->compressor, total);
  uint8_t* packed = scratch->Packed(bound);
  if (!rows || !packed) throw std::bad_alloc();
  for (int r = 0; r < image.Height(); ++r) filtered.Write(r, rows + static_cast<size_t>(r) * rowBytes);
  const size_t size = libdeflate_zlib_compress(scratch->compressor, rows, total, packed, bound);
  if (size == 0) return false;
  out->insert(out->end(), packed, packed + size);
  return true;
}

// The filtered rows a block at a time through one raw zlib deflate stream
// inside a zlib header and libdeflate's Adler-32, appended to `out`; false
// when deflate fails.
bool DeflateStreamed(const PixelImage& image, PngFilter filter, std::vector<uint8_t>* out) {
  FilteredRows filtered(image, filter);
  const size_t rowBytes = filtered.RowBytes();
  // The zlib header: deflate with a 32 KiB window, no dictionary.
  out->push_back(0x78);
  out->push_back(0x5E);
  z_stream stream{};
  if (deflateInit2(&stream, kStreamDeflateLevel, Z_DEFLATED, -15, 8, Z_DEFAULT_STRATEGY) != Z_OK) return false;
  std::vector<uint8_t> block;
  std::vector<uint8_t> buffer(64 * 1024);
  uint32_t adler = 1;
  bool ok = true;
  try {
    block.resize(rowBytes * kRowsPerBlock);
    for (int first = 0; ok && first < image.Height(); first += kRowsPerBlock) {
      const int rows = std::min(kRowsPerBlock, image.Height() - first);
      for (int r = 0; r < rows; ++r) filtered.Write(first + r, block.data() + static_cast<size_t>(r) * rowBytes);
      const size_t bytes = static_cast<size_t>(rows) * rowBytes;
      adler = libdeflate_adler32(adler, block.data(), bytes);
      stream.next_in = block.data();
      stream.avail_in = static_cast<uInt>(bytes);
      const int flush = first + rows >= image.Height() ? Z_FINISH : Z_NO_FLUSH;
      int result = Z_OK;
      do {
        stream.next_out = buffer.data();
        stream.avail_out = static_cast<uInt>(buffer.size());
        result = deflate(&stream, flush);
        if (result == Z_STREAM_ERROR) {
          ok = false;
          break;
        }
        out->insert(out->end(), buffer.data(), buffer.data() + (buffer.size() - stream.avail_out));
      } while (stream.avail_out == 0 || (flush == Z_FINISH && result != Z_STREAM_END));
    }
  } catch (...) {
    deflateEnd(&stream);
    throw;
  }
  deflateEnd(&stream);
  if (!ok) return false;
  PutU32(out, adler);
  return true;
}

// Rows whose pixels are all one colour, in runs of at least this many, go
// into the encoder's own deflate blocks; the rows between them through zlib.
constexpr int kMinUniformRun = 4;
constexpr int kAroundDeflateLevel = 1;
// Below this share of such rows an unfiltered image is deflated whole by
// libdeflate instead.
constexpr double kMinUniformShare = 0.25;

// Deflate's length codes 257 to 285: the shortest length of each and its
// extra bits.
constexpr int kLengthBase[29] = {3,  4,  5,  6,  7,  8,  9,  10, 11,  13,  15,  17,  19,  23, 27,
                                 31, 35, 43, 51, 59, 67, 83, 99, 115, 131, 163, 195, 227, 258};
constexpr int kLengthExtra[29] = {0, 0, 0, 0, 0, 0, 0, 0, 1, 1, 1, 1, 2, 2, 2, 2, 3, 3, 3, 3, 4, 4, 4, 4, 5, 5, 5, 5, 0};
constexpr int kMaxMatch = 258;

// Whether every pixel of stored row y has the colour of the first.
bool IsUniformRow(const PixelImage& image, int y) {
  const uint8_t* row = image.Row(y);
  const size_t bytes = static_cast<size_t>(image.Width()) * 3;
  return bytes <= 3 || std::memcmp(row, row + 3, bytes - 3) == 0;
}

// Deflate's bit order: bits go out least significant first, Huffman codes
// most significant bit first.
class DeflateBits {
 public:
  explicit DeflateBits(std::vector<uint8_t>* out) : out_(out) {}

  void Put(uint32_t bits, int count) {
    pending_ |= static_cast<uint64_t>(bits) << used_;
    used_ += count;
    while (used_ >= 8) {
      out_->push_back(static_cast<uint8_t>(pending_));
      pending_ >>= 8;
      used_ -= 8;
    }
  }

  void PutCode(uint32_t code, int length) {
    uint32_t reversed = 0;
    for (int i = 0; i < length; ++i) reversed |= ((code >> i) & 1u) << (length - 1 - i);
    Put(reversed, length);
  }

  // A symbol of the fixed literal/length code.
  void PutFixedSymbol(int symbol) {
    if (symbol < 144)
      PutCode(0x30 + symbol, 8);
    else if (symbol < 256)
      PutCode(0x190 + symbol - 144, 9);
    else if (symbol < 280)
      PutCode(symbol - 256, 7);
    else
      PutCode(0xC0 + symbol - 280, 8);
  }

  // An empty stored block, which ends on a byte boundary.
  void AlignWithEmptyStoredBlock() {
    Put(0, 3);
    if (used_ > 0) Put(0, 8 - used_);
    const uint8_t lengths[4] = {0x00, 0x00, 0xFF, 0xFF};
    out_->insert(out_->end(), lengths, lengths + 4);
  }

  // Pads the last byte with zero bits.
  void Finish() {
    if (used_ > 0) Put(0, 8 - used_);
  }

 private:
  std::vector<uint8_t>* out_;
  uint64_t pending_ = 0;
  int used_ = 0;
};

// Code lengths of a Huffman code for the symbols whose counts are not
// zero (at least two of them); the others get 0. Few symbols are ever
// counted here, so the tree is built by picking the two lightest nodes in
// turn, and no length comes near deflate's limits.
std::vector<int> HuffmanLengths(const std::vector<uint64_t>& counts) {
  struct Node {
    uint64_t weight;
    int parent;
  };
  std::vector<Node> nodes;
  std::vector<int> leafOf(counts.size(), -1);
  for (size_t i = 0; i < counts.size(); ++i) {
    if (counts[i] == 0) continue;
    leafOf[i] = static_cast<int>(nodes.size());
    nodes.push_back({counts[i], -1});
  }
  std::vector<int> open;
  for (size_t i = 0; i < nodes.size(); ++i) open.push_back(static_cast<int>(i));
  while (open.size() > 1) {
    auto lightest = [&]() {
      size_t best = 0;
      for (size_t i = 1; i < open.size(); ++i)
        if (nodes[static_cast<size_t>(open[i])].weight < nodes[static_cast<size_t>(open[best])].weight) best = i;
      const int node = open[best];
      open.erase(open.begin() + static_cast<std::ptrdiff_t>(best));
      return node;
    };
    const int a = lightest();
    const int b = lightest();
    const int parent = static_cast<int>(nodes.size());
    nodes.push_back({nodes[static_cast<size_t>(a)].weight + nodes[static_cast<size_t>(b)].weight, -1});
    nodes[static_cast<size_t>(a)].parent = parent;
    nodes[static_cast<size_t>(b)].parent = parent;
    open.push_back(parent);
  }
  std::vector<int> lengths(counts.size(), 0);
  for (size_t i = 0; i < counts.size(); ++i) {
    if (leafOf[i] < 0) continue;
    int depth = 0;
    for (int n = leafOf[i]; nodes[static_cast<size_t>(n)].parent >= 0; n = nodes[static_cast<size_t>(n)].parent) ++depth;
    lengths[i] = depth;
  }
  return lengths;
}

// The canonical codes of deflate for code lengths.
std::vector<uint32_t> CanonicalCodes(const std::vector<int>& lengths) {
  int longest = 0;
  for (int length : lengths) longest = std::max(longest, length);
  std::vector<uint32_t> count(static_cast<size_t>(longest) + 1, 0), next(static_cast<size_t>(longest) + 2, 0);
  for (int length : lengths)
    if (length > 0) ++count[static_cast<size_t>(length)];
  uint32_t code = 0;
  for (int bits = 1; bits <= longest; ++bits) {
    code = (code + count[static_cast<size_t>(bits) - 1]) << 1;
    next[static_cast<size_t>(bits)] = code;
  }
  std::vector<uint32_t> codes(lengths.size(), 0);
  for (size_t i = 0; i < lengths.size(); ++i)
    if (lengths[i] > 0) codes[i] = next[static_cast<size_t>(lengths[i])]++;
  return codes;
}

// The length symbol (257 to 285) of a copy of `length` bytes.
int LengthSymbolIndex(int length) {
  int i = 28;
  while (kLengthBase[i] > length) --i;
  return i;
}

// `rows` unfiltered rows of one colour `rgb`, 3 x `width` bytes each, as
// one block with its own Huffman codes that is not the last: per row its
// filter byte and first pixel as literals, the rest copies of the pixel
// before (distance 3).
void PutUniformRows(DeflateBits* bits, const uint8_t* rgb, int width, int rows) {
  // The copies of one row, the same for every row.
  std::vector<int> copies;
  for (size_t left = static_cast<size_t>(width) * 3 - 3; left > 0;) {
    size_t length = std::min<size_t>(left, kMaxMatch);
    // A copy is at least three bytes long.
    if (left - length > 0 && left - length < 3) length -= 3;
    copies.push_back(static_cast<int>(length));
    left -= length;
  }
  std::vector<uint64_t> counts(286, 0);
  counts[static_cast<size_t>(PngFilter::kNone)] += static_cast<uint64_t>(rows);
  for (int c = 0; c < 3; ++c) counts[rgb[c]] += static_cast<uint64_t>(rows);
  for (int length : copies) counts[static_cast<size_t>(257 + LengthSymbolIndex(length))] += static_cast<uint64_t>(rows);
  counts[256] = 1;
  const std::vector<int> litLengths = HuffmanLengths(counts);
  const std::vector<uint32_t> litCodes = CanonicalCodes(litLengths);
  size_t literalCount = 257;
  for (size_t i = 257; i < litLengths.size(); ++i)
    if (litLengths[i] > 0) literalCount = i + 1;
  // Distance codes 0 and 2 of one bit each: a complete code, of which
  // only 2 (three bytes back) is used.
  const std::vector<int> distLengths = {1, 0, 1};
  const std::vector<uint32_t> distCodes = CanonicalCodes(distLengths);

  // The code lengths in a row, zero runs as symbols 17 and 18.
  struct LengthSymbol {
    int symbol;
    int extra;
    int extraBits;
  };
  std::vector<int> all(litLengths.begin(), litLengths.begin() + static_cast<std::ptrdiff_t>(literalCount));
  all.insert(all.end(), distLengths.begin(), distLengths.end());
  std::vector<LengthSymbol> sequence;
  for (size_t i = 0; i < all.size();) {
    if (all[i] != 0) {
      sequence.push_back({all[i], 0, 0});
      ++i;
      continue;
    }
    size_t run = 1;
    while (i + run < all.size() && all[i + run] == 0 && run < 138) ++run;
    if (run >= 11)
      sequence.push_back({18, static_cast<int>(run) - 11, 7});
    else if (run >= 3)
      sequence.push_back({17, static_cast<int>(run) - 3, 3});
    else
      for (size_t k = 0; k < run; ++k) sequence.push_back({0, 0, 0});
    i += run;
  }
  std::vector<uint64_t> lengthCounts(19, 0);
  for (const LengthSymbol& s : sequence) ++lengthCounts[static_cast<size_t>(s.symbol)];
  const std::vector<int> clLengths = HuffmanLengths(lengthCounts);
  const std::vector<uint32_t> clCodes = CanonicalCodes(clLengths);
  static constexpr int kOrder[19] = {16, 17, 18, 0, 8, 7, 9, 6, 10, 5, 11, 4, 12, 3, 13, 2, 14, 1, 15};
  int clCount = 4;
  for (int i = 0; i < 19; ++i)
    if (clLengths[static_cast<size_t>(kOrder[i])] > 0) clCount = std::max(clCount, i + 1);

  bits->Put(0, 1);
  bits->Put(2, 2);
  bits->Put(static_cast<uint32_t>(literalCount - 257), 5);
  bits->Put(static_cast<uint32_t>(distLengths.size() - 1), 5);
  bits->Put(static_cast<uint32_t>(clCount - 4), 4);
  for (int i = 0; i < clCount; ++i) bits->Put(static_cast<uint32_t>(clLengths[static_cast<size_t>(kOrder[i])]), 3);
  for (const LengthSymbol& s : sequence) {
    bits->PutCode(clCodes[static_cast<size_t>(s.symbol)], clLengths[static_cast<size_t>(s.symbol)]);
    if (s.extraBits > 0) bits->Put(static_cast<uint32_t>(s.extra), s.extraBits);
  }
  auto literal = [&](int symbol) {
    bits->PutCode(litCodes[static_cast<size_t>(symbol)], litLengths[static_cast<size_t>(symbol)]);
  };
  for (int r = 0; r < rows; ++r) {
    literal(static_cast<int>(PngFilter::kNone));
    for (int c = 0; c < 3; ++c) literal(rgb[c]);
    for (int length : copies) {
      const int i = LengthSymbolIndex(length);
      literal(257 + i);
      if (kLengthExtra[i] > 0) bits->Put(static_cast<uint32_t>(length - kLengthBase[i]), kLengthExtra[i]);
      bits->PutCode(distCodes[2], distLengths[2]);
    }
  }
  literal(256);
}

// The raw deflate stream of DeflateAroundUniformRows, made once per thread
// and reset for each image (which deflates exactly as a new stream does),
// so that zlib's window and tables are not allocated and faulted in again
// for every page.
class AroundStream {
 public:
  AroundStream() = default;
  AroundStream(const AroundStream&) = delete;
  AroundStream& operator=(const AroundStream&) = delete;
  ~AroundStream() { End(); }

  // The stream ready for a new image; null when zlib cannot make it.
  z_stream* Start() {
    if (ready_) {
      if (deflateReset(&stream_) == Z_OK) return &stream_;
      End();
    }
    stream_ = z_stream{};
    if (deflateInit2(&stream_, kAroundDeflateLevel, Z_DEFLATED, -15, 8, Z_DEFAULT_STRATEGY) != Z_OK) return nullptr;
    ready_ = true;
    return &stream_;
  }

  // Lets go of the stream (after a failure: the next image makes a new one).
  void End() {
    if (ready_) deflateEnd(&stream_);
    ready_ = false;
  }

 private:
  z_stream stream_{};
  bool ready_ = false;
};

thread_local AroundStream aroundStream;

// Unfiltered rows into one zlib stream appended to `out` (header, raw
// deflate, Adler-32): runs of at least kMinUniformRun rows of one colour
// each as a block of the encoder's own, the rows between through zlib,
// restarted after each run with the row above as its dictionary and
// flushed to a byte boundary before the next. False when zlib fails or
// the image has too few such rows to gain (kMinUniformShare); nothing is
// appended then.
bool DeflateAroundUniformRows(const PixelImage& image, std::vector<uint8_t>* out) {
  const int height = image.Height();
  const int width = image.Width();
  // Picture rows that go into the encoder's own blocks.
  std::vector<uint8_t> own(static_cast<size_t>(height), 0);
  int owned = 0;
  for (int r = 0; r < height;) {
    const int y = StoredRow(image, r);
    if (!IsUniformRow(image, y)) {
      ++r;
      continue;
    }
    int end = r + 1;
    while (end < height && IsUniformRow(image, StoredRow(image, end)) &&
           std::memcmp(image.Row(StoredRow(image, end)), image.Row(y), 3) == 0)
      ++end;
    if (end - r >= kMinUniformRun) {
      std::fill(own.begin() + r, own.begin() + end, uint8_t{1});
      owned += end - r;
    }
    r = end;
  }
  if (static_cast<double>(owned) < kMinUniformShare * static_cast<double>(height)) return false;

  const size_t start = out->size();
  FilteredRows filtered(image, PngFilter::kNone);
  const size_t rowBytes = filtered.RowBytes();
  // The zlib header: deflate with a 32 KiB window, no dictionary.
  out->push_back(0x78);
  out->push_back(0x5E);
  z_stream* started = aroundStream.Start();
  if (!started) {
    out->resize(start);
    return false;
  }
  z_stream& stream = *started;
  std::vector<uint8_t> block(rowBytes * kRowsPerBlock);
  std::vector<uint8_t> above(rowBytes);
  std::vector<uint8_t> buffer(64 * 1024);
  DeflateBits bits(out);
  uint32_t adler = 1;
  bool ok = true;
  bool restart = false;
  try {
    for (int r = 0; ok && r < height;) {
      int end = r + 1;
      while (end < height && own[static_cast<size_t>(end)] == own[static_cast<size_t>(r)]) ++end;
      if (own[static_cast<size_t>(r)]) {
        // One block for each colour of the run's rows.
        uint8_t colour[3] = {0, 0, 0};
        int rows = 0;
        for (int row = r; row < end; ++row) {
          filtered.Write(row, above.data());
          adler = libdeflate_adler32(adler, above.data(), rowBytes);
          if (rows > 0 && std::memcmp(colour, above.data() + 1, 3) != 0) {
            PutUniformRows(&bits, colour, width, rows);
            rows = 0;
          }
          std::memcpy(colour, above.data() + 1, 3);
          ++rows;
        }
        PutUniformRows(&bits, colour, width, rows);
        bits.AlignWithEmptyStoredBlock();
        restart = true;
        r = end;
        continue;
      }
      if (restart) {
        // zlib's window lacks the rows of the own blocks: it starts again,
        // knowing the row above.
        if (deflateReset(&stream) != Z_OK ||
            deflateSetDictionary(&stream, above.data(), static_cast<uInt>(rowBytes)) != Z_OK) {
          ok = false;
          break;
        }
        restart = false;
      }
      for (int first = r; ok && first < end; first += kRowsPerBlock) {
        const int rows = std::min(kRowsPerBlock, end - first);
        for (int i = 0; i < rows; ++i) filtered.Write(first + i, block.data() + static_cast<size_t>(i) * rowBytes);
        const size_t bytes = static_cast<size_t>(rows) * rowBytes;
        adler = libdeflate_adler32(adler, block.data(), bytes);
        std::memcpy(above.data(), block.data() + bytes - rowBytes, rowBytes);
        stream.next_in = block.data();
        stream.avail_in = static_cast<uInt>(bytes);
        const int flush = first + rows >= end ? Z_SYNC_FLUSH : Z_NO_FLUSH;
        do {
          stream.next_out = buffer.data();
          stream.avail_out = static_cast<uInt>(buffer.size());
          if (deflate(&stream, flush) == Z_STREAM_ERROR) {
            ok = false;
            break;
          }
          out->insert(out->end(), buffer.data(), buffer.data() + (buffer.size() - stream.avail_out));
        } while (stream.avail_out == 0);
      }
      r = end;
    }
  } catch (...) {
    aroundStream.End();
    throw;
  }
  if (!ok) {
    aroundStream.End();
    out->resize(start);
    return false;
  }
  // The last block: fixed codes holding only the end of block.
  bits.Put(1, 1);
  bits.Put(1, 2);
  bits.PutFixedSymbol(256);
  bits.Finish();
  PutU32(out, adler);
  return true;
}

}  // namespace

void FilterPngRow(PngFilter filter, const uint8_t* row, const uint8_t* above, size_t bytes, int bpp, uint8_t* out) {
  out[0] = static_cast<uint8_t>(filter);
  uint8_t* o = out + 1;
  const size_t left = std::min(bytes, static_cast<size_t>(bpp));
  switch (filter) {
    case PngFilter::kNone:
      std::memcpy(o, row, bytes);
      return;
    case PngFilter::kSub:
      std::memcpy(o, row, left);
      for (size_t i = left; i < bytes; ++i) o[i] = static_cast<uint8_t>(row[i] - row[i - bpp]);
      return;
    case PngFilter::kUp:
      for (size_t i = 0; i < bytes; ++i) o[i] = static_cast<uint8_t>(row[i] - above[i]);
      return;
    case PngFilter::kAverage:
      for (size_t i = 0; i < left; ++i) o[i] = static_cast<uint8_t>(row[i] - (above[i] >> 1));
      for (size_t i = left; i < bytes; ++i) o[i] = static_cast<uint8_t>(row[i] - ((row[i - bpp] + above[i]) >> 1));
      return;
    case PngFilter::kPaeth:
      for (size_t i = 0; i < left; ++i) o[i] = static_cast<uint8_t>(row[i] - above[i]);
      for (size_t i = left; i < bytes; ++i)
        o[i] = static_cast<uint8_t>(row[i] - PaethPredictor(row[i - bpp], above[i], above[i - bpp]));
      return;
  }
}

Status EncodeRgbPng(const PixelImage& image, std::vector<uint8_t>* out) {
  if (!out || !image.IsValid() || image.Bpp() != 24 || image.AlphaIsValid()) return Status::kInvalidArgument;
  out->clear();
  DeflateScratchPool& pool = DeflateScratchPool::Shared();
  std::unique_ptr<DeflateScratch> scratch = pool.Take(kWholeDeflateLevel);
  if (!scratch) return Status::kOutOfMemory;
  const PngFilter filter = ChooseFilter(image, scratch->compressor);

  out->insert(out->end(), kPngSignature, kPngSignature + 8);
  size_t chunk = BeginChunk(out, "IHDR");
  PutU32(out, static_cast<uint32_t>(image.Width()));
  PutU32(out, static_cast<uint32_t>(image.Height()));
  const uint8_t header[5] = {8, kColourTypeRgb, 0, 0, 0};
  out->insert(out->end(), header, header + 5);
  EndChunk(out, chunk);
  chunk = BeginChunk(out, "pHYs");
  PutU32(out, DpiToPixelsPerMeter(image.XDpi()));
  PutU32(out, DpiToPixelsPerMeter(image.YDpi()));
  out->push_back(kResolutionPerMetre);
  EndChunk(out, chunk);

  chunk = BeginChunk(out, "IDAT");
  const uint64_t filteredBytes = (static_cast<uint64_t>(image.Width()) * 3 + 1) * static_cast<uint64_t>(image.Height());
  const bool ok = (filter == PngFilter::kNone && DeflateAroundUniformRows(image, out)) ||
                  (filteredBytes <= kMaxPngWholeDeflateBytes ? DeflateWhole(image, filter, scratch.get(), out)
                                                             : DeflateStreamed(image, filter, out));
  pool.Give(std::move(scratch));
  if (!ok || out->size() - chunk - 8 > kMaxChunkBytes) {
    out->clear();
    return Status::kCodecError;
  }
  EndChunk(out, chunk);
  chunk = BeginChunk(out, "IEND");
  EndChunk(out, chunk);
  return Status::kOk;
}

}  // namespace image
