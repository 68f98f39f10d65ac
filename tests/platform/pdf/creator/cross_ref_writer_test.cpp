// The cross-reference section writer: classic entries of exactly 20 bytes
// with ten offset digits, the free list, subsections of an update, and
// cross-reference stream rows wide enough for offsets beyond 4 GiB; and a
// whole save whose offsets start beyond 4 GiB.

#include <gtest/gtest.h>

#include <string>

#include "platform/pdf/creator/cross_ref_writer.h"
#include "platform/pdf/io/pdfium_file_write.h"
#include "platform/pdf/object/pdfium_dictionary.h"
#include "tests/platform/pdf/creator/creator_fixture.h"

namespace {

constexpr int64_t kFiveGiB = int64_t{5} << 30;

TEST(CrossRefWriter, CompleteTableListsEveryNumberAndLinksTheFreeOnes) {
  CPdfiumCrossRefWriter xref;
  xref.AddFile(1, 15, 0);
  xref.AddFile(3, 9999999999, 2);
  xref.AddFree(4, 1);
  xref.Finish(6, true);
  std::string text;
  ASSERT_TRUE(xref.AppendTable(&text));
  EXPECT_EQ(text,
            "xref\r\n0 6\r\n"
            "0000000002 65535 f\r\n"
            "0000000015 00000 n\r\n"
            "0000000004 00000 f\r\n"
            "9999999999 00002 n\r\n"
            "0000000005 00001 f\r\n"
            "0000000000 00000 f\r\n");
}

TEST(CrossRefWriter, UpdateTableHasOneSubsectionPerRun) {
  CPdfiumCrossRefWriter xref;
  xref.AddFile(7, 100, 0);
  xref.AddFile(8, 200, 0);
  xref.AddFile(20, 300, 0);
  xref.Finish(21, false);
  std::string text;
  ASSERT_TRUE(xref.AppendTable(&text));
  EXPECT_EQ(text,
            "xref\r\n0 1\r\n0000000000 65535 f\r\n"
            "7 2\r\n0000000100 00000 n\r\n0000000200 00000 n\r\n"
            "20 1\r\n0000000300 00000 n\r\n");
}

TEST(CrossRefWriter, FewObjectsUnderHighNumbersGiveSubsections) {
  CPdfiumCrossRefWriter xref;
  xref.AddFile(1, 20, 0);
  xref.AddFile(9000000, 40, 0);
  xref.Finish(9000001, true);
  std::string text;
  ASSERT_TRUE(xref.AppendTable(&text));
  EXPECT_EQ(text,
            "xref\r\n0 2\r\n0000000000 65535 f\r\n0000000020 00000 n\r\n"
            "9000000 1\r\n0000000040 00000 n\r\n");
}

TEST(CrossRefWriter, TableRefusesWhatItsDigitsCannotHold) {
  struct Case {
    bool compressed;
    int64_t offset;
  };
  for (const Case& c : {Case{false, 10000000000}, Case{true, 5}}) {
    CPdfiumCrossRefWriter xref;
    if (c.compressed) {
      xref.AddCompressed(1, 2, 0);
    } else {
      xref.AddFile(1, c.offset, 0);
    }
    xref.Finish(2, true);
    std::string text = "kept";
    EXPECT_FALSE(xref.AppendTable(&text));
    EXPECT_EQ(text, "kept");
  }
}

TEST(CrossRefWriter, StreamRowsGrowTheirFieldsForLargeOffsets) {
  CPdfiumCrossRefWriter xref;
  xref.AddFile(1, kFiveGiB + 0x0102, 0);
  xref.AddCompressed(2, 1, 300);
  xref.Finish(3, true);
  const CPdfiumCrossRefWriter::StreamRows rows = xref.BuildStreamRows();
  EXPECT_EQ(rows.widths[0], 1);
  EXPECT_EQ(rows.widths[1], 5);
  EXPECT_EQ(rows.widths[2], 2);  // generation 65535 of entry 0 and index 300
  ASSERT_EQ(rows.index.size(), 1u);
  EXPECT_EQ(rows.index[0], std::make_pair(0u, 3u));
  const std::vector<uint8_t> expected = {0, 0, 0, 0, 0, 0, 0xFF, 0xFF,   // free head: next free 0
                                         1, 0x01, 0x40, 0, 0x01, 0x02, 0, 0,
                                         2, 0, 0, 0, 0, 1, 0x01, 0x2C};
  EXPECT_EQ(rows.rows, expected);
}

// A writer that reports its bytes as standing behind `base` other bytes.
class OffsetWriter : public IPdfiumFileWrite {
 public:
  explicit OffsetWriter(int64_t base) : base_(base) {}
  bool WriteBlock(const void* data, size_t size) override {
    bytes_.append(static_cast<const char*>(data), size);
    return true;
  }
  int64_t GetSize() override { return base_ + static_cast<int64_t>(bytes_.size()); }
  bool Flush() override { return true; }
  bool WriteBlockAt(const void*, int64_t, size_t) override { return false; }
  const std::string& GetText() const { return bytes_; }

 private:
  int64_t base_;
  std::string bytes_;
};

TEST(CrossRefWriter, SaveBeyondFourGigabytesWritesSixtyFourBitOffsets) {
  CPdfiumDocument document;
  document.CreateNewDoc();
  document.CreateNewPage(0);
  for (uint32_t flags : {0u, kPdfiumCreatorObjectStreams}) {
    CPdfiumCreator creator(&document);
    OffsetWriter writer(kFiveGiB);
    ASSERT_TRUE(creator.Start(&writer, flags));
    ASSERT_EQ(creator.Continue(nullptr), 0);
    const std::string& text = writer.GetText();
    EXPECT_GT(creator.GetSavedXRefOffset(), kFiveGiB);
    EXPECT_NE(text.find("startxref\r\n" + std::to_string(creator.GetSavedXRefOffset())), std::string::npos);
    if (flags & kPdfiumCreatorObjectStreams) {
      EXPECT_NE(text.find("/W[1 5 2]"), std::string::npos);
    } else {
      // Object 1 follows the 17-byte header.
      EXPECT_NE(text.find(std::to_string(kFiveGiB + 17) + " 00000 n\r\n"), std::string::npos);
    }
  }
}

}  // namespace
