// `vantrel forms` and `vantrel fill` on rl-form: the listing gives qpdf's
// fields and values; fill's values reach qpdf's acroform view, poppler's
// text and the listing of the saved file; refused values, unknown names
// and bad pairs fail with a clear message and write nothing.

#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <string>
#include <vector>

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

}  // namespace
