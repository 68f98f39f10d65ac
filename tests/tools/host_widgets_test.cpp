// vantrel widgets: rl-form's widgets with their field kinds, rectangles
// (as qpdf reads them), fonts and own settings; refused command lines.

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "tests/platform/pdf/object/json_value.h"
#include "tests/support/test_paths.h"
#include "tests/tools/run_program.h"

namespace {

using pdfium_test::JsonValue;
using vantrel::testing::CorpusPath;
using vantrel::testing::HostTool;
using vantrel::testing::RunProgram;

}  // namespace

// Only standard output is parsed as JSON, so text on standard error cannot upset the parser; it
// still shows in the message when the exit status is not 0.
TEST(HostWidgets, RlFormWidgetsWithKindsFontsAndSettings) {
  const auto run = RunProgram({HostTool(), "widgets", CorpusPath("rl-form.pdf"), "--json"});
  ASSERT_EQ(run.exitCode, 0) << run.output;
  JsonValue root;
  ASSERT_TRUE(pdfium_test::ParseJson(run.standardOutput, &root)) << run.standardOutput;
  // qpdf's Rect of each widget, in page order; the buttons' DA is the
  // form's, which names Helv too.
  const struct {
    const char* kind;
    double bottom;
    const char* font;
    const char* detail;
  } expected[] = {
      {"TextField", 730, "Helvetica", "quadding left"}, {"TextField", 690, "Helvetica", "quadding left"},
      {"CheckBox", 655, "Helvetica", "style check"},     {"RadioButton", 615, "Helvetica", "style circle"},
      {"RadioButton", 615, "Helvetica", "style circle"}, {"RadioButton", 615, "Helvetica", "style circle"},
      {"ComboBox", 570, "Helvetica", ""},                {"ListBox", 480, "Helvetica", ""},
      {"TextField", 360, "Helvetica", "quadding left"},
  };
  // The loop indexes `expected` by the item's position, so the counts must agree first: a tenth
  // item would read past the nine rows. Rows are matched by order alone.
  ASSERT_EQ(root.items.size(), std::size(expected)) << run.standardOutput;
  for (size_t i = 0; i < root.items.size(); ++i) {
    const JsonValue& item = root.items[i];
    EXPECT_EQ(item.Find("page")->text, "1");
    EXPECT_EQ(item.Find("kind")->text, expected[i].kind) << i;
    const JsonValue* rect = item.Find("rect");
    // Asserted rather than expected because the next line reads the second of the four numbers; a
    // missing rectangle ends the test here.
    ASSERT_TRUE(rect && rect->items.size() == 4) << i;
    // The parser keeps numbers as text, hence the conversion. The second entry is the bottom edge,
    // and the tolerance lets 730.004 pass for 730 but not 730.02.
    EXPECT_NEAR(std::stod(rect->items[1].text), expected[i].bottom, 0.01) << i;
    EXPECT_EQ(item.Find("font")->text, expected[i].font) << i;
    EXPECT_EQ(item.Find("detail")->text, expected[i].detail) << i;
  }
}

TEST(HostWidgets, RefusedCommandLinesSayWhy) {
  const struct {
    // Holds what follows the program's path, which the loop puts in front. Misuse of the command
    // line exits with 2, an input that cannot be used with 1.
    std::vector<std::string> arguments;
    int exitCode;
    const char* says;
  } cases[] = {
      {{"widgets"}, 2, "widgets needs INPUT"},
      {{"widgets", CorpusPath("rl-form.pdf"), "--frobnicate"}, 2, "unknown widgets option"},
      {{"widgets", "/nonexistent/x.pdf"}, 1, "no such file"},
      {{"widgets", CorpusPath("dmg-not-a-pdf.pdf")}, 1, ""},
  };
  for (const auto& c : cases) {
    std::vector<std::string> argv = {HostTool()};
    argv.insert(argv.end(), c.arguments.begin(), c.arguments.end());
    const auto run = RunProgram(argv);
    EXPECT_EQ(run.exitCode, c.exitCode) << run.output;
    // Searches both streams together, so the case does not fix which of them carries the sentence.
    EXPECT_NE(run.output.find(c.says), std::string::npos) << run.output;
  }
}
