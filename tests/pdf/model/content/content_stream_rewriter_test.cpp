// The rewriter's output on small pages and forms: grouping, text
// placement, paths, images, colours, resources, and what it stores.

#include <gtest/gtest.h>

#include <string>

#include "pdf/model/content/content_stream_rewriter.h"
#include "platform/pdf/document/pdfium_document.h"
#include "platform/pdf/object/pdfium_array.h"
#include "platform/pdf/object/pdfium_dictionary.h"
#include "platform/pdf/object/pdfium_stream.h"
#include "platform/pdf/page/pdfium_form.h"
#include "platform/pdf/page/pdfium_form_object.h"
#include "platform/pdf/page/pdfium_page_object.h"
#include "tests/pdf/model/content/content_test_support.h"

namespace {

using model_test::OnePagePdf;

// A font given directly in the resources: registered as a copy, RQF0.
const char* kFont = "<< /Font << /F1 << /Type /Font /Subtype /Type1 /BaseFont /Helvetica >> >> >>";

// Shares its name with the helper in contenttest, so the call inside is qualified; unqualified it
// would call itself with a whole file as page content. The default resources are an empty
// dictionary, not a missing one.
std::string Rewritten(const std::string& content, const std::string& resources = "<< >>") {
  return contenttest::Rewritten(OnePagePdf(content, resources));
}

// A null stream and a failed decode both give "(none)", so neither can pass for a stream that
// decodes to nothing.
std::string StreamText(const CPdfiumStream* stream) {
  std::vector<uint8_t> data;
  if (!stream || !stream->GetDecodedData(1 << 24, &data)) return "(none)";
  return std::string(data.begin(), data.end());
}

TEST(ContentStreamRewriter, WritesEachCaseAsExpected) {
  // Expected text is compared byte for byte. Td moves from the start of the previous text: after
  // 72 720, "0 -14 Td" puts (b) at 72 706. A new CTM closes the text block, but the font is not
  // repeated, because Tf belongs to the graphics state and outlives ET. Path numbers keep four
  // decimals (0.333333 becomes 0.3333), while kerning keeps six significant digits (-123.456789
  // becomes -123.457).
  const struct {
    const char* name;
    std::string content;
    std::string resources;
    std::string expected;
  } cases[] = {
      {"a single object has no q or Q", "1 0 0 rg 10 10 20 20 re f", "<< >>", "1 0 0 rg\n10 10 20 20 re\nf\n"},
      {"two texts, the second placed by Td", "BT /F1 12 Tf 72 720 Td (a) Tj 0 -14 Td (b) Tj ET", kFont,
       "q\nBT\n/RQF0 12 Tf\n72 720 Td\n(a)Tj\n0 -14 Td\n(b)Tj\nET\nQ\n"},
      {"text under another CTM restarts its block", "BT /F1 10 Tf (a) Tj ET 2 0 0 2 0 0 cm BT /F1 10 Tf (b) Tj ET",
       kFont, "q\nBT\n/RQF0 10 Tf\n0 0 Td\n(a)Tj\nET\n2 0 0 2 0 0 cm\nBT\n0 0 Td\n(b)Tj\nET\nQ\n"},
      {"flatness and line width", "0.333333 i 2.5 w 0 0 m 1 1 l S 0 0 m 2 2 l S", "<< >>",
       "0.3333 i\n2.5 w\n0 0 m\n1 1 l\nS\n0 0 m\n2 2 l\nS\n"},
      {"marked content", "/P <</MCID 3>> BDC 0 0 1 1 re f EMC 5 5 1 1 re f", "<< >>",
       "/P <</MCID 3>> BDC\n0 0 1 1 re\nf\nEMC\n5 5 1 1 re\nf\n"},
      {"an image with no area draws nothing", "q 0 0 0 100 0 0 cm /Im1 Do Q 0 0 1 1 re f",
       "<< /XObject << /Im1 5 0 R >> >>", "0 0 1 1 re\nf\n"},
      {"objects sharing a clip share one saved state",
       "0 0 50 50 re W n 1 1 5 5 re f 2 2 5 5 re f", "<< >>", "q\n0 0 50 50 re\nW\nn\n1 1 5 5 re\nf\n2 2 5 5 re\nf\nQ\n"},
      {"kerning in short numbers", "BT /F1 10 Tf [(a) -123.456789 (b)] TJ ET", kFont,
       "BT\n/RQF0 10 Tf\n0 0 Td\n[(a)-123.457(b)]TJ\nET\n"},
  };
  for (const auto& c : cases) EXPECT_EQ(Rewritten(c.content, c.resources), c.expected) << c.name;
}

TEST(ContentStreamRewriter, LongPathFarFromTheOriginIsWrittenRelativeToItsFirstPoint) {
  std::string content = "5000.25 300 m";
  // Nineteen points follow the first, each at most 12 right of and 8 above it. Offsets are
  // multiples of 4 and 5000.25 is exact in binary, so subtracting the first point leaves whole
  // numbers.
  for (int i = 1; i < 20; ++i) {
    content += " " + std::to_string(5000.25 + (i % 4) * 4) + " " + std::to_string(300 + (i % 3) * 4) + " l";
  }
  content += " S";
  const std::string out = Rewritten(content);
  EXPECT_EQ(out.rfind("1 0 0 1 5000.25 300 cm\n0 0 m\n", 0), 0u) << out;
  // Point 11 gives this line: 11 % 4 is 3 and 11 % 3 is 2, so it lies at 5012.25 308, which is 12
  // 8 from the first point.
  EXPECT_NE(out.find("\n12 8 l\n"), std::string::npos) << out;
}

TEST(ContentStreamRewriter, FormStartsWithTheInverseOfItsMatrix) {
  const std::string bytes = OnePagePdf(
      "/X1 Do", "<< /XObject << /X1 5 0 R >> >>",
      {"<< /Type /XObject /Subtype /Form /BBox [0 0 10 10] /Matrix [2 0 0 2 0 0] /Length 12 >>\nstream\n"
       "0 0 5 5 re f\nendstream"});
  auto parsed = contenttest::Parse(bytes);
  // A raw pointer reached through the parsed page, so parsed has to outlive the rewriter that uses
  // it.
  CPdfiumForm* form = parsed->Objects()[0]->AsForm()->GetForm();
  CContentStreamRewriter rewriter(form, true);
  ASSERT_TRUE(rewriter.Rewrite());
  // The form's objects are held with its Matrix applied, hence the "2 0 0 2" before the path. The
  // reader applies Matrix again when it draws the form, so the leading inverse cancels one of the
  // two: 5 becomes 10, then 5 again, and only the Matrix entry scales it.
  EXPECT_EQ(rewriter.GetContent(), "0.5 0 0 0.5 0 0 cm\n2 0 0 2 0 0 cm\n0 0 5 5 re\nf\n");
}

TEST(ContentStreamRewriter, FormDrawnTwiceIsRewrittenOnce) {
  std::string body;
  // Forty nearly equal lines compress well. The size matters, since content that would grow is
  // kept as it was and the check on the stored stream below would then see the old text.
  for (int i = 0; i < 40; ++i) body += std::to_string(i) + " 0 1 1 re f\n";
  const std::string bytes = OnePagePdf(
      "/X1 Do 1 0 0 1 100 0 cm /X1 Do", "<< /XObject << /X1 5 0 R >> >>",
      {"<< /Type /XObject /Subtype /Form /BBox [0 0 50 50] /Length " + std::to_string(body.size()) +
       " >>\nstream\n" + body + "endstream"});
  auto parsed = contenttest::Parse(bytes);
  CContentStreamRewriter rewriter(parsed->page.get(), false);
  auto forms = std::make_shared<RewriteFormSet>();
  // The set is handed over before Rewrite, which fills it while it recurses. Being shared, it can
  // also serve the rewriters of several pages, so that a form they have in common is done once.
  rewriter.SetFormSet(forms);
  rewriter.SetRecurseForms(true);
  ASSERT_TRUE(rewriter.Rewrite());
  EXPECT_EQ(forms->size(), 1u);
  // The key is the object number of the form's stream, here 5 from "/X1 5 0 R". The second Do
  // refers to the same number and adds no entry.
  EXPECT_EQ(forms->count(5), 1u);
  // The form's stream now holds the rewritten content (smaller).
  const std::string form = StreamText(parsed->Objects()[0]->AsForm()->GetForm()->GetStream());
  EXPECT_EQ(form.rfind("0 0 1 1 re\nf\n1 0 1 1 re\nf\n", 0), 0u) << form;
}

TEST(ContentStreamRewriter, KeepsContentThatWouldGrow) {
  const std::string content = "0 0 1 1 re f";
  auto parsed = contenttest::Parse(OnePagePdf(content));
  CContentStreamRewriter rewriter(parsed->page.get(), false);
  // Success only means that the content could be written out. Stored tells whether it replaced the
  // old one: here the rewritten text would be 13 bytes, "0 0 1 1 re", "f" and two line ends,
  // against 12 in the file.
  ASSERT_TRUE(rewriter.Rewrite());
  EXPECT_FALSE(rewriter.Stored());
  EXPECT_EQ(StreamText(parsed->page->GetPageDict()->GetStreamFor("Contents")), content);
}

TEST(ContentStreamRewriter, ContentsArrayBecomesOneNewStream) {
  std::string half;
  // The identity matrices and the q and Q around every rectangle give the rewriter something to
  // drop, so the result is smaller and does get stored.
  for (int i = 0; i < 50; ++i) half += "q 1 0 0 1 0 0 cm " + std::to_string(i) + " 0 1 1 re f Q\n";
  model_test::PdfParts parts;
  parts.bodies = {"<< /Type /Catalog /Pages 2 0 R >>", "<< /Type /Pages /Kids [3 0 R] /Count 1 >>",
                  "<< /Type /Page /Parent 2 0 R /MediaBox [0 0 100 100] /Contents [4 0 R 5 0 R] >>",
                  "<< /Length " + std::to_string(half.size()) + " >>\nstream\n" + half + "endstream",
                  "<< /Length " + std::to_string(half.size()) + " >>\nstream\n" + half + "endstream"};
  auto parsed = contenttest::Parse(model_test::BuildPdf(parts).bytes);
  CContentStreamRewriter rewriter(parsed->page.get(), false);
  ASSERT_TRUE(rewriter.Rewrite());
  ASSERT_TRUE(rewriter.Stored());
  CPdfiumObject* contents = parsed->page->GetPageDict()->GetDirectObjectFor("Contents");
  ASSERT_TRUE(contents && contents->IsStream());
  // The five bodies are objects 1 to 5, so a higher number proves that neither old content stream
  // was reused for the result.
  EXPECT_GT(contents->GetObjNum(), 5u);
  EXPECT_EQ(StreamText(contents->AsStream()), rewriter.GetContent());
}

TEST(ContentStreamRewriter, NamesResourcesByNumberOrAsRQ) {
  // F1 is indirect under its key; the image is indirect under another
  // name; a new graphics state gets GS0, or GS1 when GS0 is taken.
  const std::string resources =
      "<< /Font << /F1 5 0 R >> /ExtGState << /GS0 << /LW 3 >> /G9 << /ca 0.5 /LW 1 >> >> >>";
  auto parsed = contenttest::Parse(OnePagePdf("/G9 gs BT /F1 10 Tf (a) Tj ET 1 w 0 0 m 1 1 l S", resources,
                                              {"<< /Type /Font /Subtype /Type1 /BaseFont /Helvetica >>"}));
  CContentStreamRewriter rewriter(parsed->page.get(), false);
  ASSERT_TRUE(rewriter.Rewrite());
  const std::string& out = rewriter.GetContent();
  EXPECT_NE(out.find("/F1 10 Tf\n"), std::string::npos) << out;
  EXPECT_NE(out.find("/GS1 gs\n"), std::string::npos) << out;
  // Looks the name up in the page's resources, because an operator naming an entry that was never
  // registered would draw with the wrong state. GS0 is taken by a dictionary that sets only a line
  // width, so the new one has to be GS1.
  const CPdfiumDictionary* gs1 = parsed->page->GetResources()->GetDictFor("ExtGState")->GetDictFor("GS1");
  ASSERT_TRUE(gs1);
  // 0.5 is exact in binary, so comparing floats for equality holds here.
  EXPECT_EQ(gs1->GetNumberFor("ca"), 0.5f);
}

TEST(ContentStreamRewriter, DirectFontGetsAnRQName) {
  // A font given directly in the form's own resources is registered as a
  // copy under RQF0, once however often it is used.
  const std::string bytes = OnePagePdf(
      "/X1 Do", "<< /XObject << /X1 5 0 R >> >>",
      {"<< /Type /XObject /Subtype /Form /BBox [0 0 100 100] /Resources << /Font << /F1 << /Type /Font /Subtype"
       " /Type1 /BaseFont /Helvetica >> >> >> /Length 41 >>\nstream\nBT /F1 9 Tf (a) Tj /F1 8 Tf (b) Tj ET\nendstream"});
  auto parsed = contenttest::Parse(bytes);
  CContentStreamRewriter rewriter(parsed->Objects()[0]->AsForm()->GetForm(), true);
  ASSERT_TRUE(rewriter.Rewrite());
  // Both sizes use one name, and the second Td is the advance of the first text: Helvetica's "a"
  // is 556 thousandths wide, and 0.556 times 9 is 5.004.
  EXPECT_EQ(rewriter.GetContent(), "q\nBT\n/RQF0 9 Tf\n0 0 Td\n(a)Tj\n/RQF0 8 Tf\n5.004 0 Td\n(b)Tj\nET\nQ\n");
}

TEST(ContentStreamRewriter, TextClipIsNotRewritten) {
  // Text mode 7 paints nothing and adds the glyphs to the clip, which then applies to the
  // rectangle after ET.
  const std::string content = "BT /F1 20 Tf 7 Tr 10 10 Td (Clip) Tj ET 0 0 100 100 re f";
  auto parsed = contenttest::Parse(OnePagePdf(content, kFont));
  CContentStreamRewriter rewriter(parsed->page.get(), false);
  EXPECT_FALSE(rewriter.Rewrite());
  // A failed rewrite must leave the page as it was, so callers can go on with the old content.
  EXPECT_EQ(StreamText(parsed->page->GetPageDict()->GetStreamFor("Contents")), content);
  EXPECT_FALSE(CContentStreamRewriter(nullptr, false).Rewrite());
}

}  // namespace
