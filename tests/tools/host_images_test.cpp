// `vantrel images`: the images of a page range written as PNG files, as
// many and of the same kinds and sizes as pdfimages -list names them, each
// a PNG of its listed size; an existing folder is written into only with
// --force, and a range past the end is refused with nothing written.

#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <tuple>
#include <vector>

#include "tests/pdf/model/pdf_builder.h"
#include "tests/support/oracle.h"
#include "tests/support/test_paths.h"
#include "tests/tools/run_program.h"

namespace {

using vantrel::testing::CorpusPath;
using vantrel::testing::HostTool;
using vantrel::testing::RunProgram;
using vantrel::testing::RunToolUncached;

// (page, kind, width, height) for each row of pdfimages -list.
using ImageRow = std::tuple<int, std::string, int, int>;

// The range holds extra pdfimages options, such as -f 2 -l 4, and goes before the path; an empty
// one lists the whole document. Rows keep the order of the listing, which the tests compare with
// the host's order.
std::vector<ImageRow> PdfimagesRows(const std::string& path, const std::vector<std::string>& range) {
  std::vector<std::string> argv = {"pdfimages", "-list"};
  argv.insert(argv.end(), range.begin(), range.end());
  argv.push_back(path);
  std::istringstream lines(RunToolUncached(argv).output);
  std::vector<ImageRow> rows;
  std::string line;
  // The listing opens with a line of column titles and a dashed rule, neither of which is an
  // image.
  std::getline(lines, line);
  std::getline(lines, line);
  while (std::getline(lines, line)) {
    std::istringstream fields(line);
    int page = 0, number = 0, width = 0, height = 0;
    std::string kind;
    // The image number is read only to reach the columns behind it. A line that does not give all
    // five fields is dropped, so an empty listing gives no rows.
    if (fields >> page >> number >> kind >> width >> height) rows.emplace_back(page, kind, width, height);
  }
  return rows;
}

// The host's "page P: image-NNN.png WxH KIND" lines as rows.
std::vector<ImageRow> HostRows(const std::string& output) {
  std::istringstream lines(output);
  std::vector<ImageRow> rows;
  for (std::string line; std::getline(lines, line);) {
    int page = 0, width = 0, height = 0;
    char name[64] = {0}, kind[32] = {0};
    // All five conversions must succeed, which skips lines such as "wrote 2 images from 3 pages".
    // "page 1: image-000.png 4x2 image" becomes (1, "image", 4, 2). The widths 63 and 31 leave one
    // byte for the terminating null in name and kind, so they must change together with the array
    // sizes.
    if (std::sscanf(line.c_str(), "page %d: %63s %dx%d %31s", &page, name, &width, &height, kind) == 5)
      rows.emplace_back(page, kind, width, height);
  }
  return rows;
}

// An empty pages vector passes no --pages option at all, which tests the default. Since the
// expected rows cover the whole document, a case that left a page out would fail.
struct ImagesCase {
  const char* file;
  std::vector<std::string> pages;  // --pages for the host, naming every page
};

// GoogleTest finds this overload by the argument's type and uses it to show the parameter in its
// messages, in place of a dump of the struct's bytes.
void PrintTo(const ImagesCase& c, std::ostream* out) { *out << c.file; }

class HostImages : public ::testing::TestWithParam<ImagesCase> {};

// Three accounts of the same run are held against pdfimages: the lines the host prints, the names
// in the folder, and the size in each PNG header.
TEST_P(HostImages, WritesWhatPdfimagesLists) {
  const ImagesCase& c = GetParam();
  const std::string source = CorpusPath(c.file);
  const std::string folder = vantrel::testing::ScratchDir() + "/images";
  std::vector<std::string> argv = {HostTool(), "images", source, "-o", folder};
  argv.insert(argv.end(), c.pages.begin(), c.pages.end());
  const auto run = RunProgram(argv);
  ASSERT_EQ(run.exitCode, 0) << run.output;
  const std::vector<ImageRow> expected = PdfimagesRows(source, {});
  // With no reference rows, a host that wrote nothing would pass the comparisons below.
  ASSERT_FALSE(expected.empty());
  const std::vector<ImageRow> rows = HostRows(run.standardOutput);
  EXPECT_EQ(rows, expected) << run.standardOutput;
  const std::vector<std::string> files = vantrel::testing::FolderEntries(folder);
  // This must stop the test on a mismatch, because the loop uses the index of a file to look up
  // its expected row.
  ASSERT_EQ(files.size(), expected.size());
  for (size_t i = 0; i < files.size(); ++i) {
    char name[32];
    // Numbers start at 0 and run on through the document instead of starting again on each page:
    // the first file is image-000.png and the fifth image-004.png, whichever pages they come from.
    std::snprintf(name, sizeof name, "image-%03zu.png", i);
    EXPECT_EQ(files[i], name);
    // file(1) reads the PNG header: the size pdfimages lists.
    const std::string header = RunToolUncached({"file", "-b", folder + "/" + files[i]}).output;
    // Elements 2 and 3 of the row are width and height, so (1, "image", 4, 2) looks for "4 x 2".
    const std::string size = std::to_string(std::get<2>(expected[i])) + " x " + std::to_string(std::get<3>(expected[i]));
    EXPECT_NE(header.find("PNG image data, " + size), std::string::npos) << files[i] << ": " << header;
  }
}

// The cases spell "every page" in four ways: no option, "last" on a file of one page, an open
// range "1-", and "1-last".
INSTANTIATE_TEST_SUITE_P(Corpus, HostImages,
                         ::testing::Values(ImagesCase{"rl-images.pdf", {}},
                                           ImagesCase{"scan-jpeg.pdf", {"--pages", "last"}},
                                           ImagesCase{"scan-ccitt-g4.pdf", {"--pages", "1-"}},
                                           ImagesCase{"scan-jpx.pdf", {"--pages", "1-last"}}));

// Four pages joined by qpdf: the range 2-3,last is pdfimages -f 2 -l 4
// without page 4's images listed twice.
TEST(HostImagesRange, OnlyThePagesOfTheRange) {
  // qpdf applies a page range to the file named just before it, so the "1" takes only the first
  // page of lo-report.pdf. The joined pages are rl-images, scan-jpeg, that page, and scan-jpx, in
  // this order.
  const std::string joined = vantrel::testing::ScratchDir() + "/joined.pdf";
  ASSERT_EQ(RunToolUncached({"qpdf", "--empty", "--pages", CorpusPath("rl-images.pdf"), CorpusPath("scan-jpeg.pdf"),
                             CorpusPath("lo-report.pdf"), "1", CorpusPath("scan-jpx.pdf"), "--", joined})
                .exitCode,
            0);
  const std::string folder = vantrel::testing::ScratchDir() + "/images";
  // In a document of four pages "last" is page 4, so the range names that page twice. The result
  // must still be the pages 2, 3 and 4, once each.
  const auto run = RunProgram({HostTool(), "images", joined, "--pages", "2-3,last,4", "-o", folder});
  ASSERT_EQ(run.exitCode, 0) << run.output;
  const std::vector<ImageRow> expected = PdfimagesRows(joined, {"-f", "2", "-l", "4"});
  ASSERT_EQ(expected.size(), 2u);
  EXPECT_EQ(HostRows(run.standardOutput), expected) << run.standardOutput;
  // The summary counts the pages of the range and not the pages that had images: here 3 pages gave
  // 2 images.
  EXPECT_NE(run.standardOutput.find("wrote 2 images from 3 pages"), std::string::npos) << run.standardOutput;
  EXPECT_EQ(vantrel::testing::FolderEntries(folder).size(), 2u);
}

// A page that draws a 4 x 2 image, with a Stamp whose appearance draws a
// 3 x 5 image and a Hidden Stamp whose appearance draws a 6 x 6 one:
// pdfimages lists the page's image and the shown stamp's, and so does
// the host.
TEST(HostImagesAnnotations, ImagesOfTheAppearancesShown) {
  // One byte for each pixel at 8 bits gray, without padding between rows: the 4 x 2 image has 8
  // bytes of data.
  const auto image = [](int width, int height) {
    return model_test::StreamObject("/Type /XObject /Subtype /Image /Width " + std::to_string(width) +
                                        " /Height " + std::to_string(height) +
                                        " /ColorSpace /DeviceGray /BitsPerComponent 8",
                                    std::string(static_cast<size_t>(width * height), '\x80'));
  };
  // The matrix stretches the image's unit square over the whole 50 x 50 box. The argument is the
  // object number of the image, which has to match its place in the list of bodies below.
  const auto appearance = [](int imageObject) {
    return model_test::StreamObject("/Type /XObject /Subtype /Form /BBox [0 0 50 50] /Resources << /XObject << "
                                    "/Im " + std::to_string(imageObject) + " 0 R >> >>",
                                    "q 50 0 0 50 0 0 cm /Im Do Q");
  };
  // Bodies are numbered from 1 by position: the page is 3, its image 5, the first stamp 6 with
  // appearance 7 and image 8, the second stamp 9 with appearance 10 and image 11. A body inserted
  // in the middle shifts the later numbers, and the references must follow. The flags /F 4 mean
  // Print, and /F 6 is Print plus Hidden (4 + 2).
  const std::string bytes =
      model_test::BuildPdf(
          {"<< /Type /Catalog /Pages 2 0 R >>", "<< /Type /Pages /Kids [3 0 R] /Count 1 >>",
           "<< /Type /Page /Parent 2 0 R /MediaBox [0 0 200 200] /Contents 4 0 R /Resources << /XObject << /Im 5 0 R "
           ">> >> /Annots [6 0 R 9 0 R] >>",
           model_test::StreamObject("", "q 40 0 0 20 10 10 cm /Im Do Q"), image(4, 2),
           "<< /Type /Annot /Subtype /Stamp /Rect [100 100 150 150] /F 4 /AP << /N 7 0 R >> >>", appearance(8),
           image(3, 5), "<< /Type /Annot /Subtype /Stamp /Rect [20 100 70 150] /F 6 /AP << /N 10 0 R >> >>",
           appearance(11), image(6, 6)})
          .bytes;
  const std::string input = vantrel::testing::ScratchDir() + "/stamped.pdf";
  ASSERT_TRUE(vantrel::testing::WriteFileBytes(input, bytes.data(), bytes.size()));
  const std::vector<ImageRow> expected = PdfimagesRows(input, {});
  // The reference is pinned first, so that a pdfimages that listed the hidden stamp's 6 x 6 image
  // would stop the test here and not look like an error of the host.
  ASSERT_EQ(expected, (std::vector<ImageRow>{{1, "image", 4, 2}, {1, "image", 3, 5}}));
  const auto run = RunProgram({HostTool(), "images", input, "-o", vantrel::testing::ScratchDir() + "/images"});
  ASSERT_EQ(run.exitCode, 0) << run.output;
  EXPECT_EQ(HostRows(run.standardOutput), expected) << run.standardOutput;
}

// The steps build on each other: the first run creates the folder that the second is refused, the
// forced run writes into it again, and one of its files then stands in for an output folder.
TEST(HostImagesRefusals, ExistingFolderNeedsForceAndRangesAreChecked) {
  const std::string source = CorpusPath("rl-images.pdf");
  const std::string folder = vantrel::testing::ScratchDir() + "/images";
  ASSERT_EQ(RunProgram({HostTool(), "images", source, "-o", folder, "--quiet"}).exitCode, 0);
  const auto again = RunProgram({HostTool(), "images", source, "-o", folder});
  EXPECT_EQ(again.exitCode, 1) << again.output;
  EXPECT_NE(again.output.find("add --force"), std::string::npos) << again.output;
  const auto forced = RunProgram({HostTool(), "images", source, "-o", folder, "--force", "--quiet"});
  EXPECT_EQ(forced.exitCode, 0) << forced.output;
  // --quiet silences a successful run completely, including the summary line.
  EXPECT_EQ(forced.standardOutput, "");
  // The forced run wrote the same five names over the old files, so the count does not grow to
  // ten.
  EXPECT_EQ(vantrel::testing::FolderEntries(folder).size(), 5u);
  // A file where the folder goes: --force would not help, so it is not offered.
  const std::string file = folder + "/image-000.png";
  for (const bool force : {false, true}) {
    std::vector<std::string> arguments = {HostTool(), "images", source, "-o", file};
    if (force) arguments.push_back("--force");
    const auto onFile = RunProgram(arguments);
    EXPECT_EQ(onFile.exitCode, 1) << onFile.output;
    EXPECT_NE(onFile.output.find(file + " is a file; the output is a folder"), std::string::npos) << onFile.output;
    EXPECT_EQ(onFile.output.find("--force"), std::string::npos) << onFile.output;
  }
  // This folder is not created beforehand and each command below must fail, so the last check
  // shows that a refused command left no images behind.
  const std::string fresh = vantrel::testing::ScratchDir() + "/fresh";
  // Each entry pairs the arguments with a piece of the message they must produce. The source has
  // one page, so page 2 and the range 1-3 are past its end, while 0, 2-1 and x are malformed
  // whatever the document.
  vantrel::testing::ExpectUsageErrors({
      {{"images", source, "-o", fresh, "--pages", "2"}, "asks for page 2, but " + source + " has 1 page"},
      {{"images", source, "-o", fresh, "--pages", "1-3"}, "asks for page 3"},
      {{"images", source, "-o", fresh, "--pages", "0"}, "bad --pages \"0\""},
      {{"images", source, "-o", fresh, "--pages", "2-1"}, "bad --pages \"2-1\""},
      {{"images", source, "-o", fresh, "--pages", "x"}, "for example 1-3,5,last"},
      {{"images", source}, "the output is named with -o OUT"},
      {{"images", source, "-o", fresh, "--frob"}, "unknown images option \"--frob\""},
      {{"images", "-o", fresh}, "images needs one INPUT"},
  });
  EXPECT_TRUE(vantrel::testing::FolderEntries(fresh).empty());
}

}  // namespace
