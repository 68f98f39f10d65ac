// `vantrel layers` on real/luatex.pdf: the groups it lists are those of
// the Order qpdf --json=2 shows, in that order with their names; a group
// hidden and saved renders in pdftoppm as the same file with that group
// moved from ON to OFF by hand (qpdf's QDF form, fixed with fix-qdf). Then
// a file without layers and the usage errors.

#include <gtest/gtest.h>

#include <regex>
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

std::string Scratch(const std::string& name) { return vantrel::testing::ScratchDir() + "/" + name; }

std::string ReadText(const std::string& path) {
  const std::vector<uint8_t> bytes = vantrel::testing::ReadFileBytes(path);
  return std::string(bytes.begin(), bytes.end());
}

// The object of qpdf's JSON named `ref` ("12 0 R"): its value or its
// stream dictionary.
const JsonValue* ObjectOf(const JsonValue& objects, const std::string& ref) {
  const JsonValue* entry = objects.Find("obj:" + ref);
  if (!entry) return nullptr;
  // qpdf writes a plain object under "value" and a stream under "stream", with the stream's
  // dictionary one level deeper in "dict".
  if (const JsonValue* value = entry->Find("value")) return value;
  const JsonValue* stream = entry->Find("stream");
  return stream ? stream->Find("dict") : nullptr;
}

// The group names of the default configuration's Order, in order, as qpdf
// shows them ("u:" text strings).
std::vector<std::string> QpdfOrderNames(const std::string& path) {
  JsonValue json;
  EXPECT_TRUE(pdfium_test::ParseJson(vantrel::testing::RunToolUncached({"qpdf", "--json=2", path}).output, &json));
  const JsonValue* qpdf = json.Find("qpdf");
  // In version 2 of the format "qpdf" is an array of two: a header with facts about the file, then
  // the map of objects.
  if (!qpdf || qpdf->items.size() < 2) return {};
  const JsonValue& objects = qpdf->items[1];
  std::vector<std::string> names;
  // The catalog is not looked up through the trailer; each object is tried, and those without
  // /OCProperties, /D and /Order in turn are passed over.
  for (const auto& member : objects.members) {
    const JsonValue* value = member.value.Find("value");
    const JsonValue* properties = value ? value->Find("/OCProperties") : nullptr;
    const JsonValue* config = properties ? properties->Find("/D") : nullptr;
    const JsonValue* order = config ? config->Find("/Order") : nullptr;
    if (!order) continue;
    for (const JsonValue& item : order->items) {
      const JsonValue* group = ObjectOf(objects, item.text);
      const JsonValue* name = group ? group->Find("/Name") : nullptr;
      // "u:visualizer hbox" becomes "visualizer hbox". An entry that leads to no such name still
      // adds "?", so it shows up as a difference in the comparison instead of shortening the list.
      names.push_back(name && name->text.rfind("u:", 0) == 0 ? name->text.substr(2) : "?");
    }
  }
  return names;
}

TEST(HostLayers, LuatexGroupsMatchQpdfsOrder) {
  const std::string input = CorpusPath("real/luatex.pdf");
  const auto run = RunProgram({HostTool(), "layers", input});
  ASSERT_EQ(run.exitCode, 0) << run.output;
  const std::vector<std::string> expected = QpdfOrderNames(input);
  // Pins the reference, so that two empty lists cannot count as a match.
  ASSERT_EQ(expected.size(), 5u);
  std::vector<std::string> listed;
  // The state and the page span are part of the pattern: a group printed as off, or with other
  // pages, is not collected and then fails the comparison as a missing name.
  const std::regex line("group \"([^\"]*)\" on, pages 34-324");
  for (std::sregex_iterator at(run.output.begin(), run.output.end(), line), end; at != end; ++at) {
    listed.push_back((*at)[1]);
  }
  EXPECT_EQ(listed, expected) << run.output;
}

// The reference: luatex in QDF form with the group's reference moved from
// the configuration's ON array into its OFF array, made whole by fix-qdf.
std::string GroupOffByHand(const std::string& input, const std::string& originalRef) {
  // originalRef is the number and generation in the input, such as "1371 0". The QDF form
  // renumbers objects, so the comment qpdf writes above each one is used to find the new number.
  // An empty result means that the text did not have the expected layout and no reference was
  // made.
  const std::string qdf = Scratch("luatex-qdf.pdf");
  vantrel::testing::RunToolUncached({"qpdf", "--qdf", "--object-streams=disable", input, qdf});
  std::string text = ReadText(qdf);
  std::smatch found;
  const std::regex header("%% Original object ID: " + originalRef + "\n(\\d+) 0 obj");
  if (!std::regex_search(text, found, header)) return "";
  const std::string ref = found[1].str() + " 0 R";
  const size_t properties = text.find("/OCProperties");
  const size_t on = text.find("/ON [", properties);
  const size_t inOn = text.find("        " + ref + "\n", on);
  const size_t off = text.find("/OFF [", properties);
  // /OFF has to come before /ON for the edits below: the erase then happens behind the insertion
  // point, and off still holds when the insert uses it.
  if (properties == std::string::npos || on == std::string::npos || inOn == std::string::npos ||
      off == std::string::npos || off > on) {
    return "";
  }
  // Removes the whole array line: 8 spaces, the reference and the line break. For "40 0 R" that is
  // 6 + 9 = 15 characters.
  text.erase(inOn, ref.size() + 9);
  // "/OFF [" is 6 characters long, so the reference lands directly behind the bracket, on a line
  // of its own as in the rest of the array.
  text.insert(off + 6, "\n        " + ref);
  const std::string edited = Scratch("luatex-qdf-off.pdf");
  vantrel::testing::WriteFileBytes(edited, text.data(), text.size());
  const std::string fixed = Scratch("luatex-off.pdf");
  // Moving the line shifts the objects between the two places, so the cross-reference offsets no
  // longer fit. fix-qdf computes them anew and prints the repaired file, which is then saved.
  const auto fix = vantrel::testing::RunToolUncached({"fix-qdf", edited});
  vantrel::testing::WriteFileBytes(fixed, fix.output.data(), fix.output.size());
  return fixed;
}

// The host's output and the hand-edited reference are compared as rendered pixels and not as
// bytes, because the two files are written in different ways.
TEST(HostLayers, HiddenGroupRendersAsWithTheGroupOff) {
  if (!vantrel::testing::ToolAvailable("fix-qdf")) GTEST_SKIP() << "fix-qdf is not installed";
  const std::string input = CorpusPath("real/luatex.pdf");
  const std::string out = Scratch("luatex-hbox-hidden.pdf");
  const auto run = RunProgram({HostTool(), "layers", input, "--hide", "visualizer hbox", "-o", out});
  ASSERT_EQ(run.exitCode, 0) << run.output;
  EXPECT_NE(run.output.find("group \"visualizer hbox\" off"), std::string::npos) << run.output;
  EXPECT_NE(run.output.find("group \"visualizer vbox\" on"), std::string::npos) << run.output;
  const auto check = vantrel::testing::RunToolUncached({"qpdf", "--check", out});
  EXPECT_NE(check.output.find("No syntax or stream encoding errors"), std::string::npos) << check.output;
  // The saved file lists the group as off.
  const auto again = RunProgram({HostTool(), "layers", out});
  EXPECT_NE(again.output.find("group \"visualizer hbox\" off"), std::string::npos) << again.output;

  // This must be the object ID of the group hidden by name above, or the two renderings would
  // differ for a reason that is not the host's.
  const std::string reference = GroupOffByHand(input, "1371 0");
  ASSERT_FALSE(reference.empty());
  // Page 120 draws hbox outlines.
  const auto original = vantrel::testing::PdftoppmPage(input, 120, 72);
  const auto expected = vantrel::testing::PdftoppmPage(reference, 120, 72);
  const auto hidden = vantrel::testing::PdftoppmPage(out, 120, 72);
  // A failed rendering must not pass as equal to another failed one.
  ASSERT_GT(hidden.width, 0);
  // Proves that hiding the group changes this page. Without a visible change, the next check would
  // hold even if the host had hidden nothing.
  EXPECT_NE(original.rgb, expected.rgb) << "the page shows the group";
  EXPECT_EQ(hidden.rgb, expected.rgb);
}

TEST(HostLayers, FilesWithoutLayersAndUsageErrors) {
  const auto none = RunProgram({HostTool(), "layers", CorpusPath("rl-graphics.pdf")});
  // Having no layers is an answer and not an error, so the exit code is 0.
  EXPECT_EQ(none.exitCode, 0) << none.output;
  EXPECT_NE(none.output.find("no layers"), std::string::npos) << none.output;
  const std::string in = CorpusPath("real/luatex.pdf");
  vantrel::testing::ExpectUsageErrors({
      {{"layers"}, "layers needs one INPUT"},
      {{"layers", in, "--hide", "visualizer hbox"}, "--hide needs -o OUTPUT"},
      {{"layers", in, "--hide"}, "--hide needs a value"},
      {{"layers", in, "--show", "x"}, "unknown layers option \"--show\""},
  });
  // The arguments are well formed and only the document shows that the name is unknown, so the
  // code must be neither 0 nor the 2 of a usage error.
  const auto unknown = RunProgram({HostTool(), "layers", in, "--hide", "no such layer", "-o", Scratch("z.pdf")});
  EXPECT_NE(unknown.exitCode, 0);
  EXPECT_NE(unknown.exitCode, 2);
  EXPECT_NE(unknown.output.find("no layer named \"no such layer\""), std::string::npos) << unknown.output;
  // The same holds for an input that cannot be opened as a PDF.
  const auto damaged = RunProgram({HostTool(), "layers", CorpusPath("dmg-not-a-pdf.pdf")});
  EXPECT_NE(damaged.exitCode, 0);
  EXPECT_NE(damaged.exitCode, 2);
}

}  // namespace
