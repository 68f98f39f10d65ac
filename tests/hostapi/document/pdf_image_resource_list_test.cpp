// The public image list (through the object factory, as a host gets it):
// the images of corpus files as pdfimages lists them, read through the
// image objects it hands out, and an image added from JPEG bytes.

#include <gtest/gtest.h>

#include <fstream>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "api/public/pdf_document.h"
#include "api/public/pdf_image.h"
#include "api/public/pdf_image_xobject.h"
#include "api/public/pdf_object_factory.h"
#include "api/public/pdf_ref.h"
#include "lib/library_wiring.h"
#include "hostapi/document/pdf_document.h"
#include "tests/hostapi/document/load_document_bytes.h"
#include "tests/pdf/model/memory_host_stream.h"
#include "tests/support/oracle.h"
#include "tests/support/test_paths.h"

namespace {

using model_test::MemoryHostStream;

// Binary mode keeps the bytes exactly as stored. A file that cannot be opened yields an empty
// string rather than an error, so a wrong path shows up only in the checks that follow.
std::string ReadFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream bytes;
  bytes << in.rdbuf();
  return bytes.str();
}

// The object field holds the object number and generation joined by a space, such as "7 0". It
// serves only to recognise repeats, while the three numbers are what the tests compare.
struct ListedImage {
  int width = 0;
  int height = 0;
  int bits = 0;
  std::string object;
};

// pdfimages -list's image rows (not masks), one per distinct object.
std::vector<ListedImage> PdfimagesImages(const std::string& path) {
  std::vector<ListedImage> images;
  std::istringstream lines(vantrel::testing::RunToolUncached({"pdfimages", "-list", path}).output);
  std::string line;
  std::vector<std::string> seen;
  // The first two lines are the column titles and a row of dashes, so they are read and dropped.
  for (int skip = 0; skip < 2 && std::getline(lines, line); ++skip) {
  }
  while (std::getline(lines, line)) {
    std::istringstream words(line);
    std::vector<std::string> tokens;
    for (std::string word; words >> word;) tokens.push_back(word);
    // page num type width height color comp bpc enc interp object ID ...
    if (tokens.size() < 12 || tokens[2] != "image") continue;
    // An image drawn several times has a row for each use, all with the same object number and
    // generation. Two rows ending in "7 0" therefore give one entry here.
    const std::string object = tokens[10] + " " + tokens[11];
    bool again = false;
    for (const auto& s : seen) again = again || s == object;
    if (again) continue;
    seen.push_back(object);
    // For a row "1 0 image 640 480 rgb 3 8 jpeg no 7 0", tokens 3, 4 and 7 give 640, 480 and 8
    // bits.
    images.push_back({std::stoi(tokens[3]), std::stoi(tokens[4]), std::stoi(tokens[7]), object});
  }
  return images;
}

class ImageResourceListTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite() { WireLibrary(); }

  static PdfRef<IPdfDocument> Load(const std::string& bytes) { return LoadDocumentBytes(bytes); }

  // The factory reference lasts only for this call, and the returned list is used after it is
  // gone. The cast relies on CreateImage handing out an image list.
  static PdfRef<IPdfImage> ImagesOf(IPdfDocument* document) {
    PdfRef<IPdfObjectFactory> factory(document->GetObjectFactory());
    return PdfRef<IPdfImage>(static_cast<IPdfImage*>(factory->CreateImage()));
  }
};

TEST_F(ImageResourceListTest, ImagesMatchPdfimagesSizes) {
  for (const char* name : {"rl-images.pdf", "scan-jpeg.pdf", "lo-report.pdf"}) {
    const std::string path = vantrel::testing::CorpusPath(name);
    PdfRef<IPdfDocument> document = Load(ReadFile(path));
    PdfRef<IPdfImage> images = ImagesOf(document.Get());
    ASSERT_TRUE(images) << name;
    const std::vector<ListedImage> expected = PdfimagesImages(path);
    // Multisets ignore the order in which the two sides list images but still count repeats: two
    // 640 by 480 images of 8 bits must appear as two "640x480/8" entries on both sides.
    std::multiset<std::string> ours, theirs;
    for (const ListedImage& image : expected) {
      theirs.insert(std::to_string(image.width) + "x" + std::to_string(image.height) + "/" + std::to_string(image.bits));
    }
    const uint32_t count = images->GetCount();
    for (uint32_t index = 0; index < count; ++index) {
      PdfRef<IPdfImageXObject> image(images->GetImage(static_cast<int32_t>(index)));
      ASSERT_TRUE(image) << name << " " << index;
      ours.insert(std::to_string(image->GetWidth()) + "x" + std::to_string(image->GetHeight()) + "/" +
                  std::to_string(image->GetBitsPerComponent()));
    }
    EXPECT_EQ(ours, theirs) << name;
    // Valid indices run from 0 to count - 1, so the first one past the end and a negative one must
    // both give null.
    EXPECT_FALSE(images->GetImage(static_cast<int32_t>(count)));
    EXPECT_FALSE(images->GetImage(-1));
  }
}

TEST_F(ImageResourceListTest, AJpegAddedComesBackAsAnImageObject) {
  const std::string dir = vantrel::testing::ScratchDir();
  // With -j, JPEG images are written out as they are stored. The options -f 1 and -l 1 limit the
  // run to page 1, and the output files are numbered from "-000" after the given prefix.
  ASSERT_EQ(vantrel::testing::RunToolUncached({"pdfimages", "-j", "-f", "1", "-l", "1",
                                                vantrel::testing::CorpusPath("scan-jpeg.pdf"), dir + "/j"})
                .exitCode,
            0);
  const std::string jpeg = ReadFile(dir + "/j-000.jpg");
  // Stops the test if the extracted file is missing or a mere stub, since ReadFile would not
  // report that itself.
  ASSERT_GT(jpeg.size(), 100u);
  PdfRef<IPdfDocument> document = Load(ReadFile(vantrel::testing::CorpusPath("rl-graphics.pdf")));
  PdfRef<IPdfImage> images = ImagesOf(document.Get());
  ASSERT_TRUE(images);
  const uint32_t before = images->GetCount();
  PdfRef<MemoryHostStream> data(new MemoryHostStream(jpeg));
  PdfRef<IPdfImageXObject> added(images->AddJpegImage(data.Get()));
  ASSERT_TRUE(added);
  const std::vector<ListedImage> source = PdfimagesImages(vantrel::testing::CorpusPath("scan-jpeg.pdf"));
  ASSERT_FALSE(source.empty());
  // File "-000" and the first row of the listing are both the first image of the same document, so
  // the size read from the JPEG data must match that row.
  EXPECT_EQ(added->GetWidth(), source.front().width);
  EXPECT_EQ(added->GetHeight(), source.front().height);
  // The count grows by one although no page of this document draws the new image.
  EXPECT_EQ(images->GetCount(), before + 1);
}

}  // namespace
