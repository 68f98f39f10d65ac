// `vantrel forms` and `vantrel fill` on rl-form: the listing gives qpdf's
// fields and values; fill's values reach qpdf's acroform view, poppler's
// text and the listing of the saved file; refused values, unknown names
// and bad pairs fail with a clear message and write nothing. --export as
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
#include "tests/support/test_paths.h"
#include "tests/tools/run_program.h"

namespace {

using pdfium_test::JsonValue;
using vantrel::testing::CorpusPath;
using vantrel::testing::HostTool;
using vantrel::testing::RunProgram;

// Field name -> value text without qpdf's "u:" or "/" prefix.
std::map<std::string, std::string> QpdfValues(const std::string& path) {
  std::map<std::string, std::string> values;
  const auto run = vantrel::testing::RunToolUncached({"qpdf", "--json=2", "--json-key=acroform", path});
  JsonValue root;
  if (!pdfium_test::ParseJson(run.output, &root)) return values;
  const JsonValue* fields = root.Find("acroform") ? root.Find("acroform")->Find("fields") : nullptr;
  if (!fields) return values;
  for (const JsonValue& field : fields->items) {
    std::string value = field.Find("value") ? field.Find("value")->text : "";
    if (value.rfind("u:", 0) == 0) value = value.substr(2);
    if (value.rfind("/", 0) == 0) value = value.substr(1);
    values.emplace(field.Find("fullname")->text, value);
  }
  return values;
}

// The listing's {name: value}.
std::map<std::string, std::string> Listed(const std::string& path) {
  std::map<std::string, std::string> values;
  const auto run = RunProgram({HostTool(), "forms", path, "--json"});
  EXPECT_EQ(run.exitCode, 0) << run.output;
  JsonValue root;
  EXPECT_TRUE(pdfium_test::ParseJson(run.standardOutput, &root)) << run.standardOutput;
  for (const JsonValue& field : root.items) values[field.Find("name")->text] = field.Find("value")->text;
  return values;
}

TEST(HostForms, ListingMatchesQpdf) {
  const std::string input = CorpusPath("rl-form.pdf");
  EXPECT_EQ(Listed(input), QpdfValues(input));
  const auto run = RunProgram({HostTool(), "forms", input});
  EXPECT_NE(run.standardOutput.find("plan (radiobutton): pro\n"), std::string::npos) << run.output;
}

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
  EXPECT_EQ(values["colours"], "red");
  EXPECT_EQ(Listed(output), values);
  const auto text = vantrel::testing::RunToolUncached({"pdftotext", output, "-"});
  for (const char* shown : {"Ada Lovelace", "ada@example.org", "Japan"})
    EXPECT_NE(text.output.find(shown), std::string::npos) << shown;
}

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
  EXPECT_EQ(nonePlain.standardOutput, "no form fonts\n");
  const auto both = RunProgram({HostTool(), "forms", input, "--fonts", "--export", "x.fdf"});
  EXPECT_EQ(both.exitCode, 2);
  EXPECT_NE(both.standardError.find("--fonts or --export"), std::string::npos) << both.standardError;
}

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
  const JsonValue* objects = root.Find("qpdf") && root.Find("qpdf")->items.size() > 1 ? &root.Find("qpdf")->items[1]
                                                                                     : nullptr;
  if (!objects) return subtypes;
  for (const auto& member : objects->members) {
    const JsonValue* value = member.value.Find("value");
    const JsonValue* type = value ? value->Find("/Type") : nullptr;
    const JsonValue* subtype = value ? value->Find("/Subtype") : nullptr;
    if (type && type->text == "/Annot" && subtype) subtypes.push_back(subtype->text);
  }
  std::sort(subtypes.begin(), subtypes.end());
  return subtypes;
}

TEST(HostForms, ExportedDataImportsIntoAFreshCopy) {
  const std::string scratch = vantrel::testing::ScratchDir();
  const std::string filled = scratch + "/filled.pdf";
  ASSERT_EQ(RunProgram({HostTool(), "fill", CorpusPath("rl-form.pdf"), filled, "email=ada@example.org",
                        "country=Japan", "plan=basic"})
                .exitCode,
            0);
  const auto expected = QpdfValues(filled);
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
  const std::string qdf = scratch + "/rich-qdf.pdf";
  vantrel::testing::RunToolUncached({"qpdf", "--qdf", "--object-streams=disable", out, qdf});
  const std::vector<uint8_t> bytes = vantrel::testing::ReadFileBytes(qdf);
  const std::string text(bytes.begin(), bytes.end());
  const size_t words = text.find("(Quokka wombat numbat) Tj");
  ASSERT_NE(words, std::string::npos) << "no appearance drawing the rich text";
  EXPECT_NE(text.find("(second line) Tj", words), std::string::npos);
  const std::string head = text.substr(text.rfind("BT", words), words - text.rfind("BT", words));
  EXPECT_NE(head.find(" 10 Tf"), std::string::npos) << head;
  EXPECT_NE(head.find("0 1 0 rg"), std::string::npos) << head;
  EXPECT_NE(text.find("/BaseFont /Times-Roman"), std::string::npos);
  const std::string shown = vantrel::testing::RunToolUncached({"pdftotext", "-f", "1", "-l", "1", out, "-"}).output;
  EXPECT_NE(shown.find("wombat"), std::string::npos) << shown;
}

TEST(HostForms, AnnotationsExportedAsXfdfRebuildTheFirstRevision) {
  // mu-annots' first revision has the pages without their annotations.
  const std::vector<uint8_t> bytes = vantrel::testing::ReadFileBytes(CorpusPath("mu-annots.pdf"));
  const std::string text(bytes.begin(), bytes.end());
  const size_t end = text.find("%%EOF");
  ASSERT_NE(end, std::string::npos);
  const std::string scratch = vantrel::testing::ScratchDir();
  const std::string first = scratch + "/first.pdf";
  const std::string firstText = text.substr(0, end + 5) + "\n";
  ASSERT_TRUE(vantrel::testing::WriteFileBytes(first, firstText.data(), firstText.size()));
  ASSERT_TRUE(QpdfSubtypes(first).empty());
  const std::string data = scratch + "/annots.xfdf";
  ASSERT_EQ(RunProgram({HostTool(), "forms", CorpusPath("mu-annots.pdf"), "--export", data, "--annotations"}).exitCode,
            0);
  const std::string rebuilt = scratch + "/rebuilt.pdf";
  const auto run = RunProgram({HostTool(), "forms", first, "--import", data, rebuilt});
  ASSERT_EQ(run.exitCode, 0) << run.output;
  EXPECT_EQ(QpdfSubtypes(rebuilt), QpdfSubtypes(CorpusPath("mu-annots.pdf")));
}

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
  EXPECT_FALSE(std::filesystem::exists(scratch + "/out.pdf"));
}

// A one-page PDF with `annots` (dictionaries) on its page.
std::string OnePagePdf(const std::vector<std::string>& annots) {
  std::vector<std::string> bodies = {"<< /Type /Catalog /Pages 2 0 R >>", "<< /Type /Pages /Kids [3 0 R] /Count 1 >>",
                                     ""};
  std::string list;
  for (size_t i = 0; i < annots.size(); ++i) {
    bodies.push_back(annots[i]);
    list += std::to_string(4 + i) + " 0 R ";
  }
  bodies[2] = "<< /Type /Page /Parent 2 0 R /MediaBox [0 0 300 300] /Annots [" + list + "] >>";
  return model_test::BuildPdf(bodies).bytes;
}

// The /Contents and /RC of the first annotation of page 1, as qpdf reads them.
std::pair<std::string, std::string> QpdfTexts(const std::string& path) {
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

TEST(HostForms, RichTextCommentsRoundTripByteForByte) {
  const std::string scratch = vantrel::testing::ScratchDir();
  const std::string commented = scratch + "/rich.pdf";
  const std::string rc =
      "<?xml version=\"1.0\"?><body xmlns=\"http://www.w3.org/1999/xhtml\"><p>The <span>big <span "
      "style=\"color:#FF0000\">red</span> zeppelin</span></p><p><span>Wom<b>bat</b> rides</span> on</p></body>";
  const std::string pdf = OnePagePdf({"<< /Type /Annot /Subtype /FreeText /Rect [10 10 200 100] /DA (/Helv 12 Tf) "
                                      "/Contents (The big red zeppelin\rWombat rides on) /RC (" + rc + ") >>"});
  ASSERT_TRUE(vantrel::testing::WriteFileBytes(commented, pdf.data(), pdf.size()));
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
  ASSERT_FALSE(before.first.empty());
  EXPECT_EQ(after.first, before.first);
  EXPECT_EQ(after.second, before.second);
}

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
    std::filesystem::remove(output);
    auto run = RunProgram({HostTool(), "forms", CorpusPath("rl-form.pdf"), "--import", c.data, output});
    EXPECT_EQ(run.exitCode, 1) << run.output;
    EXPECT_NE(run.standardError.find(c.message), std::string::npos) << run.standardError;
    EXPECT_FALSE(std::filesystem::exists(output));
    // A file already at the output stays as it was.
    ASSERT_TRUE(vantrel::testing::WriteFileBytes(output, "kept", 4));
    run = RunProgram({HostTool(), "forms", CorpusPath("rl-form.pdf"), "--import", c.data, output});
    EXPECT_EQ(run.exitCode, 1) << run.output;
    const std::vector<uint8_t> kept = vantrel::testing::ReadFileBytes(output);
    EXPECT_EQ(std::string(kept.begin(), kept.end()), "kept");
  }
}

TEST(HostForms, AFileWithoutFieldsSaysSo) {
  const auto run = RunProgram({HostTool(), "forms", CorpusPath("lo-report.pdf")});
  ASSERT_EQ(run.exitCode, 0) << run.output;
  EXPECT_EQ(run.standardOutput, "no form fields\n");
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
    ASSERT_TRUE(options) << field.Find("name")->text;
    for (const JsonValue& option : options->items) listed[field.Find("name")->text].push_back(option.text);
  }
  // Choice fields list qpdf's choices; buttons the export values of their
  // widgets; text fields nothing.
  EXPECT_EQ(listed["country"], choices["country"]);
  EXPECT_EQ(listed["colours"], choices["colours"]);
  EXPECT_EQ(listed["plan"], (std::vector<std::string>{"basic", "pro", "team"}));
  EXPECT_EQ(listed["agree"], (std::vector<std::string>{"Yes"}));
  EXPECT_TRUE(listed["email"].empty());
}
