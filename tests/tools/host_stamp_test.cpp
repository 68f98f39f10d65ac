// `vantrel stamp` on lo-report, rl-rotation (a Rotate 90 page), tex-article
// and real/tug2003-slides: "CONFIDENTIAL" at 45 degrees, half transparent,
// behind the text; "Page n of N" centred 36 points above the bottom; a
// date header; Bates numbers ABC from 100 with 6 digits. The saved files
// pass qpdf --check; pdftotext keeps every original word in its box and
// adds only the stamps' words, the turned watermark as one word; pdftoppm
// changes pixels only inside the stamps' boxes. --list names the stamps,
// --remove gives the original text back. Text, picture and PDF-page
// stamps, on top and behind, come off again leaving the page's content
// streams byte for byte and its rendering pixel for pixel. Then the usage
// errors.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <map>
#include <regex>
#include <string>
#include <tuple>
#include <vector>

#include "tests/support/oracle.h"
#include "tests/support/raster_compare.h"
#include "tests/support/test_paths.h"
#include "tests/tools/run_program.h"

namespace {

using vantrel::testing::CorpusPath;
using vantrel::testing::HostTool;
using vantrel::testing::RunProgram;

// Runs the host tool as a separate program on corpus files, a hand-written PDF and generated
// pictures, then judges the saved PDFs through outside readers. Stamp() makes the stamped file and
// hands back its path; WordsOf(), PageCount() and PageContentBytes() turn the readers' printed
// output into values that can be compared with the same reading of the input. Removal tests chain
// a second run that takes the stamped file as its input, so a failed stamping shows up in the
// later steps too. Output names are fixed within the scratch folder, so a result must be read
// before the same name is written again there.
struct Word {
  std::string text;
  double xMin, yMin, xMax, yMax;
};

// Boxes are in points with y growing downwards from the top of the page, so yMax is a word's lower
// edge. The text keeps pdftotext's XML escapes ("&" stays "&amp;"), which does no harm while both
// sides of a comparison come from here. A failed run or a page without words gives an empty
// vector.
std::vector<Word> WordsOf(const std::string& path, int page) {
  const std::string xml = vantrel::testing::RunToolUncached(
      {"pdftotext", "-bbox", "-f", std::to_string(page), "-l", std::to_string(page), path, "-"}).output;
  // The pattern itself contains )" after each number, which would end a plain raw string; the re
  // delimiter prevents that.
  const std::regex word(R"re(<word xMin="([-0-9.]+)" yMin="([-0-9.]+)" xMax="([-0-9.]+)" yMax="([-0-9.]+)">([^<]*)</word>)re");
  std::vector<Word> words;
  for (auto it = std::sregex_iterator(xml.begin(), xml.end(), word); it != std::sregex_iterator(); ++it) {
    // Group 5, the text, goes first because the braces fill Word's members in the order they are
    // declared.
    words.push_back({(*it)[5], std::stod((*it)[1]), std::stod((*it)[2]), std::stod((*it)[3]), std::stod((*it)[4])});
  }
  return words;
}

// Answers 0 when pdfinfo prints no "Pages:" line, so a caller that loops over pages has to rule
// out 0 first or it would check nothing.
int PageCount(const std::string& path) {
  const std::string info = vantrel::testing::RunToolUncached({"pdfinfo", path}).output;
  std::smatch m;
  return std::regex_search(info, m, std::regex(R"(Pages:\s+(\d+))")) ? std::stoi(m[1]) : 0;
}

// The whole word has to match: "ABC000100" passes, "ABC100" does not. The date is judged by its
// shape alone, so the result doesn't depend on the day the test runs.
bool IsStampWord(const std::string& text) {
  return std::regex_match(text, std::regex(R"(Page|of|\d+|ABC\d{6}|\d{4}-\d{2}-\d{2}|CONFIDENTIAL)"));
}

// A failed run is recorded but doesn't stop the test, since a fatal assertion can't be used in a
// function that returns a value. The path comes back either way.
std::string Stamp(const std::string& input, const std::string& name, std::vector<std::string> extra) {
  const std::string out = vantrel::testing::ScratchDir() + "/" + name;
  std::vector<std::string> argv = {HostTool(), "stamp", input, out};
  argv.insert(argv.end(), extra.begin(), extra.end());
  const auto run = RunProgram(argv);
  EXPECT_EQ(run.exitCode, 0) << run.output;
  return out;
}

// The Bates value is prefix, first number and digit count: page 1 gets ABC000100 and page 3 gets
// ABC000102.
const std::vector<std::string> kFields = {"--footer", "Page <<n>> of <<N>>", "--header", "<<date>>", "--bates",
                                          "ABC:100:6"};

class HostStamp : public ::testing::TestWithParam<const char*> {};

TEST_P(HostStamp, StampsKeepTheOriginalAndAddOnlyTheirOwn) {
  const std::string input = CorpusPath(GetParam());
  std::vector<std::string> all = {"--text", "CONFIDENTIAL", "--rotate", "45", "--opacity", "0.5", "--behind"};
  all.insert(all.end(), kFields.begin(), kFields.end());
  const std::string stamped = Stamp(input, "stamped.pdf", all);
  const auto check = vantrel::testing::RunToolUncached({"qpdf", "--check", stamped});
  EXPECT_EQ(check.exitCode, 0) << check.output;

  const int pages = PageCount(input);
  ASSERT_GT(pages, 0);
  // At most three pages are compared, but the footer's total is still checked against the full
  // page count.
  for (int page = 1; page <= std::min(pages, 3); ++page) {
    SCOPED_TRACE(page);
    const std::vector<Word> before = WordsOf(input, page);
    const std::vector<Word> after = WordsOf(stamped, page);
    // Every original word keeps its box; what is left are the stamps'.
    std::vector<bool> used(after.size(), false);
    // Matching is one to one: a word of the stamped page, once claimed, can't serve again. If the
    // original has "the" twice, two separate words must be found, each within half a point on all
    // four sides.
    for (const Word& word : before) {
      bool found = false;
      for (size_t i = 0; i < after.size() && !found; ++i) {
        const Word& other = after[i];
        if (used[i] || other.text != word.text) continue;
        if (std::fabs(other.xMin - word.xMin) <= 0.5 && std::fabs(other.yMin - word.yMin) <= 0.5 &&
            std::fabs(other.xMax - word.xMax) <= 0.5 && std::fabs(other.yMax - word.yMax) <= 0.5) {
          used[i] = found = true;
        }
      }
      EXPECT_TRUE(found) << "\"" << word.text << "\" moved or went";
    }
    // Unclaimed words are joined in reading order with a space after each, so a footer that
    // pdftotext splits into four words can be searched for as one phrase.
    std::string added;
    for (size_t i = 0; i < after.size(); ++i) {
      if (used[i]) continue;
      added += after[i].text + " ";
      EXPECT_TRUE(IsStampWord(after[i].text)) << after[i].text;
    }
    const std::string number = std::to_string(page);
    // A watermark broken into single letters would fail here, as no run of its letters would be
    // followed by one space.
    EXPECT_NE(added.find("CONFIDENTIAL "), std::string::npos) << added;
    EXPECT_NE(added.find("Page " + number + " of " + std::to_string(pages)), std::string::npos) << added;
    char bates[16];
    // Numbering starts at 100, so page 1 is 99 + 1. Nine characters and the terminator fit well
    // within the 16 bytes.
    std::snprintf(bates, sizeof(bates), "ABC%06d", 99 + page);
    EXPECT_NE(added.find(bates), std::string::npos) << added;
  }
}

class HostStampPixels : public ::testing::TestWithParam<const char*> {};

TEST_P(HostStampPixels, FieldsChangePixelsOnlyInsideTheirBoxes) {
  const std::string input = CorpusPath(GetParam());
  const std::string stamped = Stamp(input, "fields.pdf", kFields);
  const std::vector<Word> before = WordsOf(input, 1);
  std::vector<Word> added;
  for (const Word& word : WordsOf(stamped, 1)) {
    // Text and the upper left corner decide whether a word is old; the right and lower edges are
    // not compared here.
    const bool old = std::any_of(before.begin(), before.end(), [&](const Word& o) {
      return o.text == word.text && std::fabs(o.xMin - word.xMin) <= 0.5 && std::fabs(o.yMin - word.yMin) <= 0.5;
    });
    if (!old) added.push_back(word);
  }
  // With no added words and no changed pixels, the count below would be 0 and the test would pass
  // without having seen a stamp.
  ASSERT_FALSE(added.empty());
  // At 72 dots per inch one pixel is one point, which is why pixel positions can be compared with
  // word boxes without scaling.
  const auto original = vantrel::testing::PdftoppmPage(input, 1, 72);
  const auto changed = vantrel::testing::PdftoppmPage(stamped, 1, 72);
  // One offset addresses both buffers below, so the sizes have to agree before the loop starts.
  ASSERT_EQ(original.width, changed.width);
  ASSERT_EQ(original.height, changed.height);
  int outside = 0;
  for (int y = 0; y < original.height; ++y) {
    for (int x = 0; x < original.width; ++x) {
      // Rows follow one another with three bytes a pixel: at width 612, x = 10 and y = 2 give (2 *
      // 612 + 10) * 3 = 3702. The cast comes before the multiplication so that it is done in
      // size_t.
      const size_t at = (static_cast<size_t>(y) * original.width + x) * 3;
      if (std::equal(original.rgb.begin() + at, original.rgb.begin() + at + 3, changed.rgb.begin() + at)) continue;
      const bool inside = std::any_of(added.begin(), added.end(), [&](const Word& w) {
        // Two pixels of slack let glyph edges and their smoothing reach a little past the box: a
        // word starting at 100 accepts pixels from 98 on.
        return x >= w.xMin - 2 && x <= w.xMax + 2 && y >= w.yMin - 2 && y <= w.yMax + 2;
      });
      if (!inside) ++outside;
    }
  }
  EXPECT_EQ(outside, 0);
}

INSTANTIATE_TEST_SUITE_P(Corpus, HostStamp,
                         ::testing::Values("lo-report.pdf", "rl-rotation.pdf", "tex-article.pdf",
                                           "real/tug2003-slides.pdf"));
INSTANTIATE_TEST_SUITE_P(Corpus, HostStampPixels,
                         ::testing::Values("lo-report.pdf", "rl-rotation.pdf", "tex-article.pdf",
                                           "real/tug2003-slides.pdf"));

TEST(HostStampList, FooterSitsCentredAndRemoveGivesTheOriginalBack) {
  const std::string input = CorpusPath("lo-report.pdf");
  const std::string stamped = Stamp(input, "listed.pdf", kFields);
  const std::vector<Word> words = WordsOf(stamped, 2);
  // These starting values make a missing footer fail: the midpoint of 1e9 and -1e9 is 0, not 306,
  // and 792 - 0 is far from 36.
  double left = 1e9, right = -1e9, bottom = 0;
  // Written as i + 3 < size, not i < size - 3, because the unsigned subtraction would wrap round
  // on a page with fewer than three words.
  for (size_t i = 0; i + 3 < words.size(); ++i) {
    if (words[i].text == "Page" && words[i + 1].text == "2" && words[i + 2].text == "of" && words[i + 3].text == "3") {
      left = words[i].xMin;
      right = words[i + 3].xMax;
      bottom = words[i].yMax;
    }
  }
  EXPECT_NEAR((left + right) / 2, 306, 1.0);
  // Box coordinates count from the top, so the page height less the lower edge gives the height
  // above the bottom: a lower edge at 756 gives 36.
  EXPECT_NEAR(792 - bottom, 36, 2.0);

  const auto list = RunProgram({HostTool(), "stamp", stamped, "--list"});
  EXPECT_EQ(list.exitCode, 0) << list.output;
  // The header and the footer are looked for under one shared entry, while the Bates numbers have
  // their own.
  EXPECT_NE(list.standardOutput.find("header/footer on pages 1-3"), std::string::npos) << list.output;
  EXPECT_NE(list.standardOutput.find("Bates numbers on pages 1-3"), std::string::npos) << list.output;

  const std::string cleaned = vantrel::testing::ScratchDir() + "/cleaned.pdf";
  const auto removed = RunProgram({HostTool(), "stamp", stamped, cleaned, "--remove"});
  EXPECT_EQ(removed.exitCode, 0) << removed.output;
  // No page range is given, so this compares the text of the whole document.
  EXPECT_EQ(vantrel::testing::RunToolUncached({"pdftotext", cleaned, "-"}).output,
            vantrel::testing::RunToolUncached({"pdftotext", input, "-"}).output);
  const auto none = RunProgram({HostTool(), "stamp", cleaned, "--list"});
  EXPECT_NE(none.standardOutput.find("no stamps"), std::string::npos) << none.output;
  // Removing from a file without stamps says so instead of only writing.
  const auto again = RunProgram({HostTool(), "stamp", cleaned, vantrel::testing::ScratchDir() + "/again.pdf", "--remove"});
  EXPECT_EQ(again.exitCode, 0) << again.output;
  EXPECT_NE(again.standardOutput.find("no stamps to remove"), std::string::npos) << again.output;
}

// Runs a python3-pil script (Debian's interpreter) and answers its output.
std::string Python(const std::string& script) {
  // The script travels through a file, so its quotes and line breaks never pass through the shell.
  // If the file can't be opened the answer is empty, which a caller notices only if it checks the
  // output.
  const std::string path = vantrel::testing::ScratchDir() + "/script.py";
  FILE* file = std::fopen(path.c_str(), "w");
  if (!file) return {};
  std::fputs(script.c_str(), file);
  std::fclose(file);
  return vantrel::testing::RunToolUncached({"sh", "-c", "/usr/bin/python3 " + path}).output;
}

// A PNG with half-transparent rows and opaque ones becomes an 8-bit RGB
// image with a soft mask on every page, in the PNG's own colours.
TEST(HostStampList, APngPictureStampsAsRgbWithItsAlphaAsASoftMask) {
  const std::string png = vantrel::testing::ScratchDir() + "/stamp.png";
  // Rows 20 to 39 of the 60 are opaque blue, so the band holds the middle row 30, and the centre
  // pixel read at the end must show that blue unmixed with the page.
  Python("from PIL import Image\n"
         "im = Image.new('RGBA', (120, 60), (200, 30, 30, 128))\n"
         "for x in range(120):\n"
         "    for y in range(20, 40): im.putpixel((x, y), (30, 30, 200, 255))\n"
         "im.save('" + png + "')\n");
  const std::string stamped = Stamp(CorpusPath("lo-report.pdf"), "picture.pdf", {"--image", png});
  EXPECT_NE(vantrel::testing::RunToolUncached({"qpdf", "--check", stamped}).output.find("No syntax or stream"),
            std::string::npos);
  const std::string list = vantrel::testing::RunToolUncached({"pdfimages", "-list", stamped}).output;
  // The leading line break ties a match to the start of a table row. The match stops just after
  // the bit depth, leaving the row's own line break for the next match. The groups are page, kind,
  // colour space and component count.
  const std::regex image(R"(\n\s+(\d+)\s+\d+\s+(image|smask)\s+120\s+60\s+(rgb|gray)\s+(\d)\s+8\s)");
  std::map<std::string, int> kinds;
  for (auto it = std::sregex_iterator(list.begin(), list.end(), image); it != std::sregex_iterator(); ++it) {
    // Kind, colour and components join into one key, such as "imagergb3". A kind that never
    // appears reads as 0 below and fails as a wrong count.
    kinds[(*it)[2].str() + (*it)[3].str() + (*it)[4].str()]++;
  }
  EXPECT_EQ(kinds["imagergb3"], PageCount(stamped)) << list;
  EXPECT_EQ(kinds["smaskgray1"], PageCount(stamped)) << list;
  // The picture's opaque blue band covers the page centre.
  const std::string prefix = vantrel::testing::ScratchDir() + "/picture";
  // pdftoppm adds the page number to the prefix, padded to the width of the document's page count.
  // Under ten pages that gives "-1.png", the name opened next; a longer document would give
  // "-01.png".
  vantrel::testing::RunToolUncached({"pdftoppm", "-r", "72", "-f", "1", "-l", "1", "-png", stamped, prefix});
  const std::string pixel = Python("from PIL import Image\nim = Image.open('" + prefix + "-1.png').convert('RGB')\n"
                                   "print(im.getpixel((im.size[0] // 2, im.size[1] // 2)))\n");
  EXPECT_NE(pixel.find("(30, 30, 200)"), std::string::npos) << pixel;
}

// A one-page PDF whose content leaves a halving matrix and a red fill in
// force at its end, with no saved state around them. The objects are
// written without a cross-reference table; qpdf rebuilds it.
std::string UnbalancedFixture() {
  // With the halving matrix in force, the 400 by 300 rectangle at (72, 72) lands at (36, 36) as
  // 200 by 150, and the text at (150, 1200) lands at (75, 600), inside the page.
  const std::string content =
      "0.5 0 0 0.5 0 0 cm 1 0 0 rg 72 72 400 300 re f BT /F1 24 Tf 150 1200 Td (Fixture words) Tj ET";
  // An object's number is its place in this array, counted from 1, and the references inside the
  // strings rely on it. Inserting or moving an entry means renumbering them.
  const std::string objects[] = {
      "<< /Type /Catalog /Pages 2 0 R >>",
      "<< /Type /Pages /Kids [3 0 R] /Count 1 >>",
      "<< /Type /Page /Parent 2 0 R /MediaBox [0 0 612 792] /Contents 4 0 R /Resources << /Font << /F1 5 0 R >> >> >>",
      "<< /Length " + std::to_string(content.size()) + " >>\nstream\n" + content + "\nendstream",
      "<< /Type /Font /Subtype /Type1 /BaseFont /Helvetica /Encoding /WinAnsiEncoding >>"};
  std::string body = "%PDF-1.4\n";
  int number = 0;
  for (const std::string& object : objects) body += std::to_string(++number) + " 0 obj\n" + object + "\nendobj\n";
  // /Size is one more than the highest object number: 6 for these five objects.
  body += "trailer\n<< /Size " + std::to_string(number + 1) + " /Root 1 0 R >>\n%%EOF\n";
  const std::string loose = vantrel::testing::ScratchDir() + "/unbalanced-loose.pdf";
  const std::string path = vantrel::testing::ScratchDir() + "/unbalanced.pdf";
  FILE* file = std::fopen(loose.c_str(), "wb");
  if (!file) return {};
  std::fwrite(body.data(), 1, body.size(), file);
  std::fclose(file);
  // qpdf exits with 3 when it succeeds with warnings, as it does after rebuilding a table, so a
  // zero exit code is not to be expected here.
  vantrel::testing::RunToolUncached({"qpdf", loose, path});
  return path;
}

// Per page: the page dictionary with every reference written "R" (saving
// renumbers objects), then the decoded data of each of its content
// streams.
std::vector<std::string> PageContentBytes(const std::string& path) {
  const std::string pages = vantrel::testing::RunToolUncached({"qpdf", "--show-pages", path}).output;
  std::vector<std::string> result;
  // The content list may be empty. Such a page still gets an entry, holding its dictionary without
  // a stream separator.
  const std::regex page(R"(page \d+: (\d+) 0 R\n  content:\n((?:    \d+ 0 R\n)*))");
  for (auto it = std::sregex_iterator(pages.begin(), pages.end(), page); it != std::sregex_iterator(); ++it) {
    const std::string dict = vantrel::testing::RunToolUncached({"qpdf", "--show-object=" + (*it)[1].str(), path}).output;
    std::string bytes = std::regex_replace(dict, std::regex(R"(\d+ \d+ R)"), "R");
    // The inner iterator keeps pointing into this string, so it must be a named copy that outlives
    // the loop, not a temporary.
    const std::string refs = (*it)[2];
    const std::regex reference(R"((\d+) 0 R)");
    for (auto r = std::sregex_iterator(refs.begin(), refs.end(), reference); r != std::sregex_iterator(); ++r) {
      // The separator goes before each stream, so its first occurrence marks where the dictionary
      // ends; the removal test cuts there. Reading decoded data keeps a different compression from
      // counting as a change.
      bytes += "\n--\n" + vantrel::testing::RunToolUncached(
                              {"qpdf", "--show-object=" + (*r)[1].str(), "--filtered-stream-data", path}).output;
    }
    result.push_back(bytes);
  }
  return result;
}

// An argument "@png" or one starting with "@corpus/" is a placeholder that the test body swaps for
// a real path. The name becomes part of a test name, so it may hold only letters, digits and
// underscores.
struct StampCase {
  const char* name;
  std::vector<std::string> arguments;
};

// The two parameters are combined, so the five stamp kinds and two files below give ten tests.
class HostStampRemoval : public ::testing::TestWithParam<std::tuple<StampCase, const char*>> {};

TEST_P(HostStampRemoval, RemovingGivesThePageItsOwnContentBytesBack) {
  const auto& [kind, file] = GetParam();
  const std::string input = std::string(file) == "fixture" ? UnbalancedFixture() : CorpusPath(file);
  // The parameter is const, so the placeholders are replaced in a copy.
  std::vector<std::string> arguments = kind.arguments;
  for (std::string& argument : arguments) {
    if (argument == "@png") {
      argument = vantrel::testing::ScratchDir() + "/removal.png";
      Python("from PIL import Image\nImage.new('RGB', (90, 40), (20, 160, 40)).save('" + argument + "')\n");
    } else if (argument.rfind("@corpus/", 0) == 0) {
      // "@corpus/" is 8 characters long, so "@corpus/rl-graphics.pdf" leaves "rl-graphics.pdf".
      argument = CorpusPath(argument.substr(8));
    }
  }
  const std::string stamped = Stamp(input, "removal-stamped.pdf", arguments);
  const std::string cleaned = vantrel::testing::ScratchDir() + "/removal-cleaned.pdf";
  const auto removed = RunProgram({HostTool(), "stamp", stamped, cleaned, "--remove"});
  ASSERT_EQ(removed.exitCode, 0) << removed.output;
  for (const std::string& out : {stamped, cleaned}) {
    const auto check = vantrel::testing::RunToolUncached({"qpdf", "--check", out});
    EXPECT_EQ(check.exitCode, 0) << out << "\n" << check.output;
  }

  const std::vector<std::string> original = PageContentBytes(input);
  const std::vector<std::string> withStamp = PageContentBytes(stamped);
  ASSERT_FALSE(original.empty());
  ASSERT_EQ(withStamp.size(), original.size());
  // The page's own streams are still there, untouched, next to the stamp's.
  const size_t own = original[0].find("\n--\n");
  ASSERT_NE(own, std::string::npos);
  EXPECT_NE(withStamp[0].find(original[0].substr(own)), std::string::npos);
  // Here the dictionaries count as well, on all pages, apart from the object numbers that were
  // masked.
  EXPECT_EQ(PageContentBytes(cleaned), original);

  const auto source = vantrel::testing::PdftoppmPage(input, 1, 72);
  const auto marked = vantrel::testing::PdftoppmPage(stamped, 1, 72);
  const auto back = vantrel::testing::PdftoppmPage(cleaned, 1, 72);
  // Two failed renderings would both be empty and compare equal, so the source has to hold pixels.
  ASSERT_FALSE(source.rgb.empty());
  // Without this, a stamp that drew nothing would pass the round trip.
  EXPECT_NE(marked.rgb, source.rgb) << "the stamp shows";
  // Equal bytes alone don't settle the shape: 612 by 792 and 792 by 612 take the same number.
  EXPECT_EQ(back.width, source.width);
  EXPECT_EQ(back.height, source.height);
  EXPECT_TRUE(back.rgb == source.rgb) << "the page renders as before the stamp";
}

// The last case puts three stamps on in one run, and a single --remove has to take them all off.
const StampCase kStampKinds[] = {
    {"TextOnTop", {"--text", "DRAFT", "--rotate", "45", "--opacity", "0.5"}},
    {"TextBehind", {"--text", "DRAFT", "--behind"}},
    {"PictureOnTop", {"--image", "@png"}},
    {"PdfPageBehind", {"--pdf", "@corpus/rl-graphics.pdf", "--behind", "--opacity", "0.5"}},
    {"PdfPageOnTopWithFields", {"--pdf", "@corpus/rl-graphics.pdf", "--footer", "Page <<n>>", "--bates", "X:1:4"}},
};

INSTANTIATE_TEST_SUITE_P(Kinds, HostStampRemoval,
                         ::testing::Combine(::testing::ValuesIn(kStampKinds),
                                            ::testing::Values("fixture", "gs-manpage.pdf")),
                         [](const auto& info) {
                           // File names hold "-" and ".", which GoogleTest doesn't allow in test
                           // names, hence the fixed suffixes, as in TextOnTop_Fixture. Any file
                           // but the fixture gets _GsManpage, so a third one needs its own branch
                           // or the names would collide.
                           const std::string file = std::get<1>(info.param);
                           return std::string(std::get<0>(info.param).name) +
                                  (file == "fixture" ? "_Fixture" : "_GsManpage");
                         });

// An on-top stamp is drawn in the page's initial state: the fixture's
// halving matrix, left in force by its content, does not reach it.
TEST(HostStampList, AStampOnTopIsNotReachedByThePageState) {
  const std::string stamped = Stamp(UnbalancedFixture(), "on-top.pdf", {"--text", "STAMPED"});
  // The size check runs only for a matching word, so the flag is what fails the test when the
  // stamp is absent.
  bool found = false;
  for (const Word& word : WordsOf(stamped, 1)) {
    if (word.text != "STAMPED") continue;
    found = true;
    // If the page's matrix reached the stamp, the text would shrink to 36 points and its box would
    // fall well short of 50.
    EXPECT_GT(word.yMax - word.yMin, 50.0) << "the 72-point text kept its size";
  }
  EXPECT_TRUE(found);
}

// A watermark turned by any angle reads back whole in pdftotext, whose
// words otherwise break wherever the glyphs' baselines climb.
TEST(HostStampList, TurnedWatermarkTextReadsWholeInPdftotext) {
  // The angles cover a negative turn, whose value starts with a dash like an option, and one past
  // 90 degrees, where the text runs upside down.
  for (const char* angle : {"45", "30", "-60", "135"}) {
    SCOPED_TRACE(angle);
    const std::string stamped =
        Stamp(CorpusPath("rl-text-lists.pdf"), "turned.pdf", {"--text", "TOP SECRET", "--rotate", angle});
    const std::string text = vantrel::testing::RunToolUncached({"pdftotext", "-f", "1", "-l", "1", stamped, "-"}).output;
    EXPECT_NE(text.find("TOP SECRET"), std::string::npos) << text;
    // A second reader with its own way of grouping glyphs must find the phrase too.
    const std::string mutool = vantrel::testing::RunToolUncached({"mutool", "draw", "-F", "txt", stamped, "1"}).output;
    EXPECT_NE(mutool.find("TOP SECRET"), std::string::npos);
  }
}

TEST(HostStampList, UsageErrors) {
  const std::string input = CorpusPath("lo-report.pdf");
  const std::string out = vantrel::testing::ScratchDir() + "/never.pdf";
  struct Case {
    std::vector<std::string> extra;
    const char* message;
  };
  // a.png and b.pdf are mere names that this test never creates, and the clash of options has to
  // be reported all the same. The --image case passes a file from the corpus that is a PDF, so the
  // complaint must be about its kind.
  const Case cases[] = {
      {{}, "stamp needs --text"},
      {{"--bates", "ABC:x:6"}, "--bates needs PREFIX:START:DIGITS"},
      {{"--opacity", "2"}, "--opacity needs a number from 0 to 1"},
      {{"--text", "A", "--pdf", "b.pdf"}, "one of --text, --image or --pdf"},
      {{"--image", "a.png", "--pdf", "b.pdf"}, "one of --text, --image or --pdf"},
      {{"--image", CorpusPath("lo-report.pdf")}, "as a PNG picture"},
      {{"--text", "A", "--pages", "0"}, "--pages needs a page list"},
      {{"--remove", "--text", "A"}, "--remove takes no stamp"},
  };
  for (const Case& c : cases) {
    std::vector<std::string> argv = {HostTool(), "stamp", input, out};
    argv.insert(argv.end(), c.extra.begin(), c.extra.end());
    const auto run = RunProgram(argv);
    // Any non-zero code will do; the message is what tells one case from another.
    EXPECT_NE(run.exitCode, 0);
    EXPECT_NE(run.output.find(c.message), std::string::npos) << run.output;
  }
}

}  // namespace
