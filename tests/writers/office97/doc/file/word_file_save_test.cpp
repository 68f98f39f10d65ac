// The save of the Word file object, checked by olefile (strict), the
// office97 reference reader, LibreOffice, antiword and a reload: the
// template saved unchanged, the piece table's positions, and text written
// through the story.

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>

#include "tests/support/office_tools.h"
#include "tests/support/oracle.h"
#include "tests/support/test_paths.h"
#include "writers/office97/doc/file/blank_word_template.h"
#include "writers/office97/doc/file/word_file.h"
#include "writers/office97/doc/tables/fc_lcb_entries.h"
#include "writers/office97/storage/compound_storage.h"
#include "writers/office97/storage/compound_storage_factory.h"

namespace {

using namespace doc97;
using vantrel::testing::RunDebianPython;
using vantrel::testing::RunToolUncached;

// Saves a Word file object and checks what can be read back: the template unchanged, two text
// pieces set by hand, and paragraphs appended through the story. Each test starts from the blank
// template, saves through SaveToScratch, drops the object and then works from the path with the
// checker script, outside tools or Reload. Tests that change the story directly must also set the
// file's main text count before saving.
constexpr int32_t kCreateMode = 0x34;
constexpr int32_t kReadMode = 12;

// The storage is local, so this function's reference to it is gone before a caller opens the
// returned path.
std::string SaveToScratch(const std::shared_ptr<CWordFile>& file, const std::string& name) {
  const std::string path = vantrel::testing::ScratchDir() + "/" + name;
  auto storage = office97::CreateCompoundStorage(0, path, kCreateMode);
  EXPECT_TRUE(file->Save(storage));
  return path;
}

std::string Check(const std::string& command, const std::string& path) {
  auto result = RunDebianPython(
      "import runpy, sys\nscript = sys.argv[1]\nsys.argv = [script] + sys.argv[2:]\n"
      "runpy.run_path(script, run_name='__main__')\n",
      {vantrel::testing::SourcePath("tests/support/office97_check.py"), command, path});
  EXPECT_EQ(result.exitCode, 0) << command << " " << path;
  return result.output;
}

// Returns the whole line for one stream, so comparing two lines compares everything the checker
// prints about it. The space after the name stops a longer name with the same beginning from
// matching. An empty string means there is no such stream.
std::string StreamLine(const std::string& listing, const std::string& hexName) {
  std::istringstream in(listing);
  std::string line;
  while (std::getline(in, line)) {
    if (line.rfind("stream " + hexName + " ", 0) == 0) return line;
  }
  return "";
}

// Two lower-case digits per byte: \"\\x05S\" becomes 0553. Taking the bytes as unsigned keeps the
// table index within 0 to 15 for values above 0x7F.
std::string Hex(const std::string& text) {
  static const char* digits = "0123456789abcdef";
  std::string out;
  for (unsigned char c : text) {
    out += digits[c >> 4];
    out += digits[c & 15];
  }
  return out;
}

std::shared_ptr<CWordFile> Reload(const std::string& path) {
  return CreateWordFile(office97::CreateCompoundStorage(0, path, kReadMode));
}

TEST(WordFileSave, TemplateSavedUnchangedIsOneEmptyA4Page) {
  const std::string templatePath = vantrel::testing::ScratchDir() + "/template.doc";
  {
    // The inner scope closes the stream, which flushes the template to disk before the checker
    // reads it.
    std::ofstream out(templatePath, std::ios::binary);
    out.write(reinterpret_cast<const char*>(kBlankWordTemplate), kBlankWordTemplateSize);
  }
  auto file = CreateWordFile(nullptr);
  const std::string saved = SaveToScratch(file, "unchanged.doc");
  file.reset();
  const std::string before = Check("list", templatePath);
  const std::string after = Check("list", saved);
  // A \\x escape takes every hex digit that follows, so \"\\x01C\" would be the single character
  // 0x1C. Splitting the literal prevents that before C and D; S is no hex digit and needs no
  // split.
  for (const std::string name : {"\x01" "CompObj", "\x05SummaryInformation", "\x05" "DocumentSummaryInformation"}) {
    const std::string a = StreamLine(before, Hex(name));
    // Without this check, a stream absent from both files would compare as two equal empty
    // strings.
    ASSERT_FALSE(a.empty()) << name;
    EXPECT_EQ(a, StreamLine(after, Hex(name))) << name;
  }
  Check("grpprls", saved);
  Check("pairs", saved);
  Check("story", saved);
  const std::string pdf = vantrel::testing::ConvertWithLibreOffice(saved);
  ASSERT_FALSE(pdf.empty());
  EXPECT_EQ(vantrel::testing::PdfPageCount(pdf), 1);
  auto info = RunToolUncached({"pdfinfo", pdf});
  EXPECT_NE(info.output.find("(A4)"), std::string::npos) << info.output;

  auto reloaded = Reload(saved);
  ASSERT_EQ(reloaded->mainStory->pieces.size(), 1u);
  // The blank document's whole text is its one paragraph mark.
  EXPECT_EQ(reloaded->mainStory->pieces[0].text, U"\r");
  ASSERT_EQ(reloaded->mainStory->sections.size(), 1u);
  EXPECT_EQ(reloaded->mainStory->sections[0]->sprms.size(), 13u);
}

TEST(WordFileSave, PiecesStartAtTheTextOffsetWithTheirEncodings) {
  auto file = CreateWordFile(nullptr);
  auto& story = *file->mainStory;
  story.pieces.clear();
  CTextPiece eight;
  eight.text = U"ab";
  // Stores this piece with one byte per character; the other piece keeps the default and takes
  // two.
  eight.fCompressed = 1;
  CTextPiece sixteen;
  sixteen.text = U"cd";
  story.pieces = {eight, sixteen};
  // Character run, paragraph run and section each hold their own copy of the text, so all of them
  // and the count must cover the same four characters as the pieces.
  story.characterGroups[0]->runs[0]->text = U"abcd";
  story.paragraphGroups[0]->runs[0]->text = U"abcd";
  story.sections[0]->text = U"abcd";
  file->SetCcpText(4);
  const std::string saved = SaveToScratch(file, "pieces.doc");
  file.reset();
  auto reloaded = Reload(saved);
  auto clx = std::dynamic_pointer_cast<CClxEntry>(reloaded->sets[kSet97][kPairClx])->data;
  // Two pieces have three boundaries: 0, 2 and the end at 4.
  ASSERT_EQ(clx->pcdt.aCP, (std::vector<uint32_t>{0, 2, 4}));
  auto fcOf = [&](size_t i) {
    const auto& p = clx->pcdt.aPcd[i];
    // The file position is little-endian in bytes 2 to 5 of the piece descriptor. The top byte is
    // widened to unsigned first, so shifting it by 24 can't run into a sign bit.
    return static_cast<uint32_t>(p[2] | p[3] << 8 | p[4] << 16 | static_cast<uint32_t>(p[5]) << 24);
  };
  // An 8-bit piece stores twice its byte offset and sets bit 30: 3260 / 2 = 1630. Its two
  // characters take two bytes, so the 16-bit piece starts at 1632, stored as it is.
  EXPECT_EQ(fcOf(0), 3260u | 0x40000000u);
  EXPECT_EQ(fcOf(1), 1632u);
  EXPECT_EQ(reloaded->mainStory->pieces[0].text, U"ab");
  EXPECT_EQ(reloaded->mainStory->pieces[1].text, U"cd");
  const auto text = RunToolUncached({"antiword", saved});
  EXPECT_NE(text.output.find("abcd"), std::string::npos) << text.output;
}

TEST(WordFileSave, StoryTextReadsBackInEveryReader) {
  auto file = CreateWordFile(nullptr);
  auto& story = *file->mainStory;
  uint32_t added = 0;
  for (int k = 0; k < 3; ++k) {
    story.StartCharacterRun(false);
    const WideText words = U"Paragraph number " + WideText(1, static_cast<char32_t>('1' + k)) + U" of the test";
    ASSERT_TRUE(story.AppendText(words, false, 0));
    ASSERT_TRUE(story.AppendParagraphEnd(false));
    // One more for the paragraph mark. Each text has 30 characters, so three rounds add 93.
    added += static_cast<uint32_t>(words.size() + 1);
  }
  // Appending through the story leaves the file's count as it was, so the test adds the new
  // characters itself and then compares with the pieces.
  file->SetCcpText(file->GetCcpText() + added);
  EXPECT_EQ(file->GetCcpText(), WordDocumentProperties::GetTextLength(story.pieces));
  const std::string saved = SaveToScratch(file, "story.doc");
  file.reset();
  Check("list", saved);
  Check("grpprls", saved);
  Check("story", saved);
  for (const char* tool : {"antiword", "catdoc", "wvText"}) {
    vantrel::testing::ToolResult text;
    if (std::string(tool) == "wvText") {
      const std::string out = saved + ".txt";
      RunToolUncached({tool, saved, out});
      std::ifstream in(out);
      text.output.assign(std::istreambuf_iterator<char>(in), {});
    } else {
      text = RunToolUncached({tool, saved});
    }
    for (int k = 1; k <= 3; ++k) {
      EXPECT_NE(text.output.find("Paragraph number " + std::to_string(k) + " of the test"), std::string::npos)
          << tool << ": " << text.output;
    }
  }
  auto reloaded = Reload(saved);
  uint64_t runs = 0;
  for (const auto& g : reloaded->mainStory->characterGroups) runs += g->runs.size();
  // The three runs started above and at least one from the template.
  EXPECT_GE(runs, 4u);
}

}  // namespace
