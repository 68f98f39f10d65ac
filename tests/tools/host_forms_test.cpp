// `vantrel forms` and `vantrel fill` on rl-form: the listing gives qpdf's
// fields and values; fill's values reach qpdf's acroform view, poppler's
// text and the listing of the saved file; refused values, unknown names
// and bad pairs fail with a clear message and write nothing. fill draws
// the new values into the fields' rectangles for mutool and pdftoppm on
// four form files without NeedAppearances, gives a check box without
// appearance a checked one, refuses text beyond MaxLen and closed combo
// box values outside the options, and reaches a nameless field by #N. --export as
// XFDF (xmllint) and FDF imports into a fresh copy with qpdf's same
// values, and mu-annots' annotations exported as XFDF rebuild its first
// revision's annotations; a rich-text comment comes back byte for byte;
// data naming a page or field the file lacks is refused and writes
// nothing.

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "tests/pdf/model/pdf_builder.h"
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

// Field name -> value text without qpdf's "u:" or "/" prefix.
std::map<std::string, std::string> QpdfValues(const std::string& path) {
  // A run whose JSON does not parse, or which has no acroform fields, gives back an empty map
  // instead of stopping the test. The caller's comparison then has to notice it, which works as
  // long as the other side of that comparison is not empty too.
  std::map<std::string, std::string> values;
  const auto run = vantrel::testing::RunToolUncached({"qpdf", "--json=2", "--json-key=acroform", path});
  JsonValue root;
  if (!pdfium_test::ParseJson(run.output, &root)) return values;
  const JsonValue* fields = root.Find("acroform") ? root.Find("acroform")->Find("fields") : nullptr;
  if (!fields) return values;
  for (const JsonValue& field : fields->items) {
    std::string value = field.Find("value") ? field.Find("value")->text : "";
    // qpdf's JSON marks text strings with "u:" and writes names with their slash, so "u:Ada
    // Lovelace" becomes "Ada Lovelace" and "/basic" becomes "basic". Without the prefixes the
    // values can be compared directly with the listing and with the pairs given to fill.
    if (value.rfind("u:", 0) == 0) value = value.substr(2);
    if (value.rfind("/", 0) == 0) value = value.substr(1);
    // emplace keeps the first value when a full name occurs again, whereas Listed assigns and so
    // keeps the last one.
    values.emplace(field.Find("fullname")->text, value);
  }
  return values;
}

// The listing's {name: value}.
std::map<std::string, std::string> Listed(const std::string& path) {
  // The checks here are EXPECT and not ASSERT because gtest's fatal assertions need a function
  // returning void. After a failed run the test therefore goes on with whatever was parsed, and a
  // later comparison may fail as well.
  std::map<std::string, std::string> values;
  const auto run = RunProgram({HostTool(), "forms", path, "--json"});
  EXPECT_EQ(run.exitCode, 0) << run.output;
  JsonValue root;
  // Parsing takes standardOutput alone, so a note on standard error cannot spoil the JSON. The top
  // level is an array with one object per field.
  EXPECT_TRUE(pdfium_test::ParseJson(run.standardOutput, &root)) << run.standardOutput;
  for (const JsonValue& field : root.items) values[field.Find("name")->text] = field.Find("value")->text;
  return values;
}

// Whole maps are compared, so a field missing from the listing, an extra one or a differing value
// each fail. The plain form is then sampled with one line, which fixes its layout as name, type in
// parentheses, colon and value.
TEST(HostForms, ListingMatchesQpdf) {
  const std::string input = CorpusPath("rl-form.pdf");
  EXPECT_EQ(Listed(input), QpdfValues(input));
  const auto run = RunProgram({HostTool(), "forms", input});
  EXPECT_NE(run.standardOutput.find("plan (radiobutton): pro\n"), std::string::npos) << run.output;
}

// Three independent readers look at the saved file: qpdf for the stored values, the program's own
// listing, and pdftotext for what the page displays. A value that was stored but never drawn would
// pass the first two and fail the last.
TEST(HostForms, FilledValuesAreSavedAndShown) {
  const std::string output = vantrel::testing::ScratchDir() + "/filled.pdf";
  const auto run = RunProgram({HostTool(), "fill", CorpusPath("rl-form.pdf"), output, "email=ada@example.org",
                               "country=Japan", "plan=basic", "name=Ada Lovelace"});
  ASSERT_EQ(run.exitCode, 0) << run.output;
  auto values = QpdfValues(output);
  EXPECT_EQ(values["email"], "ada@example.org");
  EXPECT_EQ(values["country"], "Japan");
  EXPECT_EQ(values["plan"], "basic");
  EXPECT_EQ(values["name"], "Ada Lovelace");
  // This field is not among the pairs given to fill, so the line checks that saving leaves other
  // fields as they are.
  EXPECT_EQ(values["colours"], "red");
  EXPECT_EQ(Listed(output), values);
  const auto text = vantrel::testing::RunToolUncached({"pdftotext", output, "-"});
  // The plan is left out here because a radio button's value is a state of the button and not text
  // on the page.
  for (const char* shown : {"Ada Lovelace", "ada@example.org", "Japan"})
    EXPECT_NE(text.output.find(shown), std::string::npos) << shown;
}

// The outputs are compared whole, down to spacing and the final newline, so a change of the font
// listing's format has to be made here too. A file without a form still exits with 0: the JSON
// form prints an empty array that a script can parse, the plain form a sentence.
TEST(HostForms, FontsOfTheFormAreListed) {
  const std::string input = CorpusPath("rl-form.pdf");
  const auto plain = RunProgram({HostTool(), "forms", input, "--fonts"});
  ASSERT_EQ(plain.exitCode, 0) << plain.output;
  EXPECT_EQ(plain.standardOutput, "Helv: Helvetica\n");
  const auto json = RunProgram({HostTool(), "forms", input, "--fonts", "--json"});
  ASSERT_EQ(json.exitCode, 0) << json.output;
  EXPECT_EQ(json.standardOutput, "[\n  {\"tag\": \"Helv\", \"font\": \"Helvetica\"}\n]\n");
  // lo-report has no form: an empty list.
  const auto none = RunProgram({HostTool(), "forms", CorpusPath("lo-report.pdf"), "--fonts", "--json"});
  ASSERT_EQ(none.exitCode, 0) << none.output;
  EXPECT_EQ(none.standardOutput, "[]\n");
  const auto nonePlain = RunProgram({HostTool(), "forms", CorpusPath("lo-report.pdf"), "--fonts"});
  ASSERT_EQ(nonePlain.exitCode, 0) << nonePlain.output;
  EXPECT_EQ(nonePlain.standardOutput, CorpusPath("lo-report.pdf") + " has no form fields, so it has no form fonts\n");
  // Listing fonts and exporting data are separate actions of the same command, so asking for both
  // is a usage error with exit code 2.
  const auto both = RunProgram({HostTool(), "forms", input, "--fonts", "--export", "x.fdf"});
  EXPECT_EQ(both.exitCode, 2);
  EXPECT_NE(both.standardError.find("--fonts or --export"), std::string::npos) << both.standardError;
}

// The exit codes tell two kinds of failure apart. A pair that cannot be split into a name and a
// value, such as "email" or "=x", is a usage error and gives 2; a well-formed pair that the
// document cannot accept gives 1.
TEST(HostForms, BadRequestsFailClearly) {
  const std::string input = CorpusPath("rl-form.pdf");
  const std::string output = vantrel::testing::ScratchDir() + "/refused.pdf";
  struct Case {
    std::vector<std::string> pairs;
    int exitCode;
    const char* message;
  };
  for (const Case& c : {Case{{"plan=gold"}, 1, "field \"plan\" does not take the value \"gold\""},
                        Case{{"nosuch=1"}, 1, "has no field named \"nosuch\""},
                        Case{{"email"}, 2, "bad field value \"email\""},
                        Case{{"=x"}, 2, "bad field value \"=x\""}}) {
    std::vector<std::string> argv = {HostTool(), "fill", input, output};
    argv.insert(argv.end(), c.pairs.begin(), c.pairs.end());
    const auto run = RunProgram(argv);
    EXPECT_EQ(run.exitCode, c.exitCode) << run.output;
    EXPECT_NE(run.standardError.find(c.message), std::string::npos) << run.standardError;
    // The cases share one output path, so this also relies on the earlier cases having written
    // nothing. A case that succeeds must not be added to this loop.
    EXPECT_FALSE(std::filesystem::exists(output)) << "a refused fill wrote " << output;
  }
  const auto extra = RunProgram({HostTool(), "forms", input, "--frobnicate"});
  EXPECT_EQ(extra.exitCode, 2);
}

// The Subtype of every annotation qpdf finds, sorted.
std::vector<std::string> QpdfSubtypes(const std::string& path) {
  std::vector<std::string> subtypes;
  const auto run = vantrel::testing::RunToolUncached({"qpdf", "--json=2", path});
  JsonValue root;
  if (!pdfium_test::ParseJson(run.output, &root)) return subtypes;
  // In version 2 of qpdf's JSON the "qpdf" entry is an array: header data comes first and the map
  // of objects second, hence index 1 and the check for more than one item.
  const JsonValue* objects = root.Find("qpdf") && root.Find("qpdf")->items.size() > 1 ? &root.Find("qpdf")->items[1]
                                                                                     : nullptr;
  if (!objects) return subtypes;
  for (const auto& member : objects->members) {
    const JsonValue* value = member.value.Find("value");
    const JsonValue* type = value ? value->Find("/Type") : nullptr;
    const JsonValue* subtype = value ? value->Find("/Subtype") : nullptr;
    // An annotation is recognised by its /Type, which PDF leaves optional in annotation
    // dictionaries. One without /Type /Annot is not counted, so this helper suits files whose
    // producer writes the key.
    if (type && type->text == "/Annot" && subtype) subtypes.push_back(subtype->text);
  }
  // Objects may be numbered differently in two files that hold the same annotations. Sorting takes
  // that order out of the comparison while still counting repeats: two squares in one file and one
  // in the other differ.
  std::sort(subtypes.begin(), subtypes.end());
  return subtypes;
}

// The values make a full circle: fill a form, export its data, import the data into the untouched
// original, and let qpdf compare the result with the filled file. The expected map is read from
// the filled file, so it also covers the fields the fill did not name.
TEST(HostForms, ExportedDataImportsIntoAFreshCopy) {
  const std::string scratch = vantrel::testing::ScratchDir();
  const std::string filled = scratch + "/filled.pdf";
  ASSERT_EQ(RunProgram({HostTool(), "fill", CorpusPath("rl-form.pdf"), filled, "email=ada@example.org",
                        "country=Japan", "plan=basic"})
                .exitCode,
            0);
  const auto expected = QpdfValues(filled);
  // The ending of the data file chooses the format, so one loop body covers both. It is also part
  // of the output name, giving imported.xfdf.pdf and imported.fdf.pdf, which keeps the second pass
  // from reading the first one's result.
  for (const std::string ending : {".xfdf", ".fdf"}) {
    const std::string data = scratch + "/values" + ending;
    const auto exported = RunProgram({HostTool(), "forms", filled, "--export", data});
    ASSERT_EQ(exported.exitCode, 0) << exported.output;
    if (ending == ".xfdf") {
      EXPECT_EQ(vantrel::testing::RunToolUncached({"xmllint", "--noout", data}).exitCode, 0);
    }
    const std::string imported = scratch + "/imported" + ending + ".pdf";
    const auto run = RunProgram({HostTool(), "forms", CorpusPath("rl-form.pdf"), "--import", data, imported});
    ASSERT_EQ(run.exitCode, 0) << run.output;
    EXPECT_EQ(QpdfValues(imported), expected) << ending;
  }
}

// A rich-text free text imported from XFDF without an appearance of its
// own gets one drawn from its RC and DS: the words in the DS face, colour
// and size, which pdftotext reads.
TEST(HostForms, ImportedRichFreeTextIsDrawn) {
  // The default appearance and the default style in this data disagree on purpose: black Helvetica
  // at 12 against green Times at 10. The checks below can therefore tell which of the two the
  // drawing followed.
  const std::string scratch = vantrel::testing::ScratchDir();
  const std::string xfdf = scratch + "/rich.xfdf";
  const std::string body =
      "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
      "<xfdf xmlns=\"http://ns.adobe.com/xfdf/\" xml:space=\"preserve\"><annots>"
      "<freetext page=\"0\" rect=\"100,100,400,200\" name=\"ft1\" flags=\"print\">"
      "<contents-richtext><body xmlns=\"http://www.w3.org/1999/xhtml\"><p>Quokka <b>wombat</b> numbat</p>"
      "<p>second line</p></body></contents-richtext>"
      "<defaultappearance>0 0 0 rg /Helv 12 Tf</defaultappearance>"
      "<defaultstyle>font: Times New Roman,serif 10.0pt; text-align:right; color:#00FF00</defaultstyle>"
      "</freetext></annots></xfdf>\n";
  ASSERT_TRUE(vantrel::testing::WriteFileBytes(xfdf, body.data(), body.size()));
  const std::string out = scratch + "/rich.pdf";
  const auto run = RunProgram({HostTool(), "forms", CorpusPath("lo-report.pdf"), "--import", xfdf, out});
  ASSERT_EQ(run.exitCode, 0) << run.output;
  EXPECT_EQ(vantrel::testing::RunToolUncached({"qpdf", "--check", out}).exitCode, 0);
  // qpdf's QDF form writes streams uncompressed, and with object streams disabled the dictionaries
  // are plain text too. Only then can the drawing operators and the font name be found by
  // searching the bytes of the file.
  const std::string qdf = scratch + "/rich-qdf.pdf";
  vantrel::testing::RunToolUncached({"qpdf", "--qdf", "--object-streams=disable", out, qdf});
  const std::vector<uint8_t> bytes = vantrel::testing::ReadFileBytes(qdf);
  const std::string text(bytes.begin(), bytes.end());
  // The bold element splits the first paragraph into three pieces in the source, yet the words are
  // expected in a single shown string.
  const size_t words = text.find("(Quokka wombat numbat) Tj");
  ASSERT_NE(words, std::string::npos) << "no appearance drawing the rich text";
  // The search starts at the first paragraph, so the second one must come after it in the file.
  EXPECT_NE(text.find("(second line) Tj", words), std::string::npos);
  // This cuts out the part from the last BT before the words up to the words themselves, which
  // holds the font and colour operators in force when they are shown. Searching the whole file
  // could match another text object.
  const std::string head = text.substr(text.rfind("BT", words), words - text.rfind("BT", words));
  EXPECT_NE(head.find(" 10 Tf"), std::string::npos) << head;
  // The style's #00FF00 becomes 0 1 0, each channel divided by 255. The default appearance would
  // have given 0 0 0 rg.
  EXPECT_NE(head.find("0 1 0 rg"), std::string::npos) << head;
  EXPECT_NE(text.find("/BaseFont /Times-Roman"), std::string::npos);
  const std::string shown = vantrel::testing::RunToolUncached({"pdftotext", "-f", "1", "-l", "1", out, "-"}).output;
  EXPECT_NE(shown.find("wombat"), std::string::npos) << shown;
}

// The older state of the file is recovered by cutting it, then the annotations exported from the
// full file are imported into it. The final comparison covers the kinds of annotation and how many
// there are of each, not their positions or texts.
TEST(HostForms, AnnotationsExportedAsXfdfRebuildTheFirstRevision) {
  // mu-annots' first revision has the pages without their annotations.
  const std::vector<uint8_t> bytes = vantrel::testing::ReadFileBytes(CorpusPath("mu-annots.pdf"));
  const std::string text(bytes.begin(), bytes.end());
  // An incremental update is appended after the old end of the file, so the first %%EOF closes the
  // first revision. The part up to there is a complete PDF, since its cross-reference offsets
  // count from the start of the file. The 5 added below is the length of the marker.
  const size_t end = text.find("%%EOF");
  ASSERT_NE(end, std::string::npos);
  const std::string scratch = vantrel::testing::ScratchDir();
  const std::string first = scratch + "/first.pdf";
  const std::string firstText = text.substr(0, end + 5) + "\n";
  ASSERT_TRUE(vantrel::testing::WriteFileBytes(first, firstText.data(), firstText.size()));
  // The starting file must have no annotations of its own, otherwise the match at the end would
  // not show that the import created them.
  ASSERT_TRUE(QpdfSubtypes(first).empty());
  const std::string data = scratch + "/annots.xfdf";
  ASSERT_EQ(RunProgram({HostTool(), "forms", CorpusPath("mu-annots.pdf"), "--export", data, "--annotations"}).exitCode,
            0);
  const std::string rebuilt = scratch + "/rebuilt.pdf";
  const auto run = RunProgram({HostTool(), "forms", first, "--import", data, rebuilt});
  ASSERT_EQ(run.exitCode, 0) << run.output;
  EXPECT_EQ(QpdfSubtypes(rebuilt), QpdfSubtypes(CorpusPath("mu-annots.pdf")));
}

// As with fill, a wrong command line exits with 2 and data that cannot be used with 1. The listed
// cases cover an unknown ending, an unreadable file, content of the wrong kind, a missing output
// name and an option given without its partner.
TEST(HostForms, ExportAndImportErrorsAreClear) {
  const std::string input = CorpusPath("rl-form.pdf");
  const std::string scratch = vantrel::testing::ScratchDir();
  const std::string garbage = scratch + "/garbage.fdf";
  ASSERT_TRUE(vantrel::testing::WriteFileBytes(garbage, "garbage", 7));
  struct Case {
    std::vector<std::string> arguments;
    int exitCode;
    const char* message;
  };
  for (const Case& c : {Case{{"--export", scratch + "/values.txt"}, 2, "ending in .xfdf or .fdf"},
                        Case{{"--import", scratch + "/missing.fdf", scratch + "/out.pdf"}, 1, "cannot read"},
                        Case{{"--import", garbage, scratch + "/out.pdf"}, 1, "is no FDF file"},
                        Case{{"--import", garbage}, 2, "needs INPUT and OUTPUT"},
                        Case{{"--annotations"}, 2, "--annotations goes with --export"}}) {
    std::vector<std::string> argv = {HostTool(), "forms", input};
    argv.insert(argv.end(), c.arguments.begin(), c.arguments.end());
    const auto run = RunProgram(argv);
    EXPECT_EQ(run.exitCode, c.exitCode) << run.output;
    EXPECT_NE(run.standardError.find(c.message), std::string::npos) << run.standardError;
  }
  // One check after the loop is enough: the two cases that name out.pdf as their output both have
  // to fail before anything is written there.
  EXPECT_FALSE(std::filesystem::exists(scratch + "/out.pdf"));
}

// A one-page PDF with `annots` (dictionaries) on its page.
std::string OnePagePdf(const std::vector<std::string>& annots) {
  // Objects are numbered by their place in this list, starting at 1: catalog 1, page tree 2, page
  // 3. The page's body stays empty at first because its /Annots array needs the numbers of the
  // annotations, which are added after it.
  std::vector<std::string> bodies = {"<< /Type /Catalog /Pages 2 0 R >>", "<< /Type /Pages /Kids [3 0 R] /Count 1 >>",
                                     ""};
  std::string list;
  for (size_t i = 0; i < annots.size(); ++i) {
    bodies.push_back(annots[i]);
    // Annotations start at object 4, so two of them give "4 0 R 5 0 R ". With none the page gets
    // an empty /Annots array, which is how the bare target file of the round trip is made.
    list += std::to_string(4 + i) + " 0 R ";
  }
  bodies[2] = "<< /Type /Page /Parent 2 0 R /MediaBox [0 0 300 300] /Annots [" + list + "] >>";
  return model_test::BuildPdf(bodies).bytes;
}

// The /Contents and /RC of the first annotation of page 1, as qpdf reads them.
std::pair<std::string, std::string> QpdfTexts(const std::string& path) {
  // The search goes by /Subtype /FreeText over qpdf's object map and returns the first match in
  // that order. It is meant for files with one free text annotation. A parse failure or no match
  // gives a pair of empty strings.
  const auto run = vantrel::testing::RunToolUncached({"qpdf", "--json=2", "--json-key=qpdf", path});
  JsonValue root;
  if (!pdfium_test::ParseJson(run.output, &root)) return {};
  const JsonValue* objects = root.Find("qpdf") && root.Find("qpdf")->items.size() > 1 ? &root.Find("qpdf")->items[1] : nullptr;
  for (size_t i = 0; objects && i < objects->members.size(); ++i) {
    const JsonValue* value = objects->members[i].value.Find("value");
    if (!value || !value->Find("/Subtype") || value->Find("/Subtype")->text != "/FreeText") continue;
    return {value->Find("/Contents") ? value->Find("/Contents")->text : "",
            value->Find("/RC") ? value->Find("/RC")->text : ""};
  }
  return {};
}

// Both the plain text and the rich text of a comment have to survive export and import into
// another file. They are read back through qpdf on both sides, so the comparison does not depend
// on how either file escapes its strings.
TEST(HostForms, RichTextCommentsRoundTripByteForByte) {
  const std::string scratch = vantrel::testing::ScratchDir();
  const std::string commented = scratch + "/rich.pdf";
  // The nested spans, the colour in the inner one and the bold part inside a word leave many
  // places where a rewrite could add or drop a space or an element. The text has no parentheses or
  // backslashes, so it can stand in a PDF literal string without escapes.
  const std::string rc =
      "<?xml version=\"1.0\"?><body xmlns=\"http://www.w3.org/1999/xhtml\"><p>The <span>big <span "
      "style=\"color:#FF0000\">red</span> zeppelin</span></p><p><span>Wom<b>bat</b> rides</span> on</p></body>";
  const std::string pdf = OnePagePdf({"<< /Type /Annot /Subtype /FreeText /Rect [10 10 200 100] /DA (/Helv 12 Tf) "
                                      "/Contents (The big red zeppelin\rWombat rides on) /RC (" + rc + ") >>"});
  ASSERT_TRUE(vantrel::testing::WriteFileBytes(commented, pdf.data(), pdf.size()));
  // The target has the same single page but no annotation, so what qpdf finds after the import
  // must come from the data file.
  const std::string bare = scratch + "/bare.pdf";
  const std::string barePdf = OnePagePdf({});
  ASSERT_TRUE(vantrel::testing::WriteFileBytes(bare, barePdf.data(), barePdf.size()));
  const std::string data = scratch + "/rich.xfdf";
  const auto exported = RunProgram({HostTool(), "forms", commented, "--export", data, "--annotations"});
  ASSERT_EQ(exported.exitCode, 0) << exported.output;
  const std::vector<uint8_t> xfdf = vantrel::testing::ReadFileBytes(data);
  const std::string text(xfdf.begin(), xfdf.end());
  // Inside xml:space="preserve" nothing is added between the elements.
  EXPECT_EQ(text.find("\n\t"), std::string::npos) << text;
  const std::string rebuilt = scratch + "/rich-rebuilt.pdf";
  const auto imported = RunProgram({HostTool(), "forms", bare, "--import", data, rebuilt});
  ASSERT_EQ(imported.exitCode, 0) << imported.output;
  const auto before = QpdfTexts(commented);
  const auto after = QpdfTexts(rebuilt);
  // The helper returns empty strings when it finds nothing, and two empty pairs would compare
  // equal. This makes sure there was a comment to compare.
  ASSERT_FALSE(before.first.empty());
  EXPECT_EQ(after.first, before.first);
  EXPECT_EQ(after.second, before.second);
}

// Each data file holds one entry that fits the document followed by one that does not. An import
// that applied entries as it met them would leave the first one behind, so the check on the output
// shows that the data is accepted or refused as a whole.
TEST(HostForms, DataNamingWhatTheFileLacksWritesNothing) {
  const std::string scratch = vantrel::testing::ScratchDir();
  const std::string page = scratch + "/page.xfdf";
  const std::string pageText =
      "<?xml version=\"1.0\"?><xfdf xmlns=\"http://ns.adobe.com/xfdf/\"><annots>"
      "<square page=\"0\" rect=\"1,1,9,9\"/><square page=\"5\" name=\"far\" rect=\"1,1,9,9\"/></annots></xfdf>";
  ASSERT_TRUE(vantrel::testing::WriteFileBytes(page, pageText.data(), pageText.size()));
  const std::string field = scratch + "/field.fdf";
  const std::string fieldText =
      "%FDF-1.2\n1 0 obj\n<</FDF <</Fields [<</T(name)/V(Ada)>><</T(nosuch)/V(x)>>]>>>>\nendobj\n"
      "trailer\n<</Root 1 0 R>>\n%%EOF\n";
  ASSERT_TRUE(vantrel::testing::WriteFileBytes(field, fieldText.data(), fieldText.size()));
  // XFDF counts pages from 0, so page="5" is reported as page 6, while the annotation's own
  // position in the message counts from 1. The messages start with the path of the data file and
  // quote the attribute as written, which lets a user find the entry.
  const struct {
    std::string data;
    std::string message;
  } cases[] = {
      {page, page + ": annotation 2 (<square> named \"far\") is for page 6 (page=\"5\"), but the document has 1 "
                    "page; nothing was written"},
      {field, field + ": the field \"nosuch\" is not in the document; nothing was written"},
  };
  for (const auto& c : cases) {
    const std::string output = scratch + "/refused.pdf";
    // The second half of each pass leaves a file at this path, so it has to be removed before the
    // next case can check that nothing was created.
    std::filesystem::remove(output);
    auto run = RunProgram({HostTool(), "forms", CorpusPath("rl-form.pdf"), "--import", c.data, output});
    EXPECT_EQ(run.exitCode, 1) << run.output;
    EXPECT_NE(run.standardError.find(c.message), std::string::npos) << run.standardError;
    EXPECT_FALSE(std::filesystem::exists(output));
    // A file already at the output stays as it was.
    ASSERT_TRUE(vantrel::testing::WriteFileBytes(output, "kept", 4));
    // The same import runs again with a file already in place. Absence can no longer be tested
    // here, so the four bytes are compared instead: a refused import must neither truncate nor
    // replace an existing output.
    run = RunProgram({HostTool(), "forms", CorpusPath("rl-form.pdf"), "--import", c.data, output});
    EXPECT_EQ(run.exitCode, 1) << run.output;
    const std::vector<uint8_t> kept = vantrel::testing::ReadFileBytes(output);
    EXPECT_EQ(std::string(kept.begin(), kept.end()), "kept");
  }
}

// A document without fields is a valid answer and not an error, so the exit code is 0 and the
// sentence goes to standard output.
TEST(HostForms, AFileWithoutFieldsSaysSo) {
  const auto run = RunProgram({HostTool(), "forms", CorpusPath("lo-report.pdf")});
  ASSERT_EQ(run.exitCode, 0) << run.output;
  EXPECT_EQ(run.standardOutput, CorpusPath("lo-report.pdf") + " has no form fields\n");
}

}  // namespace

TEST(HostForms, JsonListsTheOptionsFillAccepts) {
  const std::string input = CorpusPath("rl-form.pdf");
  const auto qpdf = vantrel::testing::RunToolUncached({"qpdf", "--json=2", "--json-key=acroform", input});
  JsonValue qpdfRoot;
  ASSERT_TRUE(pdfium_test::ParseJson(qpdf.output, &qpdfRoot));
  std::map<std::string, std::vector<std::string>> choices;
  for (const JsonValue& field : qpdfRoot.Find("acroform")->Find("fields")->items) {
    std::vector<std::string>& list = choices[field.Find("fullname")->text];
    // A full name that occurs again returns the same list, so clearing it first makes the last
    // entry count instead of adding the choices up twice.
    list.clear();
    for (const JsonValue& choice : field.Find("choices")->items) list.push_back(choice.text);
  }
  const auto run = RunProgram({HostTool(), "forms", input, "--json"});
  ASSERT_EQ(run.exitCode, 0) << run.output;
  JsonValue root;
  ASSERT_TRUE(pdfium_test::ParseJson(run.standardOutput, &root)) << run.standardOutput;
  std::map<std::string, std::vector<std::string>> listed;
  for (const JsonValue& field : root.items) {
    const JsonValue* options = field.Find("options");
    // The options key is required even for a text field, where its list is empty. A script can
    // then loop over it without testing for the key.
    ASSERT_TRUE(options) << field.Find("name")->text;
    // A field with an empty options list gets no entry in the map here; looking up "email" below
    // then creates an empty one.
    for (const JsonValue& option : options->items) listed[field.Find("name")->text].push_back(option.text);
  }
  // Choice fields list qpdf's choices; buttons the export values of their
  // widgets; text fields nothing.
  EXPECT_EQ(listed["country"], choices["country"]);
  // These are vector comparisons, so the order of the options counts as well as their texts.
  EXPECT_EQ(listed["colours"], choices["colours"]);
  EXPECT_EQ(listed["plan"], (std::vector<std::string>{"basic", "pro", "team"}));
  EXPECT_EQ(listed["agree"], (std::vector<std::string>{"Yes"}));
  EXPECT_TRUE(listed["email"].empty());
}

namespace {

// The PDF box {left, bottom, right, top} in points.
struct Box {
  // PDF coordinates start at the bottom left and grow upwards, whereas image rows start at the
  // top. ChangedAndInk does the conversion, so boxes are written here as they stand in a field's
  // /Rect.
  double left, bottom, right, top;
};

// Pixels inside `box` (images at 72 dpi, one pixel a point) that differ
// between the two images, and the dark ones of `after` there.
std::pair<int, int> ChangedAndInk(const vantrel::testing::RgbImage& before, const vantrel::testing::RgbImage& after,
                                  const Box& box) {
  const double height = after.height;
  int changed = 0;
  int ink = 0;
  // Images of different sizes cannot be compared pixel by pixel. The result of -1 for both counts
  // fails the callers' lower limits, so a changed page size does not pass unnoticed.
  if (before.width != after.width || before.height != after.height) return {-1, -1};
  // The vertical axis is flipped here: on a page 300 points high, a box from 240 to 260 covers
  // rows 40 to 59, and with left 20 and right 40 that makes 400 pixels. Clamping to the image
  // keeps the index below in range when a box reaches over the page's edge.
  for (int y = std::max(0, static_cast<int>(height - box.top)); y < std::min(after.height, static_cast<int>(height - box.bottom));
       ++y) {
    for (int x = std::max(0, static_cast<int>(box.left)); x < std::min(after.width, static_cast<int>(box.right)); ++x) {
      // Pixels are three bytes each in rows without padding, so row 40, column 20 of an image 300
      // wide starts at (40 * 300 + 20) * 3 = 36060.
      const size_t at = (static_cast<size_t>(y) * after.width + x) * 3;
      bool differs = false;
      int grey = 0;
      for (int c = 0; c < 3; ++c) {
        differs = differs || before.rgb[at + c] != after.rgb[at + c];
        grey += after.rgb[at + c];
      }
      changed += differs;
      // Ink is judged by the mean of the three channels in the later image alone, so a border that
      // was there before counts too. That is why callers also ask for changed pixels.
      ink += grey / 3 < vantrel::testing::kInkGreyBelow;
    }
  }
  return {changed, ink};
}

// False stands for a missing entry, a value that is not a boolean and output that could not be
// parsed, as well as for a plain false. Only a true flag gives true.
bool QpdfNeedAppearances(const std::string& path) {
  const auto run = vantrel::testing::RunToolUncached({"qpdf", "--json=2", "--json-key=acroform", path});
  JsonValue root;
  if (!pdfium_test::ParseJson(run.output, &root) || !root.Find("acroform")) return false;
  const JsonValue* need = root.Find("acroform")->Find("needappearances");
  return need && need->kind == JsonValue::Kind::kBool && need->boolean;
}

// One field to fill and what to expect of it. The assignment goes to the command line as it is, so
// it may address the field by name or as #N, and the box must lie where that field's widget is on
// the page under test.
struct FilledField {
  std::string assignment;
  std::string shown;  // what pdftotext finds of the value
  Box box;
};

// Fills `input` into `output`, then checks that each field's rectangle
// changes and holds ink in mutool's and pdftoppm's images of `page`.
void ExpectDrawn(const std::string& input, const std::string& output, const std::vector<FilledField>& fields,
                 int page = 1) {
  // The fields are filled in one run, so the widgets are judged together in one saved file. An
  // ASSERT that fails in here leaves this helper only; the calling test goes on with its next
  // case.
  std::vector<std::string> argv = {HostTool(), "fill", input, output};
  for (const FilledField& field : fields) argv.push_back(field.assignment);
  const auto run = RunProgram(argv);
  ASSERT_EQ(run.exitCode, 0) << run.output;
  EXPECT_EQ(run.standardError, "") << "every widget is drawn, no NeedAppearances note";
  EXPECT_FALSE(QpdfNeedAppearances(output));
  // pdftotext's words with the spaces taken out (comb cells stand apart).
  auto text = vantrel::testing::RunToolUncached({"pdftotext", "-layout", output, "-"});
  // Spaces are removed from both the page text and the value sought, so "H E L L O" in comb cells
  // matches "HELLO" and "Changed text here" is looked up as "Changedtexthere". Line breaks stay,
  // so a value has to appear on one line.
  std::erase(text.output, ' ');
  // Two independent renderers are used because an appearance that one of them accepts may be
  // missing in the other. Each compares its own images before and after, so differences between
  // the renderers do not matter.
  for (const bool mutool : {false, true}) {
    const auto before = mutool ? vantrel::testing::MutoolPage(input, page, 72) : vantrel::testing::PdftoppmPage(input, page, 72);
    const auto after = mutool ? vantrel::testing::MutoolPage(output, page, 72) : vantrel::testing::PdftoppmPage(output, page, 72);
    // A rendering without any pixels has nothing to compare, so the helper stops before looking at
    // the fields.
    ASSERT_GT(after.width, 0);
    for (const FilledField& field : fields) {
      SCOPED_TRACE(field.assignment + (mutool ? " (mutool)" : " (pdftoppm)"));
      const auto [changed, ink] = ChangedAndInk(before, after, field.box);
      // The limits are low because a short word covers little of its rectangle, yet high enough
      // that a few stray pixels do not pass. The first shows that the drawing changed, the second
      // that something dark is there and the field was not just blanked.
      EXPECT_GT(changed, 40);
      EXPECT_GT(ink, 20);
      // The page text comes from pdftotext and is the same for both renderers, so it is checked in
      // one of the two passes.
      if (!mutool) {
        std::string shown = field.shown;
        std::erase(shown, ' ');
        EXPECT_NE(text.output.find(shown), std::string::npos) << text.output;
      }
    }
  }
}

TEST(HostFill, NewValuesAreDrawnInTheirRectangles) {
  for (const char* tool : {"qpdf", "pdftoppm", "mutool", "pdftotext"})
    if (!vantrel::testing::ToolAvailable(tool)) GTEST_SKIP() << "no " << tool;
  const std::string scratch = vantrel::testing::ScratchDir();
  const struct {
    const char* file;
    std::vector<FilledField> fields;
  } cases[] = {
      {"rl-form.pdf",
       {{"name=Zyx Quorum", "Zyx Quorum", {140, 730, 390, 750}},
        {"email=zz@qq.org", "zz@qq.org", {140, 690, 390, 710}},
        {"country=Japan", "Japan", {140, 570, 290, 590}}}},
      // Plain, then comb (MaxLen 10 cells) text fields made by another
      // producer, each reached by its place in the list.
      {"pdfjs/annotation-text-widget.pdf",
       {{"#1=Changed text here", "Changed text here", {147.2, 751.3, 591.4, 771.1}},
        {"#6=HELLOWORLD", "HELLOWORLD", {146, 571.3, 591.4, 591.1}}}},
      {"pdfjs/fields_order.pdf",
       {{"Text1=Alpha beta", "Alpha beta", {73, 480.9, 223, 502.8}},
        {"Text3=Gamma", "Gamma", {149.4, 595.3, 299.4, 617.2}}}},
      {"pdfjs/file_pdfjs_form.pdf", {{"textfield=Filled in", "Filled in", {141.8, 700.4, 283.4, 714.5}}}},
  };
  // The counter gives each case its own file, drawn0.pdf to drawn3.pdf, so the results can be
  // looked at side by side after a failure.
  int index = 0;
  for (const auto& c : cases) {
    SCOPED_TRACE(c.file);
    ExpectDrawn(CorpusPath(c.file), scratch + "/drawn" + std::to_string(index++) + ".pdf", c.fields);
  }
}

// A page with a check box without appearance (4), a text field of MaxLen 5
// (5) and a text field with an empty name (6); Helv in DR (7).
std::string SmallForm() {
  // The object numbers inside these strings follow from the order of the list, so inserting a body
  // shifts the references after it. The order in /Fields matters too: the tests address the third
  // field as #3 and expect #4 not to exist.
  return model_test::BuildPdf({
                                  "<< /Type /Catalog /Pages 2 0 R /AcroForm << /Fields [4 0 R 5 0 R 6 0 R] /DA (/Helv 0 "
                                  "Tf 0 g) /DR << /Font << /Helv 7 0 R >> >> >> >>",
                                  "<< /Type /Pages /Kids [3 0 R] /Count 1 >>",
                                  "<< /Type /Page /Parent 2 0 R /MediaBox [0 0 300 300] /Annots [4 0 R 5 0 R 6 0 R] >>",
                                  "<< /Type /Annot /Subtype /Widget /FT /Btn /T (agree) /Rect [20 240 40 260] /P 3 0 "
                                  "R /F 4 /MK << /BC [0] >> >>",
                                  "<< /Type /Annot /Subtype /Widget /FT /Tx /T (code) /MaxLen 5 /Rect [20 190 200 210] "
                                  "/P 3 0 R /F 4 /DA (/Helv 12 Tf 0 g) >>",
                                  "<< /Type /Annot /Subtype /Widget /FT /Tx /T () /Rect [20 140 200 160] /P 3 0 R /F 4 "
                                  "/DA (/Helv 12 Tf 0 0 1 rg) /Q 1 >>",
                                  "<< /Type /Font /Subtype /Type1 /BaseFont /Helvetica /Encoding /WinAnsiEncoding >>",
                              })
      .bytes;
}

TEST(HostFill, ACheckBoxWithoutAppearanceIsDrawnCheckedAndReadsBack) {
  for (const char* tool : {"qpdf", "pdftoppm", "mutool"})
    if (!vantrel::testing::ToolAvailable(tool)) GTEST_SKIP() << "no " << tool;
  const std::string scratch = vantrel::testing::ScratchDir();
  const std::string input = scratch + "/small-form.pdf";
  const std::string bytes = SmallForm();
  ASSERT_TRUE(vantrel::testing::WriteFileBytes(input, bytes.data(), bytes.size()));
  const std::string output = scratch + "/small-filled.pdf";
  // "12345" has exactly the five characters that MaxLen allows, so this also covers the upper
  // limit being accepted. The boxes repeat the /Rect entries of SmallForm and have to change with
  // them.
  ExpectDrawn(input, output, {{"agree=Yes", "", {20, 240, 40, 260}}, {"code=12345", "12345", {20, 190, 200, 210}}});
  EXPECT_EQ(Listed(output), (std::map<std::string, std::string>{{"agree", "Yes"}, {"code", "12345"}, {"", ""}}));
  auto values = QpdfValues(output);
  EXPECT_EQ(values["agree"], "Yes");
  // The nameless field is the third of the list; poppler draws it.
  const std::string named = scratch + "/small-nameless.pdf";
  // Positions count from 1 in the order of /Fields: agree, code, then the nameless one. The input
  // is the unfilled form again, so the images compared below differ by this one field.
  const auto run = RunProgram({HostTool(), "fill", input, named, "#3=Nameless"});
  ASSERT_EQ(run.exitCode, 0) << run.output;
  EXPECT_EQ(Listed(named)[""], "Nameless");
  const auto [changed, ink] = ChangedAndInk(vantrel::testing::PdftoppmPage(input, 1, 72),
                                            vantrel::testing::PdftoppmPage(named, 1, 72), {20, 140, 200, 160});
  EXPECT_GT(changed, 40);
  EXPECT_GT(ink, 20);
}

// Two outcomes are kept apart here. A value that breaks a rule of the field is refused with exit
// code 1 and no output; a value the field may hold but its font cannot show is saved, with a note
// and a request to viewers.
TEST(HostFill, RefusedValuesWriteNothingAndUndrawableOnesAskViewers) {
  if (!vantrel::testing::ToolAvailable("qpdf")) GTEST_SKIP() << "no qpdf";
  const std::string scratch = vantrel::testing::ScratchDir();
  const std::string input = scratch + "/small-form.pdf";
  const std::string bytes = SmallForm();
  ASSERT_TRUE(vantrel::testing::WriteFileBytes(input, bytes.data(), bytes.size()));
  const std::string output = scratch + "/refused.pdf";
  // One argument holds at most 128 KiB.
  const std::string big(100000, 'x');
  const struct {
    std::string file;
    std::string pair;
    std::string message;
  } cases[] = {
      {input, "code=123456", "field \"code\" takes at most 5 characters (MaxLen); the value has 6; nothing was written"},
      {input, "code=" + big, "takes at most 5 characters (MaxLen); the value has 100000"},
      // MaxLen counts characters, not bytes.
      {input, "code=\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9", "the value has 6"},
      {input, "#4=x", "has 3 fields; there is no #4"},
      {CorpusPath("rl-form.pdf"), "country=Atlantis",
       "field \"country\" is a combo box without free text; \"Atlantis\" is none of its options (France, Germany, "
       "Japan, Korea); nothing was written"},
  };
  // The cases share the output path and none may create it. The accepted fill after the loop
  // writes to the same path, so it has to stay behind the loop.
  for (const auto& c : cases) {
    SCOPED_TRACE(c.message);
    const auto run = RunProgram({HostTool(), "fill", c.file, output, c.pair});
    // The output is cut to 400 characters because one case passes a value of 100000, which could
    // otherwise flood the failure report.
    EXPECT_EQ(run.exitCode, 1) << run.output.substr(0, 400);
    EXPECT_NE(run.standardError.find(c.message), std::string::npos) << run.standardError.substr(0, 400);
    EXPECT_FALSE(std::filesystem::exists(output));
  }
  // Five characters are taken, an option's label or value too.
  EXPECT_EQ(RunProgram({HostTool(), "fill", input, output, "code=\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9"}).exitCode, 0);
  // The accented letters are within WinAnsiEncoding, which the form's Helvetica uses, so the value
  // can be drawn and viewers need not be asked. It takes ten bytes but five characters, just
  // within MaxLen.
  EXPECT_FALSE(QpdfNeedAppearances(output));
  // Helvetica cannot show Japanese: the value is stored, and viewers are
  // asked to draw it.
  const std::string japanese = scratch + "/japanese.pdf";
  // The two characters take six bytes, so a limit counted in bytes would refuse them before the
  // font came into play.
  const auto run = RunProgram({HostTool(), "fill", input, japanese, "code=\xE6\x97\xA5\xE6\x9C\xAC"});
  ASSERT_EQ(run.exitCode, 0) << run.output;
  // The note goes to standard error while the exit code stays 0, since the file was written and
  // holds the value. ExpectDrawn relies on the reverse: with drawable values standard error stays
  // empty.
  EXPECT_NE(run.standardError.find("1 widget could not be drawn with the new value; NeedAppearances is set"),
            std::string::npos)
      << run.standardError;
  EXPECT_TRUE(QpdfNeedAppearances(japanese));
  EXPECT_EQ(QpdfValues(japanese)["code"], "\xE6\x97\xA5\xE6\x9C\xAC");
}

}  // namespace
