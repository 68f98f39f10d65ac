/*
 * Checks how XFDF elements map to PDF annotations and back. Element writes a page's first
 * annotation and returns its XML text; Import goes the other way, wrapping element text in an XFDF
 * envelope, saving it to a scratch file and reading that into an empty page. The tests compare the
 * text or the resulting annotation dictionaries, and one passes written text back to the reader.
 * The last tests use extreme nesting, malformed values and damaged copies of a real export, where
 * the reader may refuse a file but has to return.
 */
#include <gtest/gtest.h>
#include <rapidxml/rapidxml.hpp>
#include <rapidxml/rapidxml_print.hpp>

#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "pdf/annot/engine/annot_accessors.h"
#include "pdf/annot/engine/annot_creation.h"
#include "pdf/annot/engine/annot_handle.h"
#include "pdf/annot/engine/markup_accessors.h"
#include "pdf/annot/engine/page_annot_list.h"
#include "pdf/annot/xfdf/xfdf_document.h"
#include "platform/pdf/object/pdfium_dictionary.h"
#include "platform/pdf/object/pdfium_stream.h"
#include "tests/pdf/annot/engine/annot_fixture.h"
#include "tests/support/mutation.h"
#include "tests/support/test_paths.h"

namespace {

using annot_test::AnnotPage;
using vantrel::testing::ScratchDir;

// The element written for the page's first annotation, printed on one line.
std::string Element(annot_test::Document* doc) {
  XfdfXmlDocument xml;
  XfdfXmlNode* annots = xml.allocate_node(rapidxml::node_element, "annots");
  xml.append_node(annots);
  CPageAnnotList* list = doc->List(0);
  auto handler = MakeXfdfWriteHandler(list->GetAnnotAt(0), list, 0);
  // A subtype with no XFDF form, such as Link, ends here as "none", so the tables can expect that
  // word instead of an element.
  if (!handler || !WriteXfdfAnnot(handler.get(), &xml, annots)) return "none";
  std::string text;
  // Only the child of "annots" is printed, and without indentation, so a test can compare the
  // whole element with one string literal, attribute order included.
  rapidxml::print(std::back_inserter(text), *annots->first_node(), rapidxml::print_no_indenting);
  return text;
}

// Reads `xfdf` (the content of "annots") into a fresh one-page document;
// the page's annotation list, or null when the reader failed.
struct Imported {
  // The document is owned here, and At hands out handles from its list, so an Imported has to
  // outlive every handle taken from it.
  std::unique_ptr<annot_test::Document> doc = AnnotPage("", {});
  bool ok = false;
  CAnnotHandle* At(int i) { return doc->List(0)->GetAnnotAt(i); }
  int Count() { return doc->List(0)->GetAnnotCount(); }
};

Imported Import(const std::string& annots) {
  Imported result;
  std::string path = ScratchDir() + "/in.xfdf";
  // The temporary stream is destroyed at the end of this statement, which flushes and closes the
  // file before the reader opens it. Binary mode keeps line breaks inside the elements as given.
  std::ofstream(path, std::ios::binary) << "<xfdf><annots>" + annots + "</annots></xfdf>";
  XfdfDocumentData data;
  // The path is widened byte by byte, which is right only for ASCII paths. The handlers collected
  // in `data` are dropped on return; tests look at what reached the page.
  result.ok = ReadXfdfDocument(&data, std::wstring(path.begin(), path.end()), result.doc->engine.get());
  return result;
}

// Each row pairs an annotation with its exact element. /F 260 is 256 + 4, giving
// "print,togglenoview". A /Rect with swapped corners comes out ordered. A colour array of two
// numbers gives an empty color, while the single grey 0.5 becomes #808080 (0.5 * 255 rounds to
// 128, hex 80). A border width of 1 is left out, but the 3 from /Border is written.
TEST(XfdfElements, CommonAttributesAreWritten) {
  struct Case {
    const char* annot;
    const char* element;
  } cases[] = {
      {"<< /Type /Annot /Subtype /Square /Rect [10 20 30 40] /F 260 >>",
       "<square page=\"0\" flags=\"print,togglenoview\" date=\"\" rect=\"10.000000,20.000000,30.000000,40.000000\" "
       "creationdate=\"\" subject=\"\" title=\"\" opacity=\"1.000000\" rotation=\"0\" "
       "fringe=\"0.000000,0.000000,0.000000,0.000000\"/>"},
      {"<< /Type /Annot /Subtype /Square /Rect [30 40 10 20] /F 0 /C [1 0] /BS << /W 1 >> /M (D:2024) /CA 0.5 >>",
       "<square page=\"0\" flags=\"\" date=\"D:2024\" rect=\"10.000000,20.000000,30.000000,40.000000\" color=\"\" "
       "creationdate=\"\" subject=\"\" title=\"\" opacity=\"0.500000\" rotation=\"0\" "
       "fringe=\"0.000000,0.000000,0.000000,0.000000\"/>"},
      {"<< /Type /Annot /Subtype /Line /Rect [0 0 1 1] /L [1 2 3 4] /LE [/ClosedArrow /Butt] /Border [0 0 3] >>",
       "<line page=\"0\" flags=\"\" date=\"\" rect=\"0.000000,0.000000,1.000000,1.000000\" width=\"3.000000\" "
       "creationdate=\"\" subject=\"\" title=\"\" opacity=\"1.000000\" rotation=\"0\" start=\"1.000000,2.000000\" "
       "end=\"3.000000,4.000000\" head=\"ClosedArrow\" tail=\"Butt\"/>"},
      {"<< /Type /Annot /Subtype /Link /Rect [0 0 1 1] >>", "none"},
      {"<< /Type /Annot /Subtype /Caret /Rect [0 0 1 1] /C [0.5] >>",
       "<caret page=\"0\" flags=\"\" date=\"\" rect=\"0.000000,0.000000,1.000000,1.000000\" color=\"#808080\" "
       "creationdate=\"\" subject=\"\" title=\"\" opacity=\"1.000000\" rotation=\"0\" "
       "fringe=\"0.000000,0.000000,0.000000,0.000000\"/>"},
  };
  for (const Case& c : cases) {
    // Objects passed to the fixture are numbered from 4, so "4 0 R" makes the first one the page's
    // annotation; a second would be 5 0 R.
    auto doc = AnnotPage("4 0 R", {c.annot});
    ASSERT_EQ(doc->result, 0);
    int before = doc->List(0)->GetAnnotCount();
    EXPECT_EQ(Element(doc.get()), c.element) << c.annot;
    EXPECT_EQ(doc->List(0)->GetAnnotCount(), before) << "export added an annotation";
  }
}

TEST(XfdfElements, CommonAttributesAreRead) {
  // Nine top-level elements give five annotations, and the nested popup a sixth. The capitalised
  // "Text", the unknown element and "link" create nothing, so element names are matched by case
  // and the indices below skip them. The popup follows its parent text, at index 5.
  Imported in = Import(
      "<square flags=\"print, nozoom,Print,lockedcontents\" color=\"\" rect=\"1,2\"/>"
      "<circle page=\"0\" width=\"2.5\" color=\"#FF8000\" date=\"D:1\"/>"
      "<Text/><unknown/><link/>"
      "<line head=\"CloseArrow\"/><line head=\"Butt\" tail=\"Bogus\"/>"
      "<text><popup open=\"1\" rect=\"0,0,5,5\"/></text>");
  ASSERT_TRUE(in.ok);
  ASSERT_EQ(in.Count(), 6);
  // The space before "nozoom" does no harm, and the repeated "Print" adds nothing: 4 + 8 + 512 =
  // 524, where adding 4 twice would give 528.
  EXPECT_EQ(GetAnnotFlags(in.At(0)), 4u + 8u + 512u);
  std::vector<float> color;
  ASSERT_TRUE(GetAnnotColor(in.At(0), &color));
  // An empty color attribute is stored as black with three components, not as a missing colour.
  EXPECT_EQ(color, (std::vector<float>{0, 0, 0}));
  // "1,2" gives left 1, bottom 2, right 0, top 0, stored normalised.
  EXPECT_EQ(GetAnnotRect(in.At(0)).left, 0.0f);
  EXPECT_EQ(GetAnnotRect(in.At(0)).top, 2.0f);
  // The square has no width attribute, so the border style gets the default 1; the circle's 2.5 is
  // taken as given.
  EXPECT_EQ(in.At(0)->GetDict()->GetDictFor("BS")->GetNumberFor("W"), 1.0f);
  EXPECT_EQ(in.At(1)->GetDict()->GetDictFor("BS")->GetNumberFor("W"), 2.5f);
  color.clear();
  ASSERT_TRUE(GetAnnotColor(in.At(1), &color));
  ASSERT_EQ(color.size(), 3u);
  // The green part of #FF8000 is hex 80, so 128 / 255, about 0.502. The tolerance covers the
  // rounding of the stored real.
  EXPECT_NEAR(color[1], 128.0f / 255.0f, 1e-3);
  std::vector<int32_t> endings;
  GetLineEndings(in.At(2), &endings);
  // The missing tail of the first line and the unrecognised "Bogus" of the second both come back
  // as 9.
  EXPECT_EQ(endings, (std::vector<int32_t>{2, 9}));
  endings.clear();
  GetLineEndings(in.At(3), &endings);
  EXPECT_EQ(endings, (std::vector<int32_t>{0, 9}));
  EXPECT_EQ(GetAnnotSubtypeCodeOfHandle(in.At(4)), kAnnotText);
  EXPECT_EQ(GetAnnotSubtypeCodeOfHandle(in.At(5)), kAnnotPopup);
  EXPECT_TRUE(GetPopupOpen(in.At(5)));
}

// Rich text with its plain text beside it keeps that text as written;
// without it the plain text is that of every inline element, one line per
// paragraph.
TEST(XfdfElements, RichTextAndItsPlainText) {
  Imported in = Import(
      "<freetext page=\"0\" rect=\"0,0,9,9\"><contents>kept\n as  written</contents><contents-richtext>"
      "<body><p>other</p></body></contents-richtext></freetext>"
      "<freetext page=\"0\" rect=\"0,0,9,9\"><contents-richtext><body><p>The <span>big <span style=\"color:#FF0000\">"
      "red</span> zeppelin</span></p><p><span>Wom<b>bat</b> rides</span> on</p></body></contents-richtext></freetext>");
  ASSERT_TRUE(in.ok);
  ASSERT_EQ(in.Count(), 2);
  EXPECT_EQ(GetAnnotContents(in.At(0)).ToStdWString(), L"kept\n as  written");
  // The wrapping "contents-richtext" is dropped and an XML declaration put in front, so the stored
  // string is a complete XML document.
  EXPECT_EQ(GetAnnotRichContents(in.At(0)).ToStdWString(), L"<?xml version=\"1.0\"?><body><p>other</p></body>");
  // Text after a nested element counts too, as " zeppelin" does after the inner span. Nothing is
  // inserted at element borders, so "Wom" and "bat" join up. Paragraphs are separated by a
  // carriage return, with none after the last.
  EXPECT_EQ(GetAnnotContents(in.At(1)).ToStdWString(), L"The big red zeppelin\rWombat rides on");
}

TEST(XfdfElements, FileAttachmentSizeAndData) {
  Imported in = Import(
      "<fileattachment file=\"a.txt\" size=\"4294967295\"><data MODE=\"raw\" filter=\"\">616263</data>"
      "</fileattachment>"
      "<fileattachment file=\"b.txt\" size=\"1234\" mimetype=\"text/plain\" checksum=\"00FF\">"
      "<data MODE=\"filtered\" filter=\"LZWDecode\">a&amp;lt;b</data></fileattachment>"
      "<fileattachment/>");
  ASSERT_TRUE(in.ok);
  ASSERT_EQ(in.Count(), 3);
  // Follows the file specification to its embedded stream. It works for index 2 as well, so even
  // an empty "fileattachment" gets a specification with a stream in it.
  auto file = [&](int i) { return GetFileSpec(in.At(i))->GetDictFor("EF")->GetStreamFor("F"); };
  // 4294967295 (2^32 - 1) counts as "size unknown": neither DL nor Params/Size is stored, whereas
  // 1234 below goes into both.
  EXPECT_FALSE(file(0)->GetDict()->KeyExist("DL"));
  // The first test guards the second: Params may be absent altogether, and then its dictionary
  // must not be used.
  EXPECT_FALSE(file(0)->GetDict()->KeyExist("Params") &&
               file(0)->GetDict()->GetDictFor("Params")->KeyExist("Size"));
  EXPECT_FALSE(file(0)->GetDict()->KeyExist("Filter"));
  std::vector<uint8_t> bytes;
  ASSERT_TRUE(file(0)->GetDecodedData(1 << 20, &bytes));
  EXPECT_EQ(std::string(bytes.begin(), bytes.end()), "abc");
  EXPECT_EQ(file(1)->GetDict()->GetNumberFor("DL"), 1234.0f);
  EXPECT_EQ(file(1)->GetDict()->GetDictFor("Params")->GetNumberFor("Size"), 1234.0f);
  EXPECT_EQ(file(1)->GetDict()->GetNameFor("Subtype").ToStdString(), "text/plain");
  // Data marked as filtered arrives as text, so the LZWDecode it names is not kept; the stream is
  // stored under FlateDecode.
  EXPECT_EQ(file(1)->GetDict()->GetNameFor("Filter").ToStdString(), "FlateDecode");
  ASSERT_TRUE(file(1)->GetDecodedData(1 << 20, &bytes));
  // The entities are resolved twice: the XML parser turns "a&amp;lt;b" into "a&lt;b", and the
  // reader turns that into "a<b".
  EXPECT_EQ(std::string(bytes.begin(), bytes.end()), "a<b");
  EXPECT_EQ(file(2)->GetDict()->GetNumberFor("DL"), 0.0f);
  EXPECT_EQ(GetFileSpec(in.At(2))->GetUnicodeTextFor("F").ToStdWString(), L"");
}

TEST(XfdfElements, WrittenFileAttachmentsAndRedactionsReadBack) {
  auto doc = AnnotPage("4 0 R", {"<< /Type /Annot /Subtype /FileAttachment /Rect [0 0 9 9] /FS 5 0 R >>",
                                 "<< /Type /Filespec /F (n.txt) /EF << /F 6 0 R >> >>",
                                 "<< /Type /EmbeddedFile /Length 5 >>\nstream\n&lt;\n\nendstream"});
  ASSERT_EQ(doc->result, 0);
  std::string element = Element(doc.get());
  // The stream has neither DL nor Params, so the writer puts out the same 2^32 - 1 that the reader
  // takes as unknown.
  EXPECT_NE(element.find("size=\"4294967295\""), std::string::npos) << element;
  // The five stream bytes are "&lt;" and a line feed, in hex 26 6C 74 3B 0A. Hex keeps them from
  // being resolved as an entity on the way back.
  EXPECT_NE(element.find("<data filter=\"\" length=\"5\" MODE=\"raw\" encoding=\"hex\">266C743B0A</data>"),
            std::string::npos)
      << element;
  EXPECT_NE(element.find("file=\"n.txt\""), std::string::npos);

  // Overlay text holding a NUL or "&lt;" travels raw, so it reads back the same.
  auto redact = AnnotPage("4 0 R", {"<< /Type /Annot /Subtype /Redact /Rect [0 0 9 9] /RO 5 0 R >>",
                                    "<< /Type /XObject /Subtype /Form /Length 4 >>\nstream\n&lt;\nendstream"});
  ASSERT_EQ(redact->result, 0);
  std::string text = Element(redact.get());
  EXPECT_NE(text.find("MODE=\"raw\""), std::string::npos) << text;
  EXPECT_NE(text.find("<defaultappearance/>"), std::string::npos) << text;
  Imported in = Import(text);
  ASSERT_EQ(in.Count(), 1);
  std::vector<uint8_t> bytes;
  ASSERT_TRUE(GetRedactOverlay(in.At(0))->GetDecodedData(1 << 20, &bytes));
  // Had the overlay travelled as text, the second entity pass would have turned these four bytes
  // into a single "<".
  EXPECT_EQ(std::string(bytes.begin(), bytes.end()), "&lt;");
  EXPECT_EQ(GetRedactOverlay(in.At(0))->GetDict()->GetNameFor("Type").ToStdString(), "XObject");
}

TEST(XfdfElementsHostile, BadFilesAndValues) {
  std::string deep;
  for (int i = 0; i < 100000; ++i) deep += "<text>";
  for (int i = 0; i < 100000; ++i) deep += "</text>";
  // rapidxml descends into child elements recursively, so 100,000 levels have to end as a failed
  // read and not as an exhausted stack. The 200 levels below still have to be accepted.
  EXPECT_FALSE(Import(deep).ok);
  std::string popups;
  for (int i = 0; i < 200; ++i) popups += "<text>";
  for (int i = 0; i < 200; ++i) popups += "</text>";
  EXPECT_TRUE(Import(popups).ok);
  Imported odd = Import(
      "<ink><inklist><gesture>1,2,3</gesture><!-- c --><x/><gesture/></inklist></ink>"
      "<highlight coords=\"1,2,3,4,5\"/>"
      "<square rect=\"nan,inf,-1e39,x\" color=\"rgb(999,1\" opacity=\"abc\" rotation=\"99999999999\"/>"
      "<sound bits=\"x\"><data MODE=\"raw\">4G</data></sound>"
      "<fileattachment size=\"2147483648\" checksum=\"ABC\"><data MODE=\"raw\">ZZ</data></fileattachment>"
      "<stamp><appearance>!!!not base64!!!</appearance></stamp>");
  ASSERT_TRUE(odd.ok);
  // Bad values do not cost an annotation: all six elements are created, including the sound and
  // the attachment whose hex data holds letters beyond F.
  ASSERT_EQ(odd.Count(), 6);
  std::vector<AnnotPointList> ink = GetInkList(odd.At(0));
  // The comment and the unknown "x" are skipped, but the empty gesture stays as an empty stroke.
  // In "1,2,3" the 3 has no partner, which leaves one point; likewise the five highlight
  // coordinates give two.
  ASSERT_EQ(ink.size(), 2u);
  EXPECT_EQ(ink[0].size(), 1u);
  EXPECT_TRUE(ink[1].empty());
  EXPECT_EQ(GetQuadPoints(odd.At(1)).size(), 2u);
  // Unreadable opacity text becomes 0, not the 1 that an annotation without /CA is written with.
  EXPECT_EQ(GetAnnotOpacity(odd.At(2)), 0.0f);
  EXPECT_FALSE(odd.At(5)->GetDict()->KeyExist("AP"));
}

}  // namespace

namespace {

// Damaged copies of mu-annots' XFDF read into a one-page document and, when
// they read, written out again: never a crash or hang.
TEST(XfdfMutation, DamagedMuAnnotsXfdf) {
  auto doc = annot_test::LoadCorpus("mu-annots.pdf");
  ASSERT_EQ(doc->result, 0);
  XfdfDocumentData data;
  CPageAnnotList* list = doc->List(0);
  for (int32_t i = 0; i < list->GetAnnotCount(); ++i) {
    // Annotations without an XFDF form give no handler and are left out of the file to be damaged.
    if (auto handler = MakeXfdfWriteHandler(list->GetAnnotAt(i), list, 0)) data.annots.push_back(handler);
  }
  std::string dir = ScratchDir();
  std::string original = dir + "/mu.xfdf";
  ASSERT_TRUE(WriteXfdfDocument(data, std::wstring(original.begin(), original.end())));
  std::vector<uint8_t> bytes = vantrel::testing::ReadFileBytes(original);
  int flips = 0;
  int truncations = 0;
  vantrel::testing::MutantCounts(60, 20, &flips, &truncations);
  std::string path = dir + "/mutant.xfdf";
  std::string out = dir + "/again.xfdf";
  for (const vantrel::testing::Mutant& mutant : vantrel::testing::MakeMutants(bytes, 54, flips, truncations)) {
    std::ofstream(path, std::ios::binary).write(reinterpret_cast<const char*>(mutant.bytes.data()),
                                                 static_cast<std::streamsize>(mutant.bytes.size()));
    // A fresh target for each mutant keeps annotations from one damaged file out of the next
    // result.
    auto target = AnnotPage("", {});
    XfdfDocumentData read;
    // Refusing a damaged file is a valid outcome, so it is not counted as a failure.
    if (!ReadXfdfDocument(&read, std::wstring(path.begin(), path.end()), target->engine.get())) continue;
    XfdfDocumentData written;
    CPageAnnotList* page = target->List(0);
    for (int32_t i = 0; i < page->GetAnnotCount(); ++i) {
      // The handlers are made from the page and not taken from `read`, so the second export covers
      // what was really stored in the document.
      if (auto handler = MakeXfdfWriteHandler(page->GetAnnotAt(i), page, 0)) written.annots.push_back(handler);
    }
    EXPECT_TRUE(WriteXfdfDocument(written, std::wstring(out.begin(), out.end()))) << mutant.description;
  }
}

}  // namespace
