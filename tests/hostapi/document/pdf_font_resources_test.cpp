// Fonts added to a document's resources: standard fonts by value and
// encoding, font files, installed fonts by fontconfig handle (simple and
// CID), substitutes, the list's collection, removal and refresh; placed on
// a page of a saved file that pdffonts lists.

#include "hostapi/base/pdf_font_resources.h"

#include <fontconfig/fontconfig.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "api/last_error.h"
#include "api/public/pdf_error_code.h"
#include "api/public/pdf_ref.h"
#include "hostapi/document/pdf_document.h"
#include "hostapi/base/pdf_font_file.h"
#include "api/std_wide_string.h"
#include "pdf/model/engine_document.h"
#include "platform/pdf/document/pdfium_document.h"
#include "platform/pdf/font/pdfium_font.h"
#include "platform/pdf/object/pdfium_array.h"
#include "platform/pdf/object/pdfium_dictionary.h"
#include "platform/pdf/object/pdfium_stream.h"
#include "tests/hostapi/document/public_document_io.h"
#include "tests/hostapi/document/shared_storage_stream.h"
#include "tests/pdf/model/memory_host_stream.h"
#include "tests/pdf/model/pdf_builder.h"
#include "tests/support/oracle.h"
#include "tests/support/test_paths.h"

namespace {

using model_test::MemoryHostStream;
using pdf_api_test::SharedStorageStream;

using Doc = pdf_api_test::EngineBackedDocument;

// One page using Helvetica as F1.
Doc OnePage() {
  // The bodies become objects 1 to 4, so the page is object 3, a number the saving test uses to
  // fetch it. Helvetica, object 4, is the one font the list finds at the start.
  return pdf_api_test::LoadEngineBacked(model_test::BuildPdf({
      "<< /Type /Catalog /Pages 2 0 R >>",
      "<< /Type /Pages /Kids [3 0 R] /Count 1 >>",
      "<< /Type /Page /Parent 2 0 R /MediaBox [0 0 300 300] /Resources << /Font << /F1 4 0 R >> >> >>",
      "<< /Type /Font /Subtype /Type1 /BaseFont /Helvetica >>",
  }).bytes);
}

const std::string kLiberationSans = "/usr/share/fonts/truetype/liberation2/LiberationSans-Regular.ttf";

// A fontconfig pattern naming a font file, as a host hands it over.
struct Pattern {
  explicit Pattern(const std::string& file) : pattern(FcPatternCreate()) {
    // Fontconfig keeps its own copy of the string, so the file name need not outlive the
    // constructor. Index 0 selects the first face in the file.
    FcPatternAddString(pattern, FC_FILE, reinterpret_cast<const FcChar8*>(file.c_str()));
    FcPatternAddInteger(pattern, FC_INDEX, 0);
  }
  // Gives up the reference taken at creation, so a Pattern has to stay in scope while its raw
  // pointer is in use.
  ~Pattern() { FcPatternDestroy(pattern); }
  FcPattern* pattern;
};

TEST(DocumentFontResources, ListIsCollectedOnceRemovedAndRefreshed) {
  Doc doc = OnePage();
  CPdfFontResources fonts(doc.engine);
  // Nothing has been collected yet, so even index 0 of a document with a font gives null until
  // GetCount has run.
  EXPECT_EQ(fonts.GetFont(0), nullptr);
  EXPECT_EQ(fonts.GetCount(), 1u);
  ASSERT_TRUE(fonts.GetFont(0));
  EXPECT_EQ(fonts.GetFont(0)->GetBaseFontName().AsView(), "Helvetica");
  EXPECT_TRUE(fonts.RemoveFont(0));
  // The list is now empty, so the same index that worked a moment ago is refused.
  EXPECT_FALSE(fonts.RemoveFont(0));
  // An emptied list must stay empty. If zero entries were taken for "not collected yet", this
  // count would find Helvetica again and return 1.
  EXPECT_EQ(fonts.GetCount(), 0u);
  EXPECT_TRUE(fonts.Refresh());
  EXPECT_EQ(fonts.GetCount(), 1u);
}

TEST(DocumentFontResources, StandardFontsByValueAndEncoding) {
  Doc doc = OnePage();
  CPdfFontResources fonts(doc.engine);
  // Called for its effect: it collects the page's Helvetica before anything is added. The final
  // count of 4 is that font plus the three cases.
  fonts.GetCount();
  struct Case {
    uint32_t font, encoding;
    const char* name;
    const char* encodingName;  // null: none written
  } cases[] = {{10, 1, "Times-Italic", "WinAnsiEncoding"},
               {3, 2, "Courier-BoldOblique", "MacRomanEncoding"},
               {13, 0, "ZapfDingbats", nullptr}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    CPdfiumFont* font = fonts.AddStandardFont(c.font, c.encoding);
    ASSERT_TRUE(font);
    CPdfiumDictionary* dict = font->GetFontDict();
    EXPECT_EQ(dict->GetNameFor("BaseFont").AsView(), c.name);
    if (c.encodingName) {
      EXPECT_EQ(dict->GetNameFor("Encoding").AsView(), c.encodingName);
    }
    // The dictionary must be an indirect object, so that a page's resources can refer to it by
    // number.
    EXPECT_NE(dict->GetObjNum(), 0u);
  }
  EXPECT_EQ(fonts.GetCount(), 4u);
  // Each call has one argument just past its range, and neither may leave an entry in the list.
  EXPECT_EQ(fonts.AddStandardFont(14, 0), nullptr);
  EXPECT_EQ(fonts.AddStandardFont(0, 3), nullptr);
  EXPECT_EQ(fonts.GetCount(), 4u);
}

TEST(DocumentFontResources, FontFilesHostFontsAndSubstitutes) {
  Doc doc = OnePage();
  CPdfFontResources fonts(doc.engine);
  fonts.GetCount();
  // Not a font file.
  PdfRef<IPdfWideString> text(NewWideStringFromCString(L"x"));
  // A wide string is a valid host object of the wrong kind, so it must be refused by type rather
  // than read as a font.
  EXPECT_EQ(fonts.AddFontFile(text.Get(), 0, false), nullptr);
  EXPECT_EQ(GetPdfLastError(), PdfErrorCode::kInvalidArgument);
  EXPECT_EQ(fonts.AddFontFile(nullptr, 0, false), nullptr);

  const std::vector<uint8_t> program = vantrel::testing::ReadFileBytes(kLiberationSans);
  // The skip comes after the checks on bad arguments, so those still run on a machine without this
  // font.
  if (program.empty()) GTEST_SKIP() << "Liberation Sans not installed";
  PdfRef<IPdfFontFile> file(NewFontFileFromMemory(program.data(), static_cast<uint32_t>(program.size())));
  ASSERT_TRUE(file);
  CPdfiumFont* fromFile = fonts.AddFontFile(file.Get(), 0, false);
  ASSERT_TRUE(fromFile);
  EXPECT_EQ(fromFile->GetFontDict()->GetNameFor("Subtype").AsView(), "TrueType");

  Pattern pattern(kLiberationSans);
  CPdfiumFont* installed = fonts.AddHostFont(pattern.pattern, 0);
  ASSERT_TRUE(installed);
  CPdfiumFont* cid = fonts.AddHostCIDFont(pattern.pattern, true);
  // The CID font may be null here, and its checks then do not apply. When there is one, the true
  // argument must select vertical writing, seen as Identity-V on a Type0 font.
  if (cid) {
    EXPECT_EQ(cid->GetFontDict()->GetNameFor("Subtype").AsView(), "Type0");
    EXPECT_EQ(cid->GetFontDict()->GetNameFor("Encoding").AsView(), "Identity-V");
  }
  EXPECT_EQ(fonts.AddHostFont(nullptr, 0), nullptr);
  // Counted after the additions above, so the comparison below holds whether or not the CID font
  // was made.
  const uint32_t count = fonts.GetCount();

  // A substitute is a font of the document's substitution, never listed.
  fonts.CreateSubstituteFont(L"No Such Font Family", false, true, false, 'A');
  // An empty family name gives no substitute at all. The call before it ignores its result, since
  // what matters there is that the list does not grow.
  EXPECT_EQ(fonts.CreateSubstituteFont(L"", false, false, false, 'A'), nullptr);
  EXPECT_EQ(fonts.GetCount(), count);

  // Placed on the page and saved, pdffonts lists them.
  CPdfiumFont* italic = fonts.AddStandardFont(kPdfTimesItalic, 1);
  CPdfiumDocument* pdf = doc.engine->GetPdfDocument();
  CPdfiumDictionary* page = pdf->GetOrParseIndirectObject(3)->AsDictionary();
  CPdfiumDictionary* resources = page->GetDictFor("Resources")->GetDictFor("Font");
  // F2 and F3 join the F1 already in the page's font resources. The names must match those the
  // content stream selects with Tf.
  resources->SetFor("F2", italic->GetFontDict(), pdf);
  resources->SetFor("F3", fromFile->GetFontDict(), pdf);
  // Two text blocks at 12 points, placed at (20, 200) and (20, 100), both inside the 300 by 300
  // page.
  const std::string content = "BT /F2 12 Tf 20 200 Td (Italic) Tj ET BT /F3 12 Tf 20 100 Td (Sans) Tj ET";
  // Made as an indirect object because a stream cannot be stored directly in the page dictionary.
  CPdfiumStream* contents = pdf->NewIndirect<CPdfiumStream>();
  contents->SetData(reinterpret_cast<const uint8_t*>(content.data()), content.size(), false);
  page->SetFor("Contents", contents, pdf);
  // The document is saved to memory first and then written to a scratch file, because pdffonts
  // needs a path.
  PdfRef<SharedStorageStream> saved(new SharedStorageStream(std::string()));
  ASSERT_TRUE(doc.document->SaveWithWriter(saved.Get(), nullptr, nullptr, nullptr));
  const std::string path = vantrel::testing::ScratchDir() + "/fonts.pdf";
  vantrel::testing::WriteFileBytes(path, saved->Bytes().data(), saved->Bytes().size());
  const std::string list = vantrel::testing::RunToolUncached({"pdffonts", path}).output;
  EXPECT_NE(list.find("Times-Italic"), std::string::npos) << list;
  // Searches for part of the name, so a subset prefix in front of it would not matter.
  EXPECT_NE(list.find("LiberationSans"), std::string::npos) << list;
  const size_t italicLine = list.find("Times-Italic");
  // Cuts out the text from the font's name to the end of its line, so the encoding and the "no"
  // found below belong to Times-Italic and not to another font. The blanks around "no" make it
  // match a whole column.
  const std::string line = list.substr(italicLine, list.find('\n', italicLine) - italicLine);
  EXPECT_NE(line.find("WinAnsi"), std::string::npos) << line;
  EXPECT_NE(line.find(" no "), std::string::npos) << line;
}

}  // namespace
