// Damaged naming and character-map tables, empty, foreign and oversized
// files: a reader gives no face or fewer names, never a crash or a hang.

#include <fcntl.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <random>

#include "fonts/system/wide_text.h"
#include "fonts/system/font_file_reader.h"
#include "tests/platform/sysfonts/pinned_fonts.h"
#include "tests/support/test_paths.h"

namespace {

using sysfonts_test::PinnedPath;

// Gives the font file reader copies of real fonts with a few bytes changed or the end cut off, and
// then files that are no fonts. FindTable locates the table to damage, each damaged copy
// overwrites one scratch file, and Exercise opens that file and puts the reader's queries to it.
// Few answers are checked, since a damaged font may still give some names; the main point is that
// every call returns. Read32 reads a big-endian number and relies on its caller for four readable
// bytes.
uint32_t Read32(const std::vector<uint8_t>& b, size_t at) {
  return (uint32_t(b[at]) << 24) | (uint32_t(b[at + 1]) << 16) | (uint32_t(b[at + 2]) << 8) | b[at + 3];
}

// The byte range of a table of a single-face sfnt file.
bool FindTable(const std::vector<uint8_t>& file, const char* tag, size_t* offset, size_t* length) {
  // An sfnt header takes 12 bytes, with the table count in bytes 4 and 5. Records of 16 bytes
  // follow: tag, checksum, offset and length.
  if (file.size() < 12) return false;
  const size_t count = (size_t(file[4]) << 8) | file[5];
  // A record is read only if it lies wholly in the file. Record 0 ends at 12 + 16 = 28, so a file
  // of 27 bytes has none to look at.
  for (size_t i = 0; i < count && 12 + 16 * (i + 1) <= file.size(); ++i) {
    const size_t record = 12 + 16 * i;
    if (std::string(reinterpret_cast<const char*>(&file[record]), 4) != tag) continue;
    *offset = Read32(file, record + 8);
    *length = Read32(file, record + 12);
    // False here means the table runs past the end of the file, and the caller's ASSERT then stops
    // the test before any byte is changed.
    return *offset + *length <= file.size();
  }
  return false;
}

// Opens a damaged file and asks everything a reader answers.
void Exercise(const std::string& path) {
  std::shared_ptr<CFontFileReader> reader = CFontFileReader::Create(CFontFileEntry::Create(WideFromUtf8(path), 0));
  std::vector<uint64_t> runs = reader->GetCharacterRuns();
  for (uint64_t run : runs) EXPECT_LE(CharacterRunCount(run), 65535u);
  // The names are not compared; the calls run the choice by language over damaged records.
  for (uint32_t charset : {0u, 128u, 134u, 204u}) {
    reader->GetFamilyNameForCharset(charset);
    reader->GetPostScriptNameForCharset(charset);
  }
  for (uint16_t id : {1, 2, 4, 6}) {
    for (const CSfntNameRecord& record : reader->GetNameRecords(id)) {
      std::string utf8;
      WideToUtf8(record.text.data(), record.text.size(), &utf8);  // every text is valid Unicode
      EXPECT_TRUE(record.text.empty() || !utf8.empty());
    }
  }
}

// The environment can raise or lower the number of byte-change rounds for each table. A value of 0
// or one that is no number still gives one round, so the loop always runs.
int MutantCount(int fallback) {
  const char* spec = std::getenv("VANTREL_MUTANTS");
  return spec ? std::max(1, std::atoi(spec)) : fallback;
}

TEST(FontFileDamage, DamagedNameAndCmapTablesGiveNoCrash) {
  const std::string scratch = vantrel::testing::ScratchDir() + "/damaged-font.ttf";
  for (const char* file : {"DejaVuSans.ttf", "LiberationSans-Regular.ttf"}) {
    const std::vector<uint8_t> original = vantrel::testing::ReadFileBytes(PinnedPath(file));
    for (const char* tag : {"name", "cmap"}) {
      size_t offset = 0, length = 0;
      ASSERT_TRUE(FindTable(original, tag, &offset, &length)) << file << " " << tag;
      // The seed depends only on the table's offset, so each run makes the same damage and a
      // failure can be repeated.
      std::mt19937 random(0x5eed + static_cast<uint32_t>(offset));
      const int flips = MutantCount(40);
      for (int m = 0; m < flips; ++m) {
        // Each round starts from the undamaged bytes, so damage does not add up from round to
        // round.
        std::vector<uint8_t> bytes = original;
        const int changed = 1 + static_cast<int>(random() % 4);
        std::string description;
        for (int i = 0; i < changed; ++i) {
          const size_t at = offset + random() % length;
          bytes[at] = static_cast<uint8_t>(random());
          description += std::to_string(at) + " ";
        }
        SCOPED_TRACE(std::string(file) + " " + tag + " flips at " + description);
        ASSERT_TRUE(vantrel::testing::WriteFileBytes(scratch, bytes.data(), bytes.size()));
        Exercise(scratch);
      }
      // The table cut short: the file ends inside it.
      for (int t = 0; t < 10; ++t) {
        // The cut falls between the table's first and last byte. A table of 200 bytes at offset
        // 1000 gives a file of 1000 to 1199 bytes, so at least its last byte is missing.
        const size_t end = offset + random() % length;
        SCOPED_TRACE(std::string(file) + " " + tag + " truncated at " + std::to_string(end));
        ASSERT_TRUE(vantrel::testing::WriteFileBytes(scratch, original.data(), end));
        Exercise(scratch);
      }
    }
  }
}

TEST(FontFileDamage, EmptyForeignAndOversizedFilesOpenNoFace) {
  const std::string dir = vantrel::testing::ScratchDir();
  const std::string empty = dir + "/empty-font.ttf";
  ASSERT_TRUE(vantrel::testing::WriteFileBytes(empty, "", 0));
  const std::string text = dir + "/text-font.ttf";
  ASSERT_TRUE(vantrel::testing::WriteFileBytes(text, "not a font at all", 17));
  // 2 GiB of nothing, without using the disk.
  const std::string huge = dir + "/huge-font.ttf";
  int fd = open(huge.c_str(), O_CREAT | O_TRUNC | O_WRONLY, 0600);
  ASSERT_GE(fd, 0);
  // The size is 2147483648, one more than a signed 32-bit number holds. The cast comes before the
  // shift because 2 << 30 would overflow an int.
  ASSERT_EQ(ftruncate(fd, off_t(2) << 30), 0);
  close(fd);
  // The directory stands for a path that exists but cannot be read as a file.
  for (const std::string& path : {empty, text, huge, dir}) {
    std::shared_ptr<CFontFileReader> reader = CFontFileReader::Create(CFontFileEntry::Create(WideFromUtf8(path), 0));
    // A reader object is made in every case, and the failure shows only in the null handle and the
    // empty lists.
    EXPECT_EQ(reader->GetFaceHandle(), nullptr) << path;
    EXPECT_TRUE(reader->GetCharacterRuns().empty());
    EXPECT_TRUE(reader->GetNameRecords(1).empty());
  }
  unlink(huge.c_str());
}

}  // namespace
