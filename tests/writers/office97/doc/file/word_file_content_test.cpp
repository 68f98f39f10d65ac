// A document written through the Word file object as the page builder
// would: A4, landscape and A4 pages; styled runs in three fonts, one CJK;
// an EQ field; a text box; a floating and an inline JPEG made by
// python3-pil; a free-form shape; 2,000 runs on one page; a 600-byte PAPX;
// characters beyond the BMP. The saved file is checked by olefile
// (strict), the office97 reference reader, LibreOffice (print and docx),
// pdfimages, python3-docx, antiword, catdoc, wvText and a reload.

#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <string>

#include "api/byte_vector_stream.h"
#include "tests/support/office_tools.h"
#include "tests/support/oracle.h"
#include "tests/support/test_paths.h"
#include "writers/office97/doc/file/fkp_sizes.h"
#include "writers/office97/doc/file/story_entry_helpers.h"
#include "writers/office97/doc/file/word_file.h"
#include "writers/office97/doc/sprm/sprm_classes.h"
#include "writers/office97/doc/tables/fc_lcb_entries.h"
#include "writers/office97/officeart/fopt_property.h"
#include "writers/office97/officeart/office_art_shape.h"
#include "writers/office97/storage/compound_storage.h"
#include "writers/office97/storage/compound_storage_factory.h"

namespace {

using namespace doc97;
using vantrel::testing::RunDebianPython;
using vantrel::testing::RunToolUncached;

// Builds one Word document through calls on the file object, saves it to the scratch directory,
// and compares what other readers and a reload find in it. WriteDocument does the building and
// hands back a Written with the path, text and run count; the test then works from that path. The
// helpers that set fonts and page sizes change whichever run or section is current, so they come
// after StartCharacterRun or AppendBreak. Text and runs are collected after Save, because by then
// the main story holds the text box's text too.
std::vector<uint8_t> ReadFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return std::vector<uint8_t>(std::istreambuf_iterator<char>(in), {});
}

// A file that can't be opened reads as an empty string, so a tool that wrote nothing shows up as a
// failed search in the caller.
std::string ReadText(const std::string& path) {
  std::ifstream in(path);
  return std::string(std::istreambuf_iterator<char>(in), {});
}

// Has Pillow write a gradient of the given pixel size into the scratch directory and returns the
// file's bytes as a stream. The name must differ between pictures, or the second would overwrite
// the first.
std::shared_ptr<IBinaryStream> Jpeg(int width, int height, const std::string& name) {
  const std::string path = vantrel::testing::ScratchDir() + "/" + name;
  auto made = RunDebianPython(
      "import sys\nfrom PIL import Image\n"
      "w, h = int(sys.argv[2]), int(sys.argv[3])\n"
      "im = Image.new('RGB', (w, h))\n"
      "im.putdata([((x * 7) % 256, (y * 5) % 256, 128) for y in range(h) for x in range(w)])\n"
      "im.save(sys.argv[1], 'JPEG')\n",
      {path, std::to_string(width), std::to_string(height)});
  EXPECT_EQ(made.exitCode, 0) << made.output;
  return std::make_shared<CByteVectorStream>(ReadFile(path));
}

// Runs the reference reader script under runpy with sys.argv shifted by one, so the script sees
// its own path as argv[0], then the command and the document. A non-zero exit fails the test; the
// output goes back for searches.
std::string Check(const std::string& command, const std::string& path) {
  auto result = RunDebianPython(
      "import runpy, sys\nscript = sys.argv[1]\nsys.argv = [script] + sys.argv[2:]\n"
      "runpy.run_path(script, run_name='__main__')\n",
      {vantrel::testing::SourcePath("tests/support/office97_check.py"), command, path});
  EXPECT_EQ(result.exitCode, 0) << command << ": " << result.output;
  return result.output;
}

// Each run states its font and weight: a new run of the main text starts
// with the properties of the run before it.
void SetFont(CWordFile& file, const std::wstring& face, bool eastAsian, bool bold) {
  auto run = file.mainStory->GetCurrentCharacterRun();
  // Pushed for normal weight as well: the Courier New run follows the bold Arial one, and without
  // an explicit 0 it would stay bold. Sprms apply in order, so one pushed last overrides what the
  // run began with.
  auto weight = std::make_shared<CSprmCFBold>();
  weight->value = bold ? 1 : 0;
  run->sprms.Edit().push_back(weight);
  const uint16_t index = file.FindOrAddFont(face);
  auto ascii = std::make_shared<CSprmCRgFtc0>();
  ascii->value = index;
  run->sprms.Edit().push_back(ascii);
  // East Asian characters take their font from a separate slot, so a CJK face has to be set there
  // as well as in the first slot.
  if (eastAsian) {
    auto east = std::make_shared<CSprmCRgFtc1>();
    east->value = index;
    run->sprms.Edit().push_back(east);
  }
}

// Sizes are in twips, so 11906 by 16838 is A4 upright. The first section is left as the template
// has it; the later ones are set right after their break.
void SetPageSize(CWordFile& file, uint16_t width, uint16_t height) {
  auto section = file.mainStory->GetCurrentSection();
  GetOrAddSectionSprm<CSprmSXaPage>(*section, false)->value = width;
  GetOrAddSectionSprm<CSprmSYaPage>(*section, false)->value = height;
}

void PlaceFspa(FspaRecord& fspa, int32_t left, int32_t top, int32_t right, int32_t bottom) {
  // The rectangle fills bytes 4 to 19 as four little-endian 32-bit values: a left of 1440 is
  // 0x05A0 and gives A0 05 00 00 from byte 4. The cast to unsigned keeps the shifts well defined
  // for negative positions.
  const int32_t values[4] = {left, top, right, bottom};
  for (int k = 0; k < 4; ++k)
    for (int b = 0; b < 4; ++b) fspa[4 + 4 * k + b] = static_cast<uint8_t>(static_cast<uint32_t>(values[k]) >> (8 * b));
  // 0x6A splits into 1 at bits 1-2 (bx), 1 at bits 3-4 (by) and 3 from bit 5 up (wrapping). The
  // wrapping field's top bit is the lowest bit of byte 21, which is why that byte is cleared too.
  fspa[20] = 0x6A;  // bx and by page, no wrapping
  fspa[21] = 0x00;
}

// What the test still needs once the file object is gone. The text covers the main text and the
// text box together, and the run count is summed over the character groups.
struct Written {
  std::string path;
  WideText text;
  uint64_t characterRuns = 0;
};

// Checks in here are EXPECT, since gtest's ASSERT macros can't be used in a function that returns
// a value. Where a null result would be dereferenced, an if guards the block instead.
Written WriteDocument() {
  auto file = CreateWordFile(nullptr);
  CWordFile& doc = *file;
  // Page 1: styled runs in three fonts, a field, a text box, pictures, a shape.
  doc.StartCharacterRun(0, false);
  SetFont(doc, L"Times New Roman", false, false);
  doc.AppendText(U"Title: ", false, false, 0);
  doc.StartCharacterRun(0, false);
  SetFont(doc, L"Arial", false, true);
  doc.AppendText(U"Bold Arial heading", false, false, 0);
  doc.StartCharacterRun(0, false);
  SetFont(doc, L"Courier New", false, false);
  doc.AppendText(U" followed by Roman words", false, false, 0);
  doc.StartCharacterRun(0, false);
  SetFont(doc, L"宋体", true, false);
  doc.AppendText(U" 中文文字", false, false, 0);
  doc.AppendParagraphEnd(false, false);
  doc.StartCharacterRun(0, false);
  doc.AppendText(U"Equation ", false, false, 0);
  // Begin mark, instruction text and end mark have to be appended in this order. The one field
  // accounts for the \"fields 2\" expected from the story check.
  doc.AppendFieldBegin(false, false);
  doc.AppendText(U" EQ \\f(1,2)", false, false, 19);
  doc.AppendFieldEnd(false, false);
  doc.StartCharacterRun(0, false);
  // In UTF-16 both characters take two units (U+1F600 is D83D DE00), so a length by character and
  // a length by unit differ from here on.
  doc.AppendText(U" smile \U0001F600 and \U00020000 beyond", false, false, 0);
  // A paragraph whose properties take 600 bytes.
  for (int k = 0; k < 100; ++k) doc.mainStory->GetCurrentParagraphRun()->sprms.Edit().push_back(std::make_shared<CSprmPDyaLine>());
  // Ends the paragraph that just got 100 sprms of 6 bytes, 2 of code and 4 of operand. Their 600
  // bytes exceed a 512-byte formatting page, so they can't be stored inside one.
  doc.AppendParagraphEnd(false, false);

  auto box = doc.AddTextBox();
  EXPECT_NE(box, nullptr);
  if (box) {
    // The three floating objects sit in separate bands down the page: 7000 to 8500 here, 9000 to
    // 10500 for the picture and 11000 to 13000 for the shape, so none covers another.
    PlaceFspa(*box->anchor, 1440, 7000, 7000, 8500);
    // Text for the box is started with 1 and appended with true, where the calls for the main text
    // pass 0 and false.
    doc.StartCharacterRun(1, false);
    doc.AppendText(U"Framed text inside", true, false, 0);
  }
  CDocPictureInfo floating;
  // 3000 by 1500 for 200 by 100 pixels is 15 units per pixel; the inline picture's 4800 by 3600
  // for 640 by 480 has the same scale. Neither image is stretched.
  floating.left = 6500;
  floating.top = 9000;
  floating.right = 9500;
  floating.bottom = 10500;
  floating.naturalWidth = 200;
  floating.naturalHeight = 100;
  floating.name = L"floating";
  EXPECT_NE(doc.AddFloatingPicture(floating, Jpeg(200, 100, "floating.jpg"), false), nullptr);
  auto shapeEntry = doc.AddFloatingShape(false);
  EXPECT_NE(shapeEntry, nullptr);
  if (shapeEntry) {
    PlaceFspa(*shapeEntry->anchor, 1440, 11000, 4440, 13000);
    officeart::COfficeArtShape shape(shapeEntry->shape);
    // 3000 and 2000 are the largest x and y of the path below and also the anchor's width and
    // height (4440 - 1440, 13000 - 11000), so the path is drawn at its own scale.
    officeart::EnsureFoptProperty(shapeEntry->shape->shapePrimaryOptions.properties, 0x0142)->value = 3000;
    officeart::EnsureFoptProperty(shapeEntry->shape->shapePrimaryOptions.properties, 0x0143)->value = 2000;
    shape.ClearPath();
    shape.MoveTo(0, 0);
    shape.LineTo(3000, 0);
    // Two control points, then the end point (0, 2000). Closing the path draws the left edge back
    // up to the origin.
    shape.CurveTo(3000, 1000, 2000, 2000, 0, 2000);
    shape.ClosePath();
    shape.Commit();
    shape.SetFillColor(200, 30, 30);
    shape.SetLineColor(0, 0, 0);
  }
  doc.StartCharacterRun(0, false);
  doc.AppendText(U"End of the first page", false, false, 0);
  doc.AppendParagraphEnd(false, false);

  // Page 2, landscape: 2,000 runs.
  doc.AppendBreak(true);
  // Has to follow the break: before it, the current section is still page 1's, which would turn
  // landscape instead.
  SetPageSize(doc, 16838, 11906);
  doc.StartCharacterRun(0, false);
  doc.AppendText(U"Runs begin ", false, false, 0);
  for (int k = 0; k < 2000; ++k) {
    doc.StartCharacterRun(0, false);
    // Neighbouring runs differ in weight, so joining runs of equal formatting can't reduce their
    // number. The reload compares that number.
    auto bold = std::make_shared<CSprmCFBold>();
    bold->value = static_cast<uint8_t>(k % 2);
    doc.mainStory->GetCurrentCharacterRun()->sprms.Edit().push_back(bold);
    doc.AppendText(std::u32string(1, static_cast<char32_t>('a' + k % 26)), false, false, 0);
  }
  doc.StartCharacterRun(0, false);
  doc.AppendText(U" runs end", false, false, 0);
  doc.AppendParagraphEnd(false, false);

  // Page 3, A4 again: an inline picture.
  doc.AppendBreak(true);
  SetPageSize(doc, 11906, 16838);
  doc.StartCharacterRun(0, false);
  doc.AppendText(U"Inline picture follows ", false, false, 0);
  CDocPictureInfo inlined;
  inlined.right = 4800;
  inlined.bottom = 3600;
  inlined.naturalWidth = 640;
  inlined.naturalHeight = 480;
  inlined.name = L"inline";
  EXPECT_TRUE(doc.AddInlinePicture(inlined, Jpeg(640, 480, "inline.jpg"), false));
  // The caller leaves spid alone and finds 1026 in it after the call, although three floating
  // objects were added earlier.
  EXPECT_EQ(inlined.spid, 1026u);
  doc.StartCharacterRun(0, false);
  doc.AppendText(U" last words", false, false, 0);

  // ccpText counts exactly the main text.
  EXPECT_EQ(doc.GetCcpText(), WordDocumentProperties::GetTextLength(doc.mainStory->pieces));
  EXPECT_EQ(doc.GetCcpTxbx(), WordDocumentProperties::GetTextLength(doc.textBoxStory->pieces));

  Written written;
  written.path = vantrel::testing::ScratchDir() + "/content.doc";
  // The mode that word_file_save_test.cpp names kCreateMode; the 12 used for the reload is its
  // kReadMode.
  auto storage = office97::CreateCompoundStorage(0, written.path, 0x34);
  EXPECT_TRUE(doc.Save(storage));
  for (const auto& piece : doc.mainStory->pieces) written.text += piece.text;
  for (const auto& group : doc.mainStory->characterGroups) {
    // A group is written as one 512-byte page, so no group may have grown beyond that while the
    // 2,000 runs were added.
    EXPECT_LT(GetChpxFkpSize(*group), 512u);
    written.characterRuns += group->runs.size();
  }
  // The saved story is the main text followed by the text box, so its length is the sum of both
  // counts.
  EXPECT_EQ(doc.GetCcpText() + doc.GetCcpTxbx(), written.text.size());
  return written;
}

TEST(WordFileContent, SavedDocumentReadsBackInEveryTool) {
  const Written written = WriteDocument();
  const std::string& doc = written.path;
  Check("list", doc);
  Check("grpprls", doc);
  Check("pairs", doc);
  const std::string walk = Check("story", doc);
  // The text box, the floating picture and the shape are anchored; the inline picture is not. The
  // newline in the search text keeps 3 from matching 30. Of the two JPEGs, one is counted under
  // blips.
  EXPECT_NE(walk.find("anchors 3\n"), std::string::npos) << walk;
  EXPECT_NE(walk.find("fields 2\n"), std::string::npos) << walk;
  EXPECT_NE(walk.find("blips 1\n"), std::string::npos) << walk;

  const std::string pdf = vantrel::testing::ConvertWithLibreOffice(doc);
  ASSERT_FALSE(pdf.empty());
  EXPECT_EQ(vantrel::testing::PdfPageCount(pdf), 3);
  const auto sizes = RunToolUncached({"pdfinfo", "-f", "1", "-l", "3", pdf}).output;
  // Points are twips divided by 20: 11906 gives 595.3. The numbers are matched as prefixes, so
  // 841.8 also accepts 841.89.
  EXPECT_NE(sizes.find("Page    1 size:  595.3"), std::string::npos) << sizes;
  EXPECT_NE(sizes.find("Page    2 size:  841.8"), std::string::npos) << sizes;
  EXPECT_NE(sizes.find("Page    3 size:  595.3"), std::string::npos) << sizes;
  const std::string text = vantrel::testing::PdfText(pdf);
  for (const char* words : {"Bold Arial heading", "Roman words", "中文文字", "Framed", "begin", "runs end",
                            "last words", "End of the first page"}) {
    EXPECT_NE(text.find(words), std::string::npos) << words << "\n" << text.substr(0, 2000);
  }
  // The list gives width and height in pixels, so a picture that was resampled on the way would
  // not be found.
  const auto images = RunToolUncached({"pdfimages", "-list", pdf}).output;
  EXPECT_NE(images.find(" 200   100 "), std::string::npos) << images;
  EXPECT_NE(images.find(" 640   480 "), std::string::npos) << images;

  // python3-docx on LibreOffice's docx: run formatting and section sizes.
  const std::string dir = vantrel::testing::ScratchDir();
  // The paths go in as $1 and $2 (the extra \"sh\" fills $0), so they need no quoting in the
  // script. The private profile keeps this soffice apart from another running instance. A failed
  // conversion shows in the python3-docx checks below.
  RunToolUncached({"sh", "-c",
                   "cd \"$1\" && soffice -env:UserInstallation=file://\"$1\"/profile --headless "
                   "--convert-to docx --outdir \"$1\" \"$2\" 2>&1",
                   "sh", dir, doc});
  // python-docx reports bold as True, False or None for unset, so \"roman False\" is met only if
  // the run turns bold off explicitly.
  auto docx = RunDebianPython(
      "import sys, docx\nd = docx.Document(sys.argv[1])\n"
      "print('sections', ' '.join('%dx%d' % (s.page_width.twips, s.page_height.twips) for s in d.sections))\n"
      "for p in d.paragraphs:\n"
      "  for r in p.runs:\n"
      "    if 'Arial heading' in r.text: print('heading', r.bold, r.font.name)\n"
      "    if 'Roman' in r.text: print('roman', r.bold, r.font.name)\n",
      {dir + "/content.docx"});
  EXPECT_NE(docx.output.find("sections 11906x16838 16838x11906 11906x16838"), std::string::npos) << docx.output;
  EXPECT_NE(docx.output.find("heading True Arial"), std::string::npos) << docx.output;
  EXPECT_NE(docx.output.find("roman False Courier New"), std::string::npos) << docx.output;

  for (const std::string tool : {"antiword", "catdoc", "wvText"}) {
    std::string out;
    // wvText writes to a file named on its command line, while the other two print to standard
    // output.
    if (tool == "wvText") {
      RunToolUncached({tool, doc, doc + ".txt"});
      out = ReadText(doc + ".txt");
    } else {
      out = RunToolUncached({tool, doc}).output;
    }
    for (const char* words : {"Bold Arial heading", "Roman words", "runs end", "last words"}) {
      EXPECT_NE(out.find(words), std::string::npos) << tool << ": " << words;
    }
  }

  // The reload must give the same text and the same number of runs, so runs may be neither merged
  // nor split by the save.
  auto reloaded = CreateWordFile(office97::CreateCompoundStorage(0, doc, 12));
  WideText text2;
  for (const auto& piece : reloaded->mainStory->pieces) text2 += piece.text;
  EXPECT_EQ(text2, written.text);
  uint64_t runs = 0;
  for (const auto& group : reloaded->mainStory->characterGroups) runs += group->runs.size();
  EXPECT_EQ(runs, written.characterRuns);
}

}  // namespace
