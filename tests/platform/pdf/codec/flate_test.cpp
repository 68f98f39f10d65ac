#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <random>
#include <thread>

#include "platform/pdf/codec/decode_filters.h"
#include "platform/pdf/codec/flate_encoder.h"
#include "platform/pdf/codec/flate_filter.h"
#include "platform/pdf/codec/inflate_scratch_pool.h"
#include "tests/platform/pdf/codec/filter_test_support.h"
#include "tests/support/test_paths.h"

namespace {

using filter_test::Bytes;
using filter_test::DecodeBothWays;
using filter_test::Hex;
using filter_test::RunFilter;

std::unique_ptr<IPdfiumStreamFilter> MakeFlate() { return std::make_unique<CPdfiumFlateFilter>(); }

// Text that compresses well but not trivially.
std::vector<uint8_t> SampleText(size_t size) {
  std::mt19937 rng(7);
  static const char* words[] = {"stream ", "endstream ", "obj ", "/Filter ", "/FlateDecode ", "BT ", "ET ", "Tj\n"};
  std::vector<uint8_t> out;
  while (out.size() < size) {
    const char* w = words[rng() % 8];
    out.insert(out.end(), w, w + strlen(w));
  }
  out.resize(size);
  return out;
}

TEST(FlateFilter, DecodesKnownStream) {
  // zlib.compress(b"hello") from Python's zlib.
  auto result = DecodeBothWays(MakeFlate, Hex("789ccb48cdc9c90700062c0215"));
  EXPECT_EQ(result.error, PdfiumFilterError::kNone);
  EXPECT_EQ(result.data, Bytes("hello"));
}

TEST(FlateFilter, IgnoresBytesAfterTheStreamEnd) {
  auto input = Hex("789ccb48cdc9c90700062c0215");
  input.insert(input.end(), {'\r', '\n', 'j', 'u', 'n', 'k'});
  auto result = DecodeBothWays(MakeFlate, input);
  EXPECT_EQ(result.error, PdfiumFilterError::kNone);
  EXPECT_TRUE(result.eof);
  EXPECT_EQ(result.data, Bytes("hello"));
}

TEST(FlateFilter, TruncatedStreamKeepsWhatDecodedAndFlagsDamage) {
  const auto text = SampleText(200000);
  std::vector<uint8_t> encoded;
  ASSERT_TRUE(PdfiumFlateEncode(text.data(), text.size(), &encoded));
  for (size_t keep : {encoded.size() / 2, encoded.size() - 4, encoded.size() - 1}) {
    SCOPED_TRACE(keep);
    std::vector<uint8_t> cut(encoded.begin(), encoded.begin() + static_cast<ptrdiff_t>(keep));
    auto result = DecodeBothWays(MakeFlate, cut);
    EXPECT_EQ(result.error, PdfiumFilterError::kDamaged);
    ASSERT_LE(result.data.size(), text.size());
    EXPECT_GT(result.data.size(), keep == encoded.size() / 2 ? 10000u : text.size() - 40000);
    EXPECT_TRUE(std::equal(result.data.begin(), result.data.end(), text.begin())) << "output is not a prefix";
  }
}

TEST(FlateFilter, CorruptDataStopsAsDamaged) {
  const auto text = SampleText(50000);
  std::vector<uint8_t> encoded;
  ASSERT_TRUE(PdfiumFlateEncode(text.data(), text.size(), &encoded));
  // A reserved block type (binary 11) right after the header, and a bad header.
  const std::vector<std::vector<uint8_t>> bad = {Hex("789c07"), Hex("7801ff"), Hex("0000"), {}};
  for (const auto& input : bad) {
    auto result = DecodeBothWays(MakeFlate, input);
    EXPECT_EQ(result.error, PdfiumFilterError::kDamaged);
    EXPECT_TRUE(result.data.empty());
  }
  // Damage in the middle: what came before it survives.
  encoded[encoded.size() / 2] ^= 0xFF;
  encoded[encoded.size() / 2 + 1] ^= 0x55;
  auto result = DecodeBothWays(MakeFlate, encoded);
  EXPECT_NE(result.error, PdfiumFilterError::kNone);
  EXPECT_GT(result.data.size(), 1000u);
}

TEST(FlateFilter, BombStopsAtTheLimitWithoutGrowingPastIt) {
  const std::vector<uint8_t> zeros(32 << 20, 0);
  std::vector<uint8_t> bomb;
  ASSERT_TRUE(PdfiumFlateEncode(zeros.data(), zeros.size(), &bomb, 9));
  constexpr uint64_t kLimit = 1 << 20;
  CPdfiumFlateFilter filter;
  filter.SetOutputLimit(kLimit);
  auto result = RunFilter(filter, bomb);
  EXPECT_EQ(result.error, PdfiumFilterError::kLimitExceeded);
  EXPECT_TRUE(result.eof);
  EXPECT_EQ(result.data.size(), kLimit);
  EXPECT_LE(result.data.capacity(), kLimit + 1);
}

TEST(FlateFilter, UnlimitedOutputDecodesWhole) {
  // The largest limit must not wrap round to a zero-sized slice.
  const std::vector<uint8_t> text = SampleText(300000);
  std::vector<uint8_t> encoded;
  ASSERT_TRUE(PdfiumFlateEncode(text.data(), text.size(), &encoded));
  CPdfiumFlateFilter filter;
  filter.SetOutputLimit(UINT64_MAX);
  auto result = RunFilter(filter, encoded);
  EXPECT_EQ(result.error, PdfiumFilterError::kNone);
  EXPECT_EQ(result.data, text);
}

TEST(FlateFilter, GigabyteBombInsideAChainStopsAtTheDecodedStreamCap) {
  // 1 GiB of zeros, deflated twice (Python zlib, level 9): 1799 bytes.
  const auto bomb = vantrel::testing::ReadFileBytes(
      vantrel::testing::SourcePath("tests/platform/pdf/codec/data/flate-bomb-1gib.bin"));
  ASSERT_EQ(bomb.size(), 1799u);
  auto result = PdfiumDecodeFilters(bomb.data(), bomb.size(), {{"FlateDecode", {}}, {"Fl", {}}});
  EXPECT_EQ(result.status, PdfiumDecodeStatus::kLimitExceeded);
  EXPECT_EQ(result.data.size(), pdfium_limits::kMaxDecodedStreamSize);
  EXPECT_LE(result.data.capacity(), pdfium_limits::kMaxDecodedStreamSize + 1);
  EXPECT_EQ(std::count(result.data.begin(), result.data.end(), 0), static_cast<ptrdiff_t>(result.data.size()));
}

// A stream given whole is inflated in one pass unless it does not inflate
// cleanly that way; each of these must decode exactly as when fed a byte
// at a time (the sliced path), data and error alike.
TEST(FlateFilter, WholeStreamsDecodeAsTheSlicedPathDoes) {
  const auto text = SampleText(150000);
  std::vector<uint8_t> good;
  ASSERT_TRUE(PdfiumFlateEncode(text.data(), text.size(), &good));
  ASSERT_EQ(good[0], 0x78);
  std::vector<uint8_t> badChecksum = good;
  badChecksum.back() ^= 0x01;
  const std::vector<uint8_t> deflated(good.begin() + 2, good.end());
  // The same deflate data under a header naming a 4 KiB window (CINFO 4),
  // and under one asking for a preset dictionary (FDICT), which zlib cannot
  // go on without.
  std::vector<uint8_t> smallWindow = Hex("480d");
  smallWindow.insert(smallWindow.end(), deflated.begin(), deflated.end());
  std::vector<uint8_t> presetDictionary = Hex("78bb00000001");
  presetDictionary.insert(presetDictionary.end(), deflated.begin(), deflated.end());
  // Far past the first guess of the output size (about 1000 to 1).
  const std::vector<uint8_t> zeros(4 << 20, 0);
  std::vector<uint8_t> compressible;
  ASSERT_TRUE(PdfiumFlateEncode(zeros.data(), zeros.size(), &compressible, 9));
  std::vector<uint8_t> withJunk = good;
  withJunk.insert(withJunk.end(), {'e', 'n', 'd', 's', 't', 'r', 'e', 'a', 'm'});

  struct Case {
    const char* name;
    const std::vector<uint8_t>* input;
    PdfiumFilterError error;
    const std::vector<uint8_t>* expected;  // null: only compared with the sliced path
  };
  const Case cases[] = {
      {"clean", &good, PdfiumFilterError::kNone, &text},
      {"bytes after the end", &withJunk, PdfiumFilterError::kNone, &text},
      {"wrong checksum", &badChecksum, PdfiumFilterError::kDamaged, &text},
      {"small window header", &smallWindow, PdfiumFilterError::kNone, &text},
      {"preset dictionary", &presetDictionary, PdfiumFilterError::kDamaged, nullptr},
      {"highly compressible", &compressible, PdfiumFilterError::kNone, &zeros},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    auto result = DecodeBothWays(MakeFlate, *c.input);
    EXPECT_EQ(result.error, c.error);
    EXPECT_TRUE(result.eof);
    if (c.expected) {
      EXPECT_TRUE(result.data == *c.expected);
    }
  }
}

TEST(FlateFilter, WholeStreamLargerThanTheLimitStopsAtTheLimit) {
  // Output just past a limit that is not a multiple of the slice size.
  const auto text = SampleText(200000);
  std::vector<uint8_t> encoded;
  ASSERT_TRUE(PdfiumFlateEncode(text.data(), text.size(), &encoded));
  for (uint64_t limit : {uint64_t{199999}, uint64_t{200000}, uint64_t{70000}}) {
    SCOPED_TRACE(limit);
    CPdfiumFlateFilter filter;
    filter.SetOutputLimit(limit);
    auto result = RunFilter(filter, encoded);
    const bool fits = limit >= text.size();
    EXPECT_EQ(result.error, fits ? PdfiumFilterError::kNone : PdfiumFilterError::kLimitExceeded);
    EXPECT_EQ(result.data.size(), std::min<uint64_t>(limit, text.size()));
    EXPECT_TRUE(std::equal(result.data.begin(), result.data.end(), text.begin()));
    EXPECT_LE(result.data.capacity(), limit + 1);
  }
}

// Whole-stream passes share kept output buffers: a stream after a larger
// one, or after one that failed that way, gets its own bytes only, and
// bytes already in the output stay in front.
TEST(FlateFilter, StreamsAfterOthersGetOnlyTheirOwnBytes) {
  std::vector<uint8_t> large(900000);
  std::mt19937 rng(3);
  for (uint8_t& b : large) b = static_cast<uint8_t>(rng() % 7);
  const auto text = SampleText(5000);
  std::vector<uint8_t> largeEncoded, textEncoded;
  ASSERT_TRUE(PdfiumFlateEncode(large.data(), large.size(), &largeEncoded));
  ASSERT_TRUE(PdfiumFlateEncode(text.data(), text.size(), &textEncoded));
  std::vector<uint8_t> damaged = textEncoded;
  damaged.back() ^= 0x01;
  const std::vector<uint8_t> hello = Hex("789ccb48cdc9c90700062c0215");

  struct Case {
    const char* name;
    const std::vector<uint8_t>* input;
    const std::vector<uint8_t>* expected;
  };
  const std::vector<uint8_t> helloText = Bytes("hello");
  const Case cases[] = {
      {"large", &largeEncoded, &large}, {"small after large", &hello, &helloText},
      {"wrong checksum", &damaged, &text}, {"text after damage", &textEncoded, &text},
      {"large again", &largeEncoded, &large}, {"small again", &hello, &helloText},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    CPdfiumFlateFilter filter;
    std::vector<uint8_t> out = Bytes("prefix");
    filter.FilterIn(c.input->data(), c.input->size(), out);
    filter.FilterFinish(out);
    ASSERT_EQ(out.size(), 6 + c.expected->size());
    EXPECT_TRUE(std::equal(out.begin(), out.begin() + 6, Bytes("prefix").begin()));
    EXPECT_TRUE(std::equal(out.begin() + 6, out.end(), c.expected->begin()));
  }
}

TEST(FlateFilter, ThreadsInflatingAtOnceEachGetTheirOwnStream) {
  std::vector<std::vector<uint8_t>> texts, encoded;
  for (size_t i = 0; i < 6; ++i) {
    texts.push_back(SampleText(3000 + 40000 * i));
    encoded.emplace_back();
    ASSERT_TRUE(PdfiumFlateEncode(texts.back().data(), texts.back().size(), &encoded.back()));
  }
  std::vector<int> mismatches(texts.size(), 0);
  std::vector<std::thread> threads;
  for (size_t t = 0; t < texts.size(); ++t) {
    threads.emplace_back([&, t] {
      for (int round = 0; round < 40; ++round) {
        CPdfiumFlateFilter filter;
        std::vector<uint8_t> out;
        filter.FilterIn(encoded[t].data(), encoded[t].size(), out);
        if (out != texts[t] || filter.GetError() != PdfiumFilterError::kNone) ++mismatches[t];
      }
    });
  }
  for (std::thread& thread : threads) thread.join();
  EXPECT_EQ(mismatches, std::vector<int>(texts.size(), 0));
}

TEST(InflateScratchPool, KeepsSmallBuffersAndABoundedCount) {
  CInflateScratchPool pool;
  std::unique_ptr<CInflateScratch> small = pool.Take();
  ASSERT_NE(small, nullptr);
  ASSERT_NE(small->decompressor, nullptr);
  uint8_t* buffer = small->Buffer(4096);
  ASSERT_NE(buffer, nullptr);
  EXPECT_EQ(small->Buffer(100), buffer);  // room enough: the same buffer
  pool.Give(std::move(small));
  std::unique_ptr<CInflateScratch> again = pool.Take();
  EXPECT_EQ(again->capacity, 4096u);
  EXPECT_EQ(again->buffer.get(), buffer);

  ASSERT_NE(again->Buffer(CInflateScratchPool::kKeptBuffer + 1), nullptr);
  pool.Give(std::move(again));
  std::unique_ptr<CInflateScratch> dropped = pool.Take();
  EXPECT_EQ(dropped->capacity, 0u);
  EXPECT_EQ(dropped->buffer, nullptr);
  pool.Give(std::move(dropped));

  std::vector<std::unique_ptr<CInflateScratch>> many;
  for (size_t i = 0; i < CInflateScratchPool::kKeptScratch + 3; ++i) many.push_back(pool.Take());
  EXPECT_EQ(pool.KeptCount(), 0u);
  for (auto& scratch : many) pool.Give(std::move(scratch));
  EXPECT_EQ(pool.KeptCount(), CInflateScratchPool::kKeptScratch);
  pool.Give(nullptr);
  EXPECT_EQ(pool.KeptCount(), CInflateScratchPool::kKeptScratch);
}

TEST(FlateEncoder, RoundTripsAtEveryLevel) {
  const auto text = SampleText(100000);
  for (int level = -1; level <= 9; ++level) {
    std::vector<uint8_t> encoded;
    ASSERT_TRUE(PdfiumFlateEncode(text.data(), text.size(), &encoded, level)) << level;
    auto result = DecodeBothWays(MakeFlate, encoded);
    EXPECT_EQ(result.error, PdfiumFilterError::kNone) << level;
    EXPECT_EQ(result.data, text) << level;
  }
}

TEST(FlateEncoder, EmptyInputAndBadLevel) {
  std::vector<uint8_t> encoded;
  ASSERT_TRUE(PdfiumFlateEncode(nullptr, 0, &encoded));
  EXPECT_EQ(encoded, Hex("789c030000000001"));  // the 8-byte zlib stream of empty data
  EXPECT_FALSE(PdfiumFlateEncode(nullptr, 0, &encoded, 10));
  EXPECT_TRUE(encoded.empty());
  EXPECT_FALSE(PdfiumFlateEncode(nullptr, 0, &encoded, -2));
}

TEST(FlateEncoder, PredictorEncodingRoundTripsForEveryPredictor) {
  struct Shape {
    int colors, bits, columns;
  } shapes[] = {{3, 8, 17}, {1, 8, 7}, {4, 16, 5}, {1, 1, 13}, {2, 4, 9}, {1, 2, 30}};
  std::mt19937 rng(3);
  for (const Shape& s : shapes) {
    const size_t rowBytes = (static_cast<size_t>(s.colors) * s.bits * s.columns + 7) / 8;
    // A smooth gradient plus noise, and a short last row.
    std::vector<uint8_t> image(rowBytes * 12 + rowBytes / 2);
    for (size_t i = 0; i < image.size(); ++i) image[i] = static_cast<uint8_t>(i / 3 + rng() % 4);
    for (int predictor = 10; predictor <= 15; ++predictor) {
      SCOPED_TRACE(testing::Message() << "colors " << s.colors << " bits " << s.bits << " predictor " << predictor);
      std::vector<uint8_t> encoded;
      ASSERT_TRUE(
          PdfiumFlateEncodeWithPredictor(image.data(), image.size(), predictor, s.colors, s.bits, s.columns, &encoded));
      PdfiumDecodeParams params;
      params.predictor = predictor;
      params.colors = s.colors;
      params.bitsPerComponent = s.bits;
      params.columns = s.columns;
      auto result = PdfiumDecodeFilters(encoded.data(), encoded.size(), {{"FlateDecode", params}});
      EXPECT_EQ(result.status, PdfiumDecodeStatus::kOk);
      EXPECT_EQ(result.data, image);
    }
  }
}

TEST(FlateEncoder, PredictorTwelveWritesUpRows) {
  // Two 3-byte rows: the second is stored as differences from the first.
  const auto rows = Hex("010203 050709");
  std::vector<uint8_t> encoded;
  ASSERT_TRUE(PdfiumFlateEncodeWithPredictor(rows.data(), rows.size(), 12, 1, 8, 3, &encoded));
  auto inflated = DecodeBothWays(MakeFlate, encoded);
  EXPECT_EQ(inflated.data, Hex("02 010203 02 040506"));
}

TEST(FlateEncoder, PredictorRefusesBadParameters) {
  const auto data = Hex("00010203");
  std::vector<uint8_t> encoded;
  EXPECT_FALSE(PdfiumFlateEncodeWithPredictor(data.data(), data.size(), 2, 1, 8, 4, &encoded));
  EXPECT_FALSE(PdfiumFlateEncodeWithPredictor(data.data(), data.size(), 16, 1, 8, 4, &encoded));
  EXPECT_FALSE(PdfiumFlateEncodeWithPredictor(data.data(), data.size(), 12, 0, 8, 4, &encoded));
  EXPECT_FALSE(PdfiumFlateEncodeWithPredictor(data.data(), data.size(), 12, 1, 3, 4, &encoded));
  EXPECT_FALSE(PdfiumFlateEncodeWithPredictor(data.data(), data.size(), 12, 1, 8, 0, &encoded));
  EXPECT_TRUE(encoded.empty());
}

}  // namespace
