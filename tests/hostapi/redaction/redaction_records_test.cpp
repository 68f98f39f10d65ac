// The small records of the treatments: the character index set and its
// cursors, the borrowed-bytes stream, and the colour record's conversions.

#include <gtest/gtest.h>

#include "api/pdf_ref_counted.h"
#include "api/public/pdf_color.h"
#include "api/public/pdf_ref.h"
#include "hostapi/redaction/bitmap_stream.h"
#include "hostapi/redaction/char_index_enumerator.h"
#include "hostapi/redaction/char_index_set.h"
#include "hostapi/redaction/redaction_color.h"

namespace {

// Pins down three independent helpers of the redaction code: index set cursors, a read-only stream
// over borrowed bytes, and a colour record. A forward cursor starts before the first index and a
// reverse one after the last, so an exhausted forward cursor and a fresh reverse one share a
// position. Cursors can be compared, cloned and moved to each other's place. The colour test feeds
// the record through PlainColor, a stub without a colour space.
TEST(CharIndexSet, CursorsWalkBothWaysAndTakeEachOthersPlace) {
  CCharIndexSet set;
  EXPECT_TRUE(set.IsEmpty());
  for (uint32_t i : {2u, 3u, 4u}) set.Add(i);
  EXPECT_EQ(set.GetCount(), 3u);
  PdfRef<IPdfListIterator> forward(set.GetEnumerator());
  EXPECT_FALSE(forward->MovePrevious());
  EXPECT_TRUE(forward->MoveNext());
  EXPECT_EQ(forward->GetCurrent(), 2u);
  EXPECT_TRUE(forward->MoveNext());
  EXPECT_TRUE(forward->MoveNext());
  EXPECT_EQ(forward->GetCurrent(), 4u);
  EXPECT_FALSE(forward->MoveNext());
  EXPECT_FALSE(forward->MoveNext());
  PdfRef<IPdfListIterator> backward(set.GetReverseEnumerator());
  EXPECT_TRUE(backward->IsSamePosition(forward.Get()));
  EXPECT_TRUE(backward->MovePrevious());
  EXPECT_EQ(backward->GetCurrent(), 4u);
  PdfRef<IPdfListIterator> copy(backward->Clone());
  EXPECT_TRUE(copy->IsSamePosition(backward.Get()));
  EXPECT_TRUE(forward->SetPosition(backward.Get()));
  EXPECT_EQ(forward->GetCurrent(), 4u);
  EXPECT_TRUE(backward->MovePrevious());
  EXPECT_TRUE(backward->MovePrevious());
  EXPECT_FALSE(backward->MovePrevious());  // back before the first
  EXPECT_FALSE(backward->MovePrevious());
  EXPECT_TRUE(backward->MoveNext());
  EXPECT_EQ(backward->GetCurrent(), 2u);
  EXPECT_FALSE(forward->IsSamePosition(nullptr));
  EXPECT_FALSE(forward->SetPosition(nullptr));
}

TEST(BitmapStream, ReadsAndSeeksInsideItsBytes) {
  uint8_t bytes[100];
  for (int i = 0; i < 100; ++i) bytes[i] = static_cast<uint8_t>(i);
  PdfRef<CBitmapStream> stream(new CBitmapStream(bytes, 100));
  // Origin 2 counts back from the end: 100 - 10 = 90. Origin 1 is relative to the current position
  // and origin 0 to the start.
  EXPECT_EQ(stream->Seek(10, 2), 90);
  uint8_t out[20] = {};
  // Only 10 bytes remain after position 90, so a request for 20 is cut short rather than failed.
  EXPECT_EQ(stream->Read(out, 20), 10u);
  EXPECT_EQ(out[0], 90);
  EXPECT_EQ(stream->GetPosition(), 100);
  EXPECT_EQ(stream->Seek(-5, 1), 95);
  EXPECT_EQ(stream->Seek(101, 0), -1);
  EXPECT_EQ(stream->Seek(-1, 0), -1);
  // Counting back from the end, 100 - INT64_MIN does not fit in 64 bits, so this offset must be
  // refused without wrapping. The next check shows that refused seeks leave the position at 95.
  EXPECT_EQ(stream->Seek(INT64_MIN, 2), -1);
  EXPECT_EQ(stream->GetPosition(), 95);
  EXPECT_EQ(stream->Write(out, 1), 0u);
  EXPECT_FALSE(stream->IsWritable());
}

// Reports no colour space, which leaves the component count as the record's sole clue to the
// colour model.
class PlainColor final : public CPdfRefCounted<IPdfColor> {
 public:
  explicit PlainColor(std::vector<float> components) : components_(std::move(components)) {}
  IPdfColorSpace* GetColorSpace() override { return nullptr; }
  IPdfColor* Clone() override { return nullptr; }
  int32_t GetComponentCount() override { return static_cast<int32_t>(components_.size()); }
  // The interface passes no buffer size, so the caller must provide room for GetComponentCount()
  // floats.
  bool GetComponents(float* out) override {
    std::copy(components_.begin(), components_.end(), out);
    return true;
  }

 private:
  std::vector<float> components_;
};

TEST(RedactionColor, ComponentsArePackedByTheirCount) {
  struct Case {
    std::vector<float> components;
    uint32_t packed;
  };
  // Packed values keep red in the low byte, so {1, 0, 0} gives 0x0000FF. One component is grey:
  // 0.5 * 255 = 127.5, cut to 0x7F. Four are CMYK: full magenta leaves red and blue, 0xFF00FF.
  // Counts of two or zero fall back to black.
  const Case cases[] = {{{1, 0, 0}, 0x0000FF},    {{0.5f}, 0x7F7F7F},         {{0, 1, 0, 0}, 0xFF00FF},
                        {{0, 0, 0, 1}, 0x000000}, {{0.2f, 0.4f}, 0x000000}, {{}, 0x000000}};
  for (const Case& c : cases) {
    PdfRef<PlainColor> color(new PlainColor(c.components));
    CRedactionColor record;
    record.Make(color.Get(), 0.5f, nullptr);
    EXPECT_EQ(record.Packed(), c.packed) << c.components.size();
    EXPECT_EQ(record.Alpha(), 127);
  }
  CRedactionColor none;
  none.Make(nullptr, 1.0f, nullptr);
  EXPECT_EQ(none.Packed(), 0u);
  // The quad carries alpha in the top byte and red below it, the reverse of the packed order. A
  // null colour becomes opaque black.
  EXPECT_EQ(none.AsRgbQuad(), 0xFF000000u);
  PdfRef<PlainColor> red(new PlainColor({1, 0, 0}));
  CRedactionColor record;
  record.Make(red.Get(), 1.0f, nullptr);
  EXPECT_EQ(record.AsRgbQuad(), 0xFFFF0000u);
  EXPECT_EQ(record.ConvertTo(nullptr, nullptr), 0xFFFF0000u);
}

}  // namespace
