// `vantrel annots` against qpdf and poppler: the --json listing of
// mu-annots and rl-links-outline gives qpdf's top-level annotations page
// by page (Subtype, Rect within 0.01, Contents); --add of a Text and a
// Square on lo-report saves a file qpdf checks clean and shows, whose
// pdftoppm image changes inside each Rect only; and the usage errors.

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <string>
#include <vector>

#include "tests/platform/pdf/object/json_value.h"
#include "tests/support/oracle.h"
#include "tests/support/raster_compare.h"
#include "tests/support/test_paths.h"
#include "tests/tools/run_program.h"

namespace {

using pdfium_test::JsonValue;
using vantrel::testing::CorpusPath;
using vantrel::testing::HostTool;
using vantrel::testing::RunProgram;

// Runs the host's annots command as a separate program and holds its listings and saved files
// against other PDF tools. Annotations from both sides become Listed records: QpdfTopLevel walks
// qpdf's JSON, following references through Resolve and QpdfObject, and HostListing reads the
// host's own JSON. What is drawn is judged by ChangedAreas, which compares page images from before
// and after an edit at 72 dpi. Edits are chained through files in the scratch folder, so each run
// needs the one before it to have succeeded. Tests that compare with an outside tool are skipped
// where it is not installed.
struct Listed {
  int page = 0;
  std::string subtype;
  std::vector<double> rect;
  std::string contents;
};

const JsonValue* Member(const JsonValue& object, const std::string& key) { return object.Find(key); }

// A qpdf object, a stream's dictionary for a stream.
const JsonValue* QpdfObject(const JsonValue& objects, const std::string& reference) {
  // qpdf keys its objects by the whole reference, so "16 0 R" is looked up as "obj:16 0 R". A
  // plain object sits under "value"; a stream has "stream" with its "dict" instead.
  const JsonValue* entry = objects.Find("obj:" + reference);
  if (!entry) return nullptr;
  if (const JsonValue* value = entry->Find("value")) return value;
  const JsonValue* stream = entry->Find("stream");
  return stream ? stream->Find("dict") : nullptr;
}

// Follows a reference one step and hands back anything else, null included, unchanged. A string
// counts as a reference when it is longer than four characters and ends in " 0 R", so "16 0 R" is
// looked up while "/Square" is returned as it is. The result is null when the object is not in the
// file.
const JsonValue* Resolve(const JsonValue& objects, const JsonValue* value) {
  if (value && value->kind == JsonValue::Kind::kString && value->text.size() > 4 &&
      value->text.compare(value->text.size() - 4, 4, " 0 R") == 0)
    return QpdfObject(objects, value->text);
  return value;
}

// qpdf's text value as plain text (the corpus texts are ASCII).
std::string QpdfText(const JsonValue* value) {
  // A missing entry reads as empty text, so an annotation without /Contents equals a host entry
  // whose contents are "". The JSON marks a text string with a letter and a colon: "u:Ada" becomes
  // "Ada", while a name such as "/R" passes unchanged.
  if (!value) return "";
  return value->text.size() >= 2 && value->text[1] == ':' ? value->text.substr(2) : value->text;
}

// The annotations of each page that are no pop-up, widget or reply.
std::vector<Listed> QpdfTopLevel(const std::string& path) {
  std::vector<Listed> listed;
  const auto run = vantrel::testing::RunToolUncached({"qpdf", "--json=2", path});
  JsonValue root;
  // Output that cannot be read gives an empty list, not a failure, so callers have to check that
  // the list holds something.
  if (!pdfium_test::ParseJson(run.output, &root)) return listed;
  const JsonValue* pages = root.Find("pages");
  const JsonValue* qpdf = root.Find("qpdf");
  // The "qpdf" entry of this JSON version is an array of two: a header, then the map of objects
  // that references are looked up in.
  if (!pages || !qpdf || qpdf->items.size() < 2) return listed;
  const JsonValue& objects = qpdf->items[1];
  for (size_t p = 0; p < pages->items.size(); ++p) {
    const JsonValue* page = QpdfObject(objects, pages->items[p].Find("object")->text);
    // /Annots may be the array itself or a reference to one, and its elements may be references
    // too, so both levels go through Resolve.
    const JsonValue* annots = Resolve(objects, page ? page->Find("/Annots") : nullptr);
    for (size_t i = 0; annots && i < annots->items.size(); ++i) {
      const JsonValue* dict = Resolve(objects, &annots->items[i]);
      if (!dict) continue;
      const JsonValue* subtype = dict->Find("/Subtype");
      const std::string name = subtype ? subtype->text.substr(1) : "";
      // The substr above dropped the name's slash, so the names compared here have none. /IRT
      // marks an annotation that answers another one, which covers replies and review states
      // alike.
      if (name == "Popup" || name == "Widget" || dict->Find("/IRT")) continue;
      Listed item;
      // The index starts at 0, while the host's listing and its --page option count from 1.
      item.page = static_cast<int>(p) + 1;
      item.subtype = name;
      const JsonValue* rect = Resolve(objects, dict->Find("/Rect"));
      for (size_t k = 0; rect && k < rect->items.size(); ++k) item.rect.push_back(std::atof(rect->items[k].text.c_str()));
      if (item.rect.size() == 4) {
        // A Rect may name any two opposite corners. Sorting them makes 520,720,500,700 into
        // 500,700,520,720, the order left, bottom, right, top that the comparisons use.
        if (item.rect[0] > item.rect[2]) std::swap(item.rect[0], item.rect[2]);
        if (item.rect[1] > item.rect[3]) std::swap(item.rect[1], item.rect[3]);
      }
      item.contents = QpdfText(dict->Find("/Contents"));
      listed.push_back(item);
    }
  }
  return listed;
}

std::vector<Listed> HostListing(const std::string& path) {
  std::vector<Listed> listed;
  const auto run = RunProgram({HostTool(), "annots", path, "--json"});
  // EXPECT and not ASSERT, because ASSERT returns without a value and cannot be used in a function
  // that returns a list.
  EXPECT_EQ(run.exitCode, 0) << run.output;
  JsonValue root;
  // Only standard output is parsed, so messages on the error stream cannot spoil the JSON.
  EXPECT_TRUE(pdfium_test::ParseJson(run.standardOutput, &root)) << run.standardOutput;
  for (const JsonValue& item : root.items) {
    Listed entry;
    entry.page = std::atoi(Member(item, "page")->text.c_str());
    entry.subtype = Member(item, "subtype")->text;
    for (const JsonValue& number : Member(item, "rect")->items) entry.rect.push_back(std::atof(number.text.c_str()));
    entry.contents = Member(item, "contents")->text;
    listed.push_back(entry);
  }
  return listed;
}

class HostAnnotsListing : public ::testing::TestWithParam<std::string> {};

TEST_P(HostAnnotsListing, JsonGivesQpdfsTopLevelAnnotations) {
  if (!vantrel::testing::ToolAvailable("qpdf")) GTEST_SKIP() << "no qpdf";
  const std::string path = CorpusPath(GetParam());
  const std::vector<Listed> expected = QpdfTopLevel(path);
  const std::vector<Listed> ours = HostListing(path);
  // Without this, a failed qpdf run and an empty host listing would match each other and the test
  // would pass having compared nothing.
  ASSERT_FALSE(expected.empty());
  ASSERT_EQ(ours.size(), expected.size());
  // Entries are paired by index, so the host has to list page by page and, within a page, in the
  // order of /Annots.
  for (size_t i = 0; i < ours.size(); ++i) {
    EXPECT_EQ(ours[i].page, expected[i].page) << i;
    EXPECT_EQ(ours[i].subtype, expected[i].subtype) << i;
    EXPECT_EQ(ours[i].contents, expected[i].contents) << i;
    ASSERT_EQ(ours[i].rect.size(), 4u);
    ASSERT_EQ(expected[i].rect.size(), 4u);
    // The two programs print their decimals independently, so coordinates may differ by rounding
    // of up to 0.01.
    for (int k = 0; k < 4; ++k) EXPECT_NEAR(ours[i].rect[k], expected[i].rect[k], 0.01) << i;
  }
}

INSTANTIATE_TEST_SUITE_P(Corpus, HostAnnotsListing, ::testing::Values("mu-annots.pdf", "rl-links-outline.pdf"),
                         [](const auto& info) {
                           // Test names may hold only letters, digits and underscores: the
                           // extension is cut off and "mu-annots.pdf" becomes "mu_annots".
                           std::string name = info.param.substr(0, info.param.find('.'));
                           for (char& c : name)
                             if (c == '-') c = '_';
                           return name;
                         });

// Whether any pixel differs (beyond a small tolerance) in the area, and
// outside every area; rectangles in points at 72 dpi, origin bottom left.
struct Areas {
  // Starts true because it is and-ed over the rectangles at the end; one rectangle without a
  // changed pixel makes it false.
  bool insideEach = true;
  bool outsideAny = false;
};

Areas ChangedAreas(const vantrel::testing::RgbImage& before, const vantrel::testing::RgbImage& after,
                   const std::vector<std::vector<double>>& rects) {
  Areas areas;
  std::vector<bool> changed(rects.size(), false);
  // Only the part that both images share is compared, so a difference in size cannot lead to a
  // read past either buffer.
  for (int y = 0; y < before.height && y < after.height; ++y) {
    for (int x = 0; x < before.width && x < after.width; ++x) {
      // Pixels are three bytes each, row after row. Each image needs its own offset, since the row
      // length depends on its own width.
      const size_t at = (static_cast<size_t>(y) * before.width + x) * 3;
      const size_t atAfter = (static_cast<size_t>(y) * after.width + x) * 3;
      int difference = 0;
      for (int c = 0; c < 3; ++c) difference = std::max(difference, std::abs(before.rgb[at + c] - after.rgb[atAfter + c]));
      // The largest difference of the three channels decides, and anything below 30 of 255 counts
      // as unchanged.
      if (difference < 30) continue;
      // Takes the pixel's centre in page points. One pixel is one point at 72 dpi, but image rows
      // run down from the top: in an image 800 high, row 0 has its centre at y = 799.5. Images of
      // another resolution would need scaling here.
      const double px = x + 0.5, py = before.height - (y + 0.5);
      bool inside = false;
      for (size_t r = 0; r < rects.size(); ++r) {
        // Each side gets 1.5 points of room for edges that spill over: a rectangle from 500 to 520
        // takes centres from 498.5 to 521.5. The loop does not stop at a hit, so a pixel where
        // rectangles overlap marks all of them as changed.
        if (px >= rects[r][0] - 1.5 && px <= rects[r][2] + 1.5 && py >= rects[r][1] - 1.5 && py <= rects[r][3] + 1.5) {
          inside = true;
          changed[r] = true;
        }
      }
      if (!inside) areas.outsideAny = true;
    }
  }
  for (bool each : changed) areas.insideEach = areas.insideEach && each;
  return areas;
}

TEST(HostAnnots, AddSavesAnnotationsQpdfShowsAndPopplerDrawsInPlace) {
  if (!vantrel::testing::ToolAvailable("qpdf") || !vantrel::testing::ToolAvailable("pdftoppm"))
    GTEST_SKIP() << "no qpdf or pdftoppm";
  const std::string folder = vantrel::testing::ScratchDir();
  const std::string first = folder + "/annots-text.pdf";
  // Written by the last of the three runs, the Highlight, so this is the file that holds all three
  // annotations and that the checks below read.
  const std::string second = folder + "/annots-square.pdf";
  auto text = RunProgram({HostTool(), "annots", CorpusPath("lo-report.pdf"), first, "--add", "Text", "--page", "1",
                          "--rect", "500,700,520,720", "--text", "Look here", "--author", "Ada"});
  ASSERT_EQ(text.exitCode, 0) << text.output;
  const std::string squared = folder + "/annots-squared.pdf";
  // Reads the file the Text run saved, so adding the Square also shows that an annotation added
  // earlier survives another save.
  auto square = RunProgram({HostTool(), "annots", first, squared, "--add", "Square", "--page", "1", "--rect",
                            "400,80,560,140", "--text", "Box"});
  ASSERT_EQ(square.exitCode, 0) << square.output;
  // A text markup takes its Rect as its one quadrilateral.
  auto highlight = RunProgram({HostTool(), "annots", squared, second, "--add", "Highlight", "--page", "1", "--rect",
                               "100,300,200,320"});
  ASSERT_EQ(highlight.exitCode, 0) << highlight.output;
  const auto check = vantrel::testing::RunToolUncached({"qpdf", "--check", second});
  EXPECT_NE(check.output.find("No syntax or stream encoding errors"), std::string::npos) << check.output;
  // qpdf can print warnings as well as its closing line, so the absence of a warning is checked
  // separately.
  EXPECT_EQ(check.output.find("WARNING"), std::string::npos) << check.output;

  std::vector<Listed> listed = QpdfTopLevel(second);
  // The file holds more than three annotations, since the Text brings a pop-up, but QpdfTopLevel
  // leaves pop-ups out. The order is the order of adding.
  ASSERT_EQ(listed.size(), 3u);
  EXPECT_EQ(listed[0].subtype, "Text");
  EXPECT_EQ(listed[0].contents, "Look here");
  // Exact comparison works because the coordinates are whole numbers, which a double holds without
  // rounding.
  EXPECT_EQ(listed[0].rect, (std::vector<double>{500, 700, 520, 720}));
  EXPECT_EQ(listed[1].subtype, "Square");
  EXPECT_EQ(listed[1].rect, (std::vector<double>{400, 80, 560, 140}));
  EXPECT_EQ(listed[2].subtype, "Highlight");
  EXPECT_EQ(listed[2].rect, (std::vector<double>{100, 300, 200, 320}));
  // The raw JSON text is searched because Listed has no field for the author or the quad and the
  // listing drops the pop-up. The patterns therefore depend on qpdf's spacing and on its "u:"
  // prefix.
  const auto json = vantrel::testing::RunToolUncached({"qpdf", "--json=2", second});
  EXPECT_NE(json.output.find("\"/Subtype\": \"/Popup\""), std::string::npos) << "the Text has its pop-up";
  EXPECT_NE(json.output.find("\"/T\": \"u:Ada\""), std::string::npos);
  EXPECT_NE(json.output.find("\"/QuadPoints\": [\n"), std::string::npos) << "the Highlight has its quad";

  const auto before = vantrel::testing::PdftoppmPage(CorpusPath("lo-report.pdf"), 1, 72);
  const auto after = vantrel::testing::PdftoppmPage(second, 1, 72);
  // An image without pixels would leave outsideAny false, and that check would pass without having
  // looked at anything.
  ASSERT_GT(before.width, 0);
  // Poppler draws a highlight without appearance with rounded ends that
  // reach a quarter of its height past the quad's sides.
  const Areas areas =
      ChangedAreas(before, after, {{500, 700, 520, 720}, {400, 80, 560, 140}, {100 - 5, 300, 200 + 5, 320}});
  EXPECT_TRUE(areas.insideEach);
  EXPECT_FALSE(areas.outsideAny);
}

// Every kind --add makes, on lo-report: the saved annotation has a normal
// appearance and the keys its subtype requires, and both poppler and
// MuPDF draw something inside its Rect and nothing outside it (MuPDF
// never draws links, whatever their appearance); a markup kind then takes
// a reply.
struct AddedKind {
  // Passed to --add, and also used in the output file names and as the test's name, so each row
  // needs its own kind made of letters and digits only.
  const char* kind;
  // Differs from the kind where several kinds share a subtype: LineArrow and LineDimension are
  // both saved as Line.
  const char* subtype;
  std::vector<std::string> keys;  // besides /AP
  // Decides whether the reply at the end of the test must succeed or be refused; it is false for
  // Link and Watermark.
  bool markup;
};

class HostAnnotsAddKind : public ::testing::TestWithParam<AddedKind> {};

// The dictionary of the last top-level annotation of `subtype` on page 1,
// as qpdf shows it (null when there is none), and the objects to resolve in.
const JsonValue* LastOfSubtype(const JsonValue& root, const std::string& subtype) {
  const JsonValue* pages = root.Find("pages");
  const JsonValue* qpdf = root.Find("qpdf");
  if (!pages || pages->items.empty() || !qpdf || qpdf->items.size() < 2) return nullptr;
  // The result points into this tree, so the caller has to keep root alive as long as it uses the
  // dictionary.
  const JsonValue& objects = qpdf->items[1];
  const JsonValue* page = QpdfObject(objects, pages->items[0].Find("object")->text);
  const JsonValue* annots = Resolve(objects, page ? page->Find("/Annots") : nullptr);
  const JsonValue* found = nullptr;
  for (size_t i = 0; annots && i < annots->items.size(); ++i) {
    const JsonValue* dict = Resolve(objects, &annots->items[i]);
    const JsonValue* type = dict ? dict->Find("/Subtype") : nullptr;
    // Each match replaces the one before, so the last one wins: an added annotation is found even
    // behind older ones of its subtype. Names keep their slash in the JSON, hence the "/" in
    // front.
    if (type && type->text == "/" + subtype && !dict->Find("/IRT")) found = dict;
  }
  return found;
}

TEST_P(HostAnnotsAddKind, IsCompleteAndDrawnInItsRect) {
  if (!vantrel::testing::ToolAvailable("qpdf") || !vantrel::testing::ToolAvailable("pdftoppm") ||
      !vantrel::testing::ToolAvailable("mutool"))
    GTEST_SKIP() << "no qpdf, pdftoppm or mutool";
  const AddedKind& c = GetParam();
  const std::string out = vantrel::testing::ScratchDir() + "/added-" + c.kind + ".pdf";
  // The same numbers as the --rect text below; the two must be changed together, or the drawing
  // checks look in the wrong place.
  const std::vector<double> rect = {300, 480, 420, 540};
  auto add = RunProgram({HostTool(), "annots", CorpusPath("lo-report.pdf"), out, "--add", c.kind, "--page", "1",
                         "--rect", "300,480,420,540", "--text", "Typed note"});
  ASSERT_EQ(add.exitCode, 0) << add.output;
  const auto check = vantrel::testing::RunToolUncached({"qpdf", "--check", out});
  EXPECT_NE(check.output.find("No syntax or stream encoding errors"), std::string::npos) << check.output;
  EXPECT_EQ(check.output.find("WARNING"), std::string::npos) << check.output;

  const auto json = vantrel::testing::RunToolUncached({"qpdf", "--json=2", out});
  JsonValue root;
  ASSERT_TRUE(pdfium_test::ParseJson(json.output, &root));
  const JsonValue* dict = LastOfSubtype(root, c.subtype);
  ASSERT_NE(dict, nullptr) << c.subtype;
  // Can be indexed without a check, because LastOfSubtype returns null unless "qpdf" has at least
  // two items.
  const JsonValue& objects = root.Find("qpdf")->items[1];
  const JsonValue* ap = Resolve(objects, dict->Find("/AP"));
  ASSERT_NE(ap, nullptr) << "no /AP";
  EXPECT_NE(ap->Find("/N"), nullptr) << "no /AP /N";
  // Only the presence of a key is checked, not its value.
  for (const std::string& key : c.keys) EXPECT_NE(dict->Find(key), nullptr) << key;

  const std::string report = CorpusPath("lo-report.pdf");
  const auto popplerBefore = vantrel::testing::PdftoppmPage(report, 1, 72);
  const auto popplerAfter = vantrel::testing::PdftoppmPage(out, 1, 72);
  ASSERT_GT(popplerBefore.width, 0);
  const Areas poppler = ChangedAreas(popplerBefore, popplerAfter, {rect});
  EXPECT_TRUE(poppler.insideEach) << "poppler draws nothing";
  EXPECT_FALSE(poppler.outsideAny) << "poppler draws outside the Rect";
  // MuPDF gets its own image of the untouched page, since two renderers differ all over a page and
  // comparing one with the other would report changes everywhere.
  const auto mupdfBefore = vantrel::testing::MutoolPage(report, 1, 72);
  const auto mupdfAfter = vantrel::testing::MutoolPage(out, 1, 72);
  ASSERT_GT(mupdfBefore.width, 0);
  const Areas mupdf = ChangedAreas(mupdfBefore, mupdfAfter, {rect});
  // A link is exempt only from having to show something; the check that nothing changes outside
  // the Rect still applies to it.
  if (std::string(c.subtype) != "Link") {
    EXPECT_TRUE(mupdf.insideEach) << "MuPDF draws nothing";
  }
  EXPECT_FALSE(mupdf.outsideAny) << "MuPDF draws outside the Rect";

  const std::string replied = vantrel::testing::ScratchDir() + "/replied-" + c.kind + ".pdf";
  auto reply = RunProgram({HostTool(), "annots", out, replied, "--reply-to", "1", "--page", "1", "--text", "seen"});
  // Page 1 of lo-report has no annotation of its own, as the usage test below shows, so number 1
  // is the one just added. The comparison works both ways: a reply that succeeds on a Link fails
  // the test just as a refused reply on a Square does.
  EXPECT_EQ(reply.exitCode == 0, c.markup) << reply.output;
}

INSTANTIATE_TEST_SUITE_P(
    Kinds, HostAnnotsAddKind,
    ::testing::Values(AddedKind{"Text", "Text", {}, true}, AddedKind{"Link", "Link", {}, false},
                      AddedKind{"FreeText", "FreeText", {"/DA"}, true},
                      AddedKind{"FreeTextCallout", "FreeText", {"/DA"}, true},
                      AddedKind{"FreeTextTypewriter", "FreeText", {"/DA"}, true},
                      AddedKind{"LineDimension", "Line", {"/L"}, true}, AddedKind{"LineArrow", "Line", {"/L"}, true},
                      AddedKind{"Square", "Square", {}, true}, AddedKind{"Circle", "Circle", {}, true},
                      AddedKind{"PolygonDimension", "Polygon", {"/Vertices"}, true},
                      AddedKind{"PolyLine", "PolyLine", {"/Vertices"}, true},
                      AddedKind{"PolygonCloud", "Polygon", {"/Vertices"}, true},
                      AddedKind{"Highlight", "Highlight", {"/QuadPoints"}, true},
                      AddedKind{"Underline", "Underline", {"/QuadPoints"}, true},
                      AddedKind{"Squiggly", "Squiggly", {"/QuadPoints"}, true},
                      AddedKind{"StrikeOut", "StrikeOut", {"/QuadPoints"}, true},
                      AddedKind{"Stamp", "Stamp", {}, true}, AddedKind{"Caret", "Caret", {}, true},
                      AddedKind{"CaretStrikeOut", "Caret", {}, true}, AddedKind{"Ink", "Ink", {"/InkList"}, true},
                      AddedKind{"FileAttachment", "FileAttachment", {"/FS"}, true},
                      AddedKind{"Watermark", "Watermark", {}, false}, AddedKind{"Redact", "Redact", {}, true}),
    [](const auto& info) { return std::string(info.param.kind); });

// A reply and then an Accepted review state on mu-annots' Text note:
// qpdf shows both answering it (IRT), the reply with RT R, its text and
// author, the state under the Review model; the listing counts two.
TEST(HostAnnots, ReplyAndReviewStateAnswerTheTextNote) {
  if (!vantrel::testing::ToolAvailable("qpdf")) GTEST_SKIP() << "no qpdf";
  const std::string folder = vantrel::testing::ScratchDir();
  const std::string replied = folder + "/annots-replied.pdf";
  const std::string reviewed = folder + "/annots-reviewed.pdf";
  auto reply = RunProgram({HostTool(), "annots", CorpusPath("mu-annots.pdf"), replied, "--reply-to", "1", "--page",
                           "1", "--text", "agreed", "--author", "Bea"});
  ASSERT_EQ(reply.exitCode, 0) << reply.output;
  // Works on the file that already holds the reply and still names annotation 1. The state must
  // land on the note, so a reply must not shift the numbering.
  auto state = RunProgram({HostTool(), "annots", replied, reviewed, "--reply-to", "1", "--page", "1", "--state",
                           "Accepted"});
  ASSERT_EQ(state.exitCode, 0) << state.output;
  const auto check = vantrel::testing::RunToolUncached({"qpdf", "--check", reviewed});
  EXPECT_NE(check.output.find("No syntax or stream encoding errors"), std::string::npos) << check.output;
  const auto run = vantrel::testing::RunToolUncached({"qpdf", "--json=2", reviewed});
  JsonValue root;
  ASSERT_TRUE(pdfium_test::ParseJson(run.output, &root));
  const JsonValue& objects = root.Find("qpdf")->items[1];
  int replies = 0, states = 0;
  // Goes through all objects of the file and not through a page's /Annots, since the answers are
  // recognised by their /IRT alone. Streams have no "value" and are passed over.
  for (const pdfium_test::JsonMember& entry : objects.members) {
    const JsonValue* dict = entry.value.Find("value");
    const JsonValue* irt = dict ? dict->Find("/IRT") : nullptr;
    // The object number of the Text note in mu-annots.pdf, which has to follow if that file is
    // ever made anew. Both answers must point here; a state attached to the reply would not be
    // counted.
    if (!irt || irt->text != "16 0 R") continue;
    // A review state is itself an annotation with /IRT, and /StateModel is what separates it from
    // a written reply.
    if (const JsonValue* model = dict->Find("/StateModel")) {
      ++states;
      EXPECT_EQ(QpdfText(model), "Review");
      EXPECT_EQ(QpdfText(dict->Find("/State")), "Accepted");
    } else {
      ++replies;
      const JsonValue* rt = dict->Find("/RT");
      EXPECT_EQ(rt ? rt->text : "", "/R");
      EXPECT_EQ(QpdfText(dict->Find("/Contents")), "agreed");
      EXPECT_EQ(QpdfText(dict->Find("/T")), "Bea");
    }
  }
  EXPECT_EQ(replies, 1);
  EXPECT_EQ(states, 1);
  auto listed = RunProgram({HostTool(), "annots", reviewed, "--json"});
  // The listing counts the state as a reply too, hence 2 for one reply and one state. The search
  // text also fixes the order of the two keys and their spacing.
  EXPECT_NE(listed.output.find("\"contents\": \"Text note\", \"replies\": 2"), std::string::npos) << listed.output;
}

TEST(HostAnnots, UsageErrorsAreClear) {
  struct Case {
    std::vector<std::string> arguments;
    // 2 stands for arguments that cannot be used, a page past the end among them; 1 for an input
    // file that does not exist or an annotation the page does not have.
    int exitCode;
    // A part of the message only, so the wording around it may change without breaking the row.
    std::string says;
  };
  const std::string report = CorpusPath("lo-report.pdf");
  // Given as OUTPUT in many rows, though every row expects the run to fail.
  const std::string out = vantrel::testing::ScratchDir() + "/annots-usage.pdf";
  const std::vector<Case> cases = {
      {{"annots"}, 2, "annots needs INPUT"},
      {{"annots", report, "--add", "Text"}, 2, "annots --add needs INPUT and OUTPUT"},
      {{"annots", report, out, "--add", "Text"}, 2, "needs --page N and --rect"},
      {{"annots", report, out, "--add", "Banana", "--page", "1", "--rect", "1,1,2,2"}, 2, "unknown annotation kind"},
      {{"annots", report, out, "--add", "Text", "--page", "99", "--rect", "1,1,2,2"}, 2, "past the end"},
      {{"annots", report, out, "--add", "Text", "--page", "1", "--rect", "1,1,2"}, 2, "bad --rect"},
      {{"annots", report, "--page", "1"}, 2, "are for annots --add"},
      {{"annots", report, out, "--reply-to", "1"}, 2, "needs --page N"},
      {{"annots", report, out, "--reply-to", "0", "--page", "1"}, 2, "bad --reply-to"},
      {{"annots", report, out, "--reply-to", "1", "--page", "1"}, 1, "there is no annotation 1"},
      {{"annots", report, out, "--reply-to", "1", "--page", "1", "--state", "Maybe"}, 2, "unknown --state"},
      {{"annots", report, "--state", "Accepted"}, 2, "--state is for annots --reply-to"},
      {{"annots", report, "--frobnicate"}, 2, "unknown annots option"},
      {{"annots", "/nonexistent/x.pdf"}, 1, "no such file"},
  };
  for (const Case& c : cases) {
    // Rows leave out the program itself, so its path is put in front of their arguments here.
    std::vector<std::string> argv = {HostTool()};
    argv.insert(argv.end(), c.arguments.begin(), c.arguments.end());
    const auto run = RunProgram(argv);
    EXPECT_EQ(run.exitCode, c.exitCode) << run.output;
    EXPECT_NE(run.output.find(c.says), std::string::npos) << run.output;
  }
}

}  // namespace
