// Word 97 story benchmark: N synthetic pages (50 paragraphs of 10 runs, a
// text box and a floating picture each) written and saved through the
// Word file object, for N = 200 and 2,000 (or the counts given); beside it,
// LibreOffice converting a python3-docx file of the same content to .doc.
// Prints seconds and pages/s per count, the LibreOffice time, and peak RSS
// last.

#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "api/byte_vector_stream.h"
#include "bench/peak_memory.h"
#include "bench/run_program.h"
#include "bench/timed_program.h"
#include "writers/office97/doc/file/word_file.h"
#include "writers/office97/doc/sprm/sprm_classes.h"
#include "writers/office97/storage/compound_storage.h"
#include "writers/office97/storage/compound_storage_factory.h"

namespace {

using Clock = std::chrono::steady_clock;

// A file that cannot be opened gives an empty vector, because an iterator over a failed stream
// already equals the end iterator `{}`. main relies on this to notice that the picture was not
// made.
std::vector<uint8_t> ReadFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return std::vector<uint8_t>(std::istreambuf_iterator<char>(in), {});
}

// The clock runs from creating the file object to releasing it, so building the story, saving it
// and tearing everything down all count in the seconds returned.
double SaveDocument(int pages, const std::vector<uint8_t>& jpeg, const std::string& out) {
  const auto start = Clock::now();
  auto file = doc97::CreateWordFile(nullptr);
  doc97::CWordFile& doc = *file;
  for (int page = 0; page < pages; ++page) {
    // Breaks go between pages and none comes before the first: 200 pages take 199 breaks.
    if (page > 0) doc.AppendBreak(true);
    for (int p = 0; p < 50; ++p) {
      for (int r = 0; r < 10; ++r) {
        doc.StartCharacterRun(0, false);
        auto bold = std::make_shared<doc97::CSprmCFBold>();
        // The value alternates 0, 1, 0, 1 along the paragraph, so no two neighbouring runs have
        // the same formatting.
        bold->value = static_cast<uint8_t>(r & 1);
        // The property goes to the story's current run, so StartCharacterRun has to come first.
        // Each run gets a property object of its own.
        doc.mainStory->GetCurrentCharacterRun()->sprms.Edit().push_back(bold);
        doc.AppendText(U"word run ", false, false, 0);
      }
      doc.AppendParagraphEnd(false, false);
    }
    // The box text is written only when the box was made. Its run starts with 1 where the body
    // runs use 0.
    if (doc.AddTextBox()) {
      doc.StartCharacterRun(1, false);
      doc.AppendText(U"box text", true, false, 0);
    }
    // The frame is 1500 by 1500 from the default left and top. The natural size repeats the 64 by
    // 64 pixels of the JPEG that main makes, so change the two together.
    doc97::CDocPictureInfo picture;
    picture.right = 1500;
    picture.bottom = 1500;
    picture.naturalWidth = 64;
    picture.naturalHeight = 64;
    // Each picture gets a new stream over the same bytes, so no two share a read position.
    doc.AddFloatingPicture(picture, std::make_shared<CByteVectorStream>(jpeg), false);
  }
  auto storage = office97::CreateCompoundStorage(0, out, 0x34);
  if (!doc.Save(storage)) std::fprintf(stderr, "save failed for %d pages\n", pages);
  // Both objects are released before the clock is read, so whatever work they do on release is
  // timed too. `doc` refers into `file` and must not be used after this.
  storage.reset();
  file.reset();
  return std::chrono::duration<double>(Clock::now() - start).count();
}

}  // namespace

int main(int argc, char** argv) {
  using namespace bench;
  std::vector<int> counts;
  for (int k = 1; k < argc; ++k) counts.push_back(std::atoi(argv[k]));
  if (counts.empty()) counts = {200, 2000};
  // The process id keeps two benchmarks running at once out of each other's files.
  const std::string dir = "/tmp/doc97_story_bench_" + std::to_string(getpid());
  RunProgram({"mkdir", "-p", dir});
  const std::string jpegPath = dir + "/picture.jpg";
  // The path is passed as an argument, which python3 sees as sys.argv[1], so it needs no quoting
  // inside the script.
  RunProgram({"/usr/bin/python3", "-c",
              "import sys\nfrom PIL import Image\nImage.new('RGB', (64, 64), (200, 40, 40)).save(sys.argv[1])\n",
              jpegPath});
  const std::vector<uint8_t> jpeg = ReadFile(jpegPath);
  if (jpeg.empty()) {
    std::fprintf(stderr, "python3-pil could not make the picture\n");
    return 1;
  }
  double firstPerPage = 0;
  for (int pages : counts) {
    const double seconds = SaveDocument(pages, jpeg, dir + "/story.doc");
    // Milliseconds per page: 4 s for 200 pages is 20 ms.
    const double perPage = seconds / pages * 1000;
    // The first count is the base for the ratio, so its own line shows 1.00x. If 200 pages take 20
    // ms each and 2,000 take 25 ms each, the second line shows 1.25x, which means the cost per
    // page grows with the length.
    if (firstPerPage == 0) firstPerPage = perPage;
    // The size is read here because the next count saves to the same path.
    std::printf("vantrel %d pages: %.2f s, %.1f pages/s, %.3f ms/page (%.2fx the first count), %ld bytes\n", pages,
                seconds, pages / seconds, perPage, perPage / firstPerPage, FileSizeOf(dir + "/story.doc"));
    std::printf("peak RSS after %d pages: %ld KiB\n", pages, ResidentPeakKiB());
  }
  // LibreOffice: the same content from python3-docx, converted to .doc.
  const int pages = counts.front();
  const std::string docx = dir + "/story.docx";
  // The script takes the output path, the page count and the picture path, in that order. Like
  // SaveDocument, it puts breaks only between pages.
  RunProgram({"/usr/bin/python3", "-c",
              "import sys, docx\nd = docx.Document()\nn = int(sys.argv[2])\n"
              "for page in range(n):\n"
              "  for p in range(50):\n"
              "    para = d.add_paragraph()\n"
              "    for r in range(10): para.add_run('word run ').bold = bool(r & 1)\n"
              "  d.add_paragraph().add_run('box text')\n"
              "  d.add_picture(sys.argv[3])\n"
              "  if page + 1 < n: d.add_page_break()\n"
              "d.save(sys.argv[1])\n",
              docx, std::to_string(pages), jpegPath});
  // Only the conversion is timed, not the python3-docx step before it. The profile inside the work
  // folder keeps the run apart from the user's own settings and from a LibreOffice that is already
  // open.
  const double office = TimeProgram({"soffice", "-env:UserInstallation=file://" + dir + "/profile", "--headless",
                                     "--convert-to", "doc", "--outdir", dir + "/lo", docx});
  // TimeProgram gives milliseconds, hence the division.
  std::printf("LibreOffice docx to doc, %d pages: %.2f s (vantrel at that count: see above)\n", pages, office / 1000);
  RunProgram({"rm", "-rf", dir});
  std::printf("peak RSS: %ld KiB\n", ResidentPeakKiB());
  return 0;
}
