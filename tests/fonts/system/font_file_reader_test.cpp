// Name records and character runs of font files against fontTools, the
// record text decoding, and the choice of a name for a charset.

#include <gtest/gtest.h>

#include <sstream>

#include "fonts/system/wide_text.h"
#include "fonts/system/font_file_reader.h"
#include "tests/fonts/made_test_font.h"
#include "tests/platform/sysfonts/pinned_fonts.h"
#include "tests/support/oracle.h"
#include "tests/support/test_paths.h"

namespace {

using sysfonts_test::PinnedPath;

// Compares the name records and character runs the reader takes from a font file with those
// fontTools reads from the same file. ReadOracle runs a Python script and turns its lines into the
// reader's own record and run types, so both sides can be compared piece by piece. The other tests
// know their answers beforehand: they decode short byte arrays, choose names from a table filled
// by hand, or make fonts with a given character map. ReaderOf takes the face's index in the file,
// so index 2 opens the third member of a collection.
std::shared_ptr<CFontFileReader> ReaderOf(const std::string& path, int index) {
  return CFontFileReader::Create(CFontFileEntry::Create(WideFromUtf8(path), index));
}

// What fontTools reads: records as "nameid platform encoding language" ->
// texts in file order, and the runs.
struct Oracle {
  // Kept by name id because the reader is asked for one id at a time. The order within an id
  // matters, as the records are compared by position.
  std::map<uint16_t, std::vector<CSfntNameRecord>> records;
  std::vector<uint64_t> runs;
};

// Each output line is parsed by its first word, and other lines are skipped. "name 1 3 1 1033 41
// 42" is name id 1, platform 3, encoding 1, language 0x0409 and the text "AB"; "run 20 95" is 95
// code points from 0x20. A failed script is reported here but still returns what was parsed, so
// the caller checks for an empty result.
Oracle ReadOracle(const std::string& path, int index) {
  vantrel::testing::ToolResult result = vantrel::testing::RunTool(
      {"env", "/usr/bin/python3", vantrel::testing::SourcePath("tests/fonts/name_records.py"), path,
       std::to_string(index)});
  EXPECT_EQ(result.exitCode, 0) << "fontTools could not read " << path;
  Oracle oracle;
  std::istringstream lines(result.output);
  std::string line;
  while (std::getline(lines, line)) {
    std::istringstream words(line);
    std::string key;
    words >> key;
    if (key == "name") {
      CSfntNameRecord record;
      words >> record.nameId >> record.platformId >> record.encodingId >> record.languageId;
      // The rest of the line is one hexadecimal number for each character. A line without any
      // still gives a record, with empty text.
      std::string hex;
      while (words >> hex) record.text.push_back(static_cast<wchar_t>(std::stoul(hex, nullptr, 16)));
      oracle.records[record.nameId].push_back(record);
    } else if (key == "run") {
      // The start is hexadecimal and the count decimal, so the start is read as a word and
      // converted on its own.
      std::string start;
      uint32_t count = 0;
      words >> start >> count;
      oracle.runs.push_back(MakeCharacterRun(static_cast<uint32_t>(std::stoul(start, nullptr, 16)), count));
    }
  }
  return oracle;
}

TEST(FontFileReader, RecordsAndRunsAreFontToolsOnes) {
  const struct {
    const char* file;
    int index;
  } faces[] = {{"DejaVuSans.ttf", 0},          {"LiberationSans-Regular.ttf", 0}, {"uming.ttc", 2},
               {"NimbusSans-Regular.otf", 0},  {"Inter.var.ttf", 0},               {"DroidSansFallbackFull.ttf", 0},
               {"StandardSymbolsPS.otf", 0}};
  for (const auto& face : faces) {
    SCOPED_TRACE(face.file);
    const std::string path = PinnedPath(face.file);
    std::shared_ptr<CFontFileReader> reader = ReaderOf(path, face.index);
    Oracle oracle = ReadOracle(path, face.index);
    // Without this, a script that printed nothing would show up only as a long list of mismatches.
    ASSERT_FALSE(oracle.records.empty());
    for (uint16_t id : {1, 2, 4, 6, 16, 17, 20, 21, 22}) {
      std::vector<CSfntNameRecord> ours = reader->GetNameRecords(id);
      // An id the script did not report gets an empty list from operator[], so the reader must
      // have no records for it either.
      const std::vector<CSfntNameRecord>& theirs = oracle.records[id];
      // This has to stop the test, because the loop below uses the reader's count to index the
      // other list.
      ASSERT_EQ(ours.size(), theirs.size()) << "name id " << id;
      for (size_t i = 0; i < ours.size(); ++i) {
        EXPECT_EQ(ours[i].platformId, theirs[i].platformId);
        EXPECT_EQ(ours[i].encodingId, theirs[i].encodingId);
        EXPECT_EQ(ours[i].languageId, theirs[i].languageId);
        EXPECT_EQ(ours[i].text, theirs[i].text) << "name id " << id << " record " << i;
      }
    }
    // The reader gives no records for ids 3 and 5, whatever the font holds, so these two are not
    // compared with fontTools.
    EXPECT_TRUE(reader->GetNameRecords(3).empty());
    EXPECT_TRUE(reader->GetNameRecords(5).empty());
    EXPECT_EQ(reader->GetCharacterRuns(), oracle.runs);
    // A second call answers the kept runs.
    EXPECT_EQ(reader->GetCharacterRuns(), oracle.runs);
  }
}

TEST(FontFileReader, UmingMemberTwoIsTheTaiwanFace) {
  std::shared_ptr<CFontFileReader> reader = ReaderOf(PinnedPath("uming.ttc"), 2);
  EXPECT_EQ(reader->GetPostScriptNameForCharset(0), L"UMingTW");
  EXPECT_EQ(reader->GetFamilyNameForCharset(136), L"AR PL UMing TW");
  // The entry counts all the faces of the collection, not just the one that was opened.
  EXPECT_EQ(reader->GetEntry()->GetFaceCount(), 4u);
  EXPECT_NE(reader->GetFaceHandle(), nullptr);
}

TEST(FontFileReader, RecordTextDecoding) {
  const uint8_t ab[] = {0x00, 0x41, 0x00, 0x42};
  EXPECT_EQ(DecodeNameRecordText(3, ab, 4), L"AB");
  EXPECT_EQ(DecodeNameRecordText(0, ab, 4), L"AB");
  // Platform 1 has one byte for each character, so the same four bytes give four characters. The
  // length is passed because the text starts with a zero, which would otherwise end it at once.
  EXPECT_EQ(DecodeNameRecordText(1, ab, 4), std::wstring(L"\0A\0B", 4));
  EXPECT_EQ(DecodeNameRecordText(3, ab, 3), L"A");  // an odd last byte is dropped
  const uint8_t pair[] = {0xD8, 0x3D, 0xDE, 0x00, 0x00, 0x43};
  // Platform 3 is UTF-16 with the high byte first. D83D and DE00 join to 0x10000 + 0x3D * 0x400 +
  // 0x200 = 0x1F600, one character.
  EXPECT_EQ(DecodeNameRecordText(3, pair, 6), L"\U0001F600C");
  const uint8_t lone[] = {0xD8, 0x3D, 0x00, 0x43, 0xDC, 0x00};
  // A surrogate without its partner becomes U+FFFD and uses up only its own two bytes, so the C
  // after the first one is kept.
  EXPECT_EQ(DecodeNameRecordText(3, lone, 6), L"\uFFFDC\uFFFD");
  const uint8_t high[] = {0xC9, 0x80};
  // On platform 1 a byte above 0x7F becomes the code point of the same value.
  EXPECT_EQ(DecodeNameRecordText(1, high, 2), L"\u00C9\u0080");
}

// A name table made by hand: records of several platforms and languages.
class FakeNameTable : public CFontNameTable {
 public:
  void Add(uint16_t platform, uint16_t language, uint16_t nameId, const wchar_t* text) {
    CSfntNameRecord record;
    record.platformId = platform;
    record.languageId = language;
    record.nameId = nameId;
    record.text = text;
    AddRecord(record);
  }
  // The base class needs this method, but the choice of a name does not use runs.
  std::vector<uint64_t> GetCharacterRuns() override { return {}; }
};

TEST(FontFileReader, NamesForCharsetsFollowTheirLanguages) {
  FakeNameTable table;
  table.Add(3, 0x0409, 1, L"English US");
  table.Add(3, 0x0809, 1, L"English UK");
  table.Add(3, 0x0411, 1, L"Japanese");
  table.Add(3, 0x0804, 1, L"Chinese PRC");
  table.Add(1, 11, 4, L"Mac Japanese");
  table.Add(1, 0, 4, L"Mac English");
  table.Add(0, 0, 6, L"Unicode");
  // Windows languages are compared by their low 10 bits. 0x0409 and 0x0809 both give 9, English,
  // so the record added first wins.
  EXPECT_EQ(table.GetNameForCharset(1, 0), L"English US");   // the first English record
  EXPECT_EQ(table.GetNameForCharset(1, 128), L"Japanese");
  EXPECT_EQ(table.GetNameForCharset(1, 136), L"Chinese PRC"); // Chinese by the low 10 bits
  EXPECT_EQ(table.GetNameForCharset(1, 129), L"Japanese");    // Korean wanted, then Japanese
  // The Mac platform has its own language codes, 11 for Japanese and 0 for English, and these must
  // meet the same charset preferences as the Windows ones.
  EXPECT_EQ(table.GetNameForCharset(4, 128), L"Mac Japanese");
  EXPECT_EQ(table.GetNameForCharset(4, 0), L"Mac English");
  // Mac English is in the table too, so this also shows that Japanese is tried before English.
  EXPECT_EQ(table.GetNameForCharset(4, 204), L"Mac Japanese");  // Russian wanted, then Korean, then Japanese
  EXPECT_EQ(table.GetNameForCharset(6, 0), L"");              // no language on the Unicode platform
  EXPECT_EQ(table.GetNameForCharset(1, 7), L"");              // a charset without preference
  EXPECT_EQ(table.GetNameForCharset(2, 0), L"");
  // The languages are in order of preference: Vietnamese, Korean, Japanese, Chinese and last
  // English.
  EXPECT_EQ(GetCharsetLanguages(163), (std::vector<uint16_t>{42, 18, 17, 4, 9}));
  EXPECT_TRUE(GetCharsetLanguages(999).empty());
}

TEST(FontFileReader, MissingFilesAndFacesGiveNothing) {
  for (auto [path, index] : {std::pair<std::string, int>{"/nonexistent/font.ttf", 0},
                             {PinnedPath("DejaVuSans.ttf"), -1},
                             {PinnedPath("DejaVuSans.ttf"), 5},
                             {"", 0}}) {
    std::shared_ptr<CFontFileReader> reader = ReaderOf(path, index);
    // A missing file, a negative index, an index past the last face and an empty path all end the
    // same way: a reader without a face whose queries give empty answers.
    EXPECT_EQ(reader->GetFaceHandle(), nullptr) << path << " " << index;
    EXPECT_TRUE(reader->GetNameRecords(1).empty());
    EXPECT_TRUE(reader->GetCharacterRuns().empty());
    EXPECT_EQ(reader->GetFamilyNameForCharset(0), L"");
  }
  // A null entry still gives a reader that can be asked.
  std::shared_ptr<CFontFileReader> none = CFontFileReader::Create(nullptr);
  EXPECT_EQ(none->GetFaceHandle(), nullptr);
  EXPECT_TRUE(none->GetCharacterRuns().empty());
}

}  // namespace

namespace {

using fonttest::MakeTestFont;

TEST(FontFileReader, RunsHoldAtMost65535CodePoints) {
  // The option names a hexadecimal start and a decimal count, so 20:95 maps 0x20 to 0x7E.
  std::shared_ptr<CFontFileReader> ascii = ReaderOf(MakeTestFont("runs-ascii.ttf", {"--map", "20:95"}), 0);
  EXPECT_EQ(ascii->GetCharacterRuns(), std::vector<uint64_t>{MakeCharacterRun(0x20, 95)});
  // 70000 code points do not fit one run. The first takes 65535, the next starts at 0x10000 +
  // 0xFFFF = 0x1FFFF, and 70000 - 65535 = 4465 are left for it.
  std::shared_ptr<CFontFileReader> wide = ReaderOf(MakeTestFont("runs-wide.ttf", {"--map", "10000:70000"}), 0);
  EXPECT_EQ(wide->GetCharacterRuns(),
            (std::vector<uint64_t>{MakeCharacterRun(0x10000, 65535), MakeCharacterRun(0x1FFFF, 4465)}));
  std::shared_ptr<CFontFileReader> none = ReaderOf(MakeTestFont("runs-none.ttf", {}), 0);
  // A font that opens but maps nothing gives one run of count 0, while a file that does not open
  // gives no runs, so a caller can tell the two apart.
  EXPECT_EQ(none->GetCharacterRuns(), std::vector<uint64_t>{MakeCharacterRun(0, 0)});
}

}  // namespace
