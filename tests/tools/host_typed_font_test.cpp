// `vantrel edit-text` typing ASCII that a paragraph's embedded subset
// lacks ("J", "Q", "X") into LibreOffice and ReportLab files: the one
// font the saved page gains is embedded (pdffonts) and of the paragraph's
// own family; pdftotext reads the typed text before the word
// it was typed at; qpdf finds the file sound; and the typed words are
// inked by mutool and by pdftoppm with no installed fonts at all, so the
// file does not depend on the reader's fonts. Typing into a page of
// standard fonts adds no font. A word restyled bold or italic with
// `edit-text --style` is held to the same: its styled face is embedded.

#include <gtest/gtest.h>

#include <cstdio>
#include <regex>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "tests/support/oracle.h"
#include "tests/support/test_paths.h"
#include "tests/tools/run_program.h"

namespace {

using vantrel::testing::CorpusPath;
using vantrel::testing::HostTool;
using vantrel::testing::RunProgram;
using vantrel::testing::RunTool;
using vantrel::testing::RunToolUncached;
using vantrel::testing::ScratchDir;

struct Box {
  double x0 = 0, y0 = 0, x1 = 0, y1 = 0;  // pdftotext's space: y down from the page's top
  std::string text;
};

std::vector<Box> WordBoxes(const std::string& pdf, int page) {
  const std::string n = std::to_string(page);
  const std::string html = RunToolUncached({"pdftotext", "-bbox", "-f", n, "-l", n, pdf, "-"}).output;
  static const std::regex word(
      "<word xMin=\"([0-9.]+)\" yMin=\"([0-9.]+)\" xMax=\"([0-9.]+)\" yMax=\"([0-9.]+)\">([^<]*)</word>");
  std::vector<Box> boxes;
  for (auto it = std::sregex_iterator(html.begin(), html.end(), word); it != std::sregex_iterator(); ++it) {
    boxes.push_back({std::stod((*it)[1]), std::stod((*it)[2]), std::stod((*it)[3]), std::stod((*it)[4]), (*it)[5]});
  }
  return boxes;
}

struct Font {
  std::string name;
  bool embedded = false;
};

// pdffonts' rows of one page: the name and the "emb" column (the fifth
// field from the end).
std::vector<Font> PageFonts(const std::string& pdf, int page) {
  const std::string n = std::to_string(page);
  std::istringstream in(RunToolUncached({"pdffonts", "-f", n, "-l", n, pdf}).output);
  std::vector<Font> fonts;
  int row = 0;
  for (std::string line; std::getline(in, line);) {
    if (row++ < 2) continue;
    std::istringstream fields(line);
    std::vector<std::string> words;
    for (std::string w; fields >> w;) words.push_back(w);
    if (words.size() < 6) continue;
    fonts.push_back({words.front(), words[words.size() - 5] == "yes"});
  }
  return fonts;
}

// The fonts page 1 of `edited` uses that page 1 of `source` does not.
std::vector<Font> AddedFonts(const std::string& source, const std::string& edited) {
  std::set<std::string> old;
  for (const Font& f : PageFonts(source, 1)) old.insert(f.name);
  std::vector<Font> added;
  for (const Font& f : PageFonts(edited, 1)) {
    if (!old.count(f.name)) added.push_back(f);
  }
  return added;
}

std::string WithoutTag(const std::string& name) {
  const size_t plus = name.find('+');
  return plus == 6 ? name.substr(7) : name;
}

struct Gray {
  int width = 0, height = 0;
  std::string pixels;
  // Dark pixels inside a box given in points (72 per inch at 72 dpi).
  int DarkIn(const Box& b) const {
    int dark = 0;
    for (int y = static_cast<int>(b.y0); y <= static_cast<int>(b.y1) && y < height; ++y) {
      for (int x = static_cast<int>(b.x0); x <= static_cast<int>(b.x1) && x < width; ++x) {
        if (x >= 0 && y >= 0 && static_cast<unsigned char>(pixels[static_cast<size_t>(y) * width + x]) < 128) ++dark;
      }
    }
    return dark;
  }
};

Gray ReadPgm(const std::string& bytes) {
  Gray image;
  std::istringstream in(bytes);
  std::string magic;
  int maxValue = 0;
  in >> magic >> image.width >> image.height >> maxValue;
  if (magic != "P5" || image.width <= 0 || image.height <= 0 || maxValue != 255) return Gray{};
  in.get();
  image.pixels.assign(static_cast<size_t>(image.width) * image.height, '\0');
  in.read(image.pixels.data(), static_cast<std::streamsize>(image.pixels.size()));
  return in ? image : Gray{};
}

// pdftoppm with a font configuration that names no font folder: only the
// programs the file embeds can be drawn.
Gray RenderWithoutInstalledFonts(const std::string& pdf, int page) {
  const std::string folder = ScratchDir() + "/no-fonts";
  RunProgram({"/bin/mkdir", "-p", folder + "/cache"});
  const std::string config = "<?xml version=\"1.0\"?>\n<fontconfig><cachedir>" + folder +
                             "/cache</cachedir></fontconfig>\n";
  vantrel::testing::WriteFileBytes(folder + "/fonts.conf", config.data(), config.size());
  vantrel::testing::ProgramOptions options;
  options.environment = {{"FONTCONFIG_FILE", folder + "/fonts.conf"}};
  const std::string n = std::to_string(page);
  return ReadPgm(RunProgram({"/usr/bin/pdftoppm", "-r", "72", "-gray", "-singlefile", "-f", n, "-l", n, pdf},
                            options)
                     .standardOutput);
}

Gray RenderWithMutool(const std::string& pdf, int page) {
  return ReadPgm(RunToolUncached({"mutool", "draw", "-q", "-r", "72", "-c", "gray", "-F", "pgm", "-o", "-", pdf,
                                  std::to_string(page)})
                     .output);
}

std::string Squeezed(const std::string& text) {
  std::string out;
  for (char c : text) {
    if (c != ' ' && c != '\n' && c != '\r' && c != '\t' && c != '\f') out += c;
  }
  return out;
}

TEST(HostTypedFont, AsciiTheSubsetLacksIsEmbeddedInTheParagraphsFamilyAndDrawnEverywhere) {
  const struct {
    const char* file;
    const char* word;    // the word typed before (its first occurrence)
    const char* family;  // the paragraph's font, subset tag taken off
    // Fonts the typing adds: none where the paragraph's own embedded
    // subset already holds every glyph typed (rl-truetype's DejaVu Serif
    // has J, a, z, Q and X).
    size_t added;
  } cases[] = {
      {"lo-report.pdf", "Product", "DejaVuSerif", 1},
      {"lo-report.pdf", "italic", "DejaVuSerif-Italic", 1},
      {"lo-slides.pdf", "Product", "LiberationSans", 1},
      {"rl-truetype.pdf", "Ligature", "DejaVuSerif", 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.file) + " before " + c.word);
    const std::string pdf = CorpusPath(c.file);
    const std::vector<Box> before = WordBoxes(pdf, 1);
    const Box* at = nullptr;
    for (const Box& b : before) {
      if (!at && b.text == c.word) at = &b;
    }
    ASSERT_TRUE(at);
    const std::string info = RunTool({"pdfinfo", pdf}).output;
    std::smatch m;
    ASSERT_TRUE(std::regex_search(info, m, std::regex("Page size:\\s+([0-9.]+) x ([0-9.]+)")));
    const double height = std::stod(m[2]);
    char where[64];
    std::snprintf(where, sizeof where, "%.2f,%.2f", at->x0 + 1, height - (at->y0 + at->y1) / 2);
    const std::string out = ScratchDir() + "/typed-" + std::string(c.word) + ".pdf";
    const auto run =
        RunProgram({HostTool(), "edit-text", pdf, out, "--page", "1", "--at", where, "--insert", "Jazz QX "});
    ASSERT_EQ(run.exitCode, 0) << run.output;

    // rl-truetype's title stays in the standard Helvetica it had.
    const std::vector<Font> added = AddedFonts(pdf, out);
    for (const Font& f : added) {
      EXPECT_TRUE(f.embedded) << f.name;
      EXPECT_EQ(WithoutTag(f.name).rfind(c.family, 0), 0u) << f.name;
    }
    EXPECT_EQ(added.size(), c.added);

    const std::string text = RunToolUncached({"pdftotext", "-f", "1", "-l", "1", out, "-"}).output;
    EXPECT_NE(Squeezed(text).find("JazzQX" + std::string(c.word)), std::string::npos) << text.substr(0, 400);
    const auto check = RunToolUncached({"qpdf", "--check", out});
    EXPECT_EQ(check.exitCode, 0) << check.output;

    const Gray bare = RenderWithoutInstalledFonts(out, 1);
    const Gray mupdf = RenderWithMutool(out, 1);
    ASSERT_GT(bare.width, 0);
    ASSERT_GT(mupdf.width, 0);
    int typedWords = 0;
    for (const Box& b : WordBoxes(out, 1)) {
      if (b.text != "Jazz" && b.text != "QX") continue;
      ++typedWords;
      EXPECT_GT(bare.DarkIn(b), 10) << b.text << " (pdftoppm without installed fonts)";
      EXPECT_GT(mupdf.DarkIn(b), 10) << b.text << " (mutool)";
    }
    EXPECT_EQ(typedWords, 2);
  }
}

TEST(HostTypedFont, TypingIntoStandardFontsAddsNoFont) {
  const std::string pdf = CorpusPath("rl-text-lists.pdf");
  const std::string out = ScratchDir() + "/typed-standard.pdf";
  const auto run =
      RunProgram({HostTool(), "edit-text", pdf, out, "--page", "1", "--at", "100,720", "--insert", "Jazz QX "});
  ASSERT_EQ(run.exitCode, 0) << run.output;
  std::vector<std::string> before, after;
  for (const Font& f : PageFonts(pdf, 1)) before.push_back(f.name);
  for (const Font& f : PageFonts(out, 1)) after.push_back(f.name);
  EXPECT_EQ(after, before);
  const std::string text = RunToolUncached({"pdftotext", "-f", "1", "-l", "1", out, "-"}).output;
  EXPECT_NE(text.find("Jazz QX"), std::string::npos) << text.substr(0, 400);
}

// The first word `word` of page 1, and the page's height.
bool FindWord(const std::string& pdf, const char* word, Box* found, double* height) {
  bool seen = false;
  for (const Box& b : WordBoxes(pdf, 1)) {
    if (!seen && b.text == word) {
      *found = b;
      seen = true;
    }
  }
  const std::string info = RunTool({"pdfinfo", pdf}).output;
  std::smatch m;
  if (!std::regex_search(info, m, std::regex("Page size:\\s+([0-9.]+) x ([0-9.]+)"))) return false;
  *height = std::stod(m[2]);
  return seen;
}

TEST(HostRestyledFont, AWordMadeBoldOrItalicIsDrawnFromAnEmbeddedStyledFace) {
  const struct {
    const char* file;
    const char* word;
    const char* style;
    const char* face;  // the one font the page gains, subset tag taken off
  } cases[] = {
      {"lo-report.pdf", "Product", "bold", "DejaVuSerif-Bold"},
      {"lo-report.pdf", "italic", "bold-italic", "DejaVuSerif-BoldItalic"},
      {"lo-slides.pdf", "Product", "italic", "LiberationSans-Italic"},
      {"rl-truetype.pdf", "Ligature", "bold", "DejaVuSerif-Bold"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.file) + ": " + c.word + " " + c.style);
    const std::string pdf = CorpusPath(c.file);
    Box at;
    double height = 0;
    ASSERT_TRUE(FindWord(pdf, c.word, &at, &height));
    char where[64];
    std::snprintf(where, sizeof where, "%.2f,%.2f", (at.x0 + at.x1) / 2, height - (at.y0 + at.y1) / 2);
    const std::string out = ScratchDir() + "/restyled.pdf";
    const auto run = RunProgram({HostTool(), "edit-text", pdf, out, "--page", "1", "--at", where, "--style", c.style});
    ASSERT_EQ(run.exitCode, 0) << run.output;

    const std::vector<Font> added = AddedFonts(pdf, out);
    for (const Font& f : added) {
      EXPECT_TRUE(f.embedded) << f.name;
      EXPECT_EQ(WithoutTag(f.name).rfind(c.face, 0), 0u) << f.name;
    }
    EXPECT_EQ(added.size(), 1u);

    // The restyled page reads as before: no letter lost or changed.
    const auto text = [](const std::string& file) {
      return Squeezed(RunToolUncached({"pdftotext", "-f", "1", "-l", "1", file, "-"}).output);
    };
    EXPECT_EQ(text(out), text(pdf));
    const auto check = RunToolUncached({"qpdf", "--check", out});
    EXPECT_EQ(check.exitCode, 0) << check.output;

    // The word is inked without installed fonts as much as mutool inks it.
    Box now;
    ASSERT_TRUE(FindWord(out, c.word, &now, &height));
    const Gray bare = RenderWithoutInstalledFonts(out, 1);
    const Gray mupdf = RenderWithMutool(out, 1);
    ASSERT_GT(bare.width, 0);
    ASSERT_GT(mupdf.width, 0);
    EXPECT_GT(mupdf.DarkIn(now), 10);
    EXPECT_GT(bare.DarkIn(now), mupdf.DarkIn(now) / 2) << "pdftoppm without installed fonts";
  }
}

// A character no installed font has a glyph for (U+0378, unassigned):
// alone it is refused with the reason and no file is written; between
// letters the letters are typed, in an embedded font.
TEST(HostileTypedFont, CharactersNoFontCanDrawAreRefusedOrLeftOut) {
  const std::string pdf = CorpusPath("lo-report.pdf");
  const std::string alone = ScratchDir() + "/unassigned-alone.pdf";
  const auto refused =
      RunProgram({HostTool(), "edit-text", pdf, alone, "--page", "1", "--at", "200,660", "--insert", "\xcd\xb8"});
  EXPECT_EQ(refused.exitCode, 1) << refused.output;
  EXPECT_NE(refused.standardError.find("the text cannot be typed at 200,660"), std::string::npos) << refused.output;
  EXPECT_TRUE(vantrel::testing::ReadFileBytes(alone).empty());

  const std::string between = ScratchDir() + "/unassigned-between.pdf";
  const auto typed = RunProgram(
      {HostTool(), "edit-text", pdf, between, "--page", "1", "--at", "200,660", "--insert", "Jo\xcd\xb8Qx"});
  ASSERT_EQ(typed.exitCode, 0) << typed.output;
  EXPECT_NE(Squeezed(RunToolUncached({"pdftotext", "-f", "1", "-l", "1", between, "-"}).output).find("JoQx"),
            std::string::npos);
  for (const Font& f : PageFonts(between, 1)) EXPECT_TRUE(f.embedded) << f.name;
  EXPECT_EQ(RunToolUncached({"qpdf", "--check", between}).exitCode, 0);
}

}  // namespace
