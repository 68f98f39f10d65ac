/*
 * Sets one crop box on a chosen range of pages and saves the document under a new name.
 * CropCommand checks the options and the box text first, then opens the input, checks its
 * permissions and resolves the page range. Each page is tested and changed in memory, and
 * SaveStaged runs after the last one, so a page that fails ends the command with no output
 * written.
 */
#include "tools/vantrel/crop_command.h"

#include <cmath>
#include <cstdio>
#include <string>
#include <vector>

#include "api/public/pdf_page.h"
#include "api/public/pdf_ref.h"
#include "tools/vantrel/command_options.h"
#include "tools/vantrel/edit_permission.h"
#include "tools/vantrel/host_exit.h"
#include "tools/vantrel/host_text.h"
#include "tools/vantrel/messages.h"
#include "tools/vantrel/page_commands.h"

namespace {

// Boxes beyond this many points from the origin are refused (the largest
// page a viewer takes is 14,400 points on a side).
constexpr double kMaxCoordinate = 1.0e6;

// "L,B,R,T" as a rectangle with L < R and B < T; false otherwise.
bool ParseBox(const std::string& text, PdfRect* box) {
  // Filled in the order L, B, R, T, while the rectangle is built as left, right, bottom, top:
  // "36,36,559,806" goes in as 36, 559, 36, 806.
  double values[4];
  if (!HostParseNumberList(text, 4, values)) return false;
  for (double value : values) {
    if (std::fabs(value) > kMaxCoordinate) return false;
  }
  // Equal edges are refused too, so a box without width or height, such as "36,36,36,806", does
  // not get through.
  if (values[0] >= values[2] || values[1] >= values[3]) return false;
  *box = PdfRect{static_cast<float>(values[0]), static_cast<float>(values[2]), static_cast<float>(values[1]),
                 static_cast<float>(values[3])};
  return true;
}

// Short form for messages: %g drops trailing zeros, so 612 prints as "612" and 595.5 as "595.5".
std::string Points(float value) {
  char text[32];
  std::snprintf(text, sizeof text, "%g", static_cast<double>(value));
  return text;
}

}  // namespace

int CropCommand(const HostLibrary& library, int argc, char** argv) {
  CommandOptions line;
  std::string boxText;
  std::string range;
  const std::vector<RewriteOption> own = {
      TextOption("--box", &boxText),
      TextOption("--pages", &range),
  };
  std::string error;
  if (!ParseCommandOptions(argc, argv, "crop", own, &line, &error)) return Usage(error);
  if (line.positional.size() != 1) return Usage("crop needs one INPUT");
  PdfRect box{};
  if (boxText.empty()) return Usage("crop needs --box L,B,R,T");
  if (!ParseBox(boxText, &box))
    return Usage("bad --box \"" + boxText + "\" (L,B,R,T in points with L < R and B < T)");
  const std::string& input = line.positional[0];
  OpenedInput opened;
  if (int status = OpenCommandInput(library, "crop", line, false, &opened)) return status;
  if (int status = RequireEditPermission(opened.document.Get(), EditPermission::kModify, "cropping its pages"))
    return status;
  const int32_t count = opened.pages->GetCount();
  std::vector<int32_t> pages;
  // An absent --pages becomes "1-", an open range from the first page to the last.
  if (!SelectPages(range.empty() ? "1-" : range, count, "--pages", input, &pages, &error))
    return Usage(error);
  for (int32_t index : pages) {
    const std::string number = std::to_string(index + 1);
    PdfRef<IPdfPage> page(opened.pages->GetPage(index));
    if (!page) return Fail(WithPdfError("page " + number + " of " + input + " cannot be read", library.getLastError()));
    const PdfRect media = page->GetMediaBox();
    // Some overlap with the media box is enough; a box that merely touches an edge counts as
    // outside. On a page from 0 to 612 a box starting at L = 612 is refused, one from 600 to 700
    // is accepted.
    if (box.right <= media.left || box.left >= media.right || box.top <= media.bottom || box.bottom >= media.top) {
      return Fail("--box " + boxText + " lies outside page " + number + " (its media box is " + Points(media.left) +
                  "," + Points(media.bottom) + "," + Points(media.right) + "," + Points(media.top) + "); " +
                  line.output + " was not written");
    }
    if (!page->SetCropBox(box))
      return Fail(WithPdfError("the crop box of page " + number + " cannot be set", library.getLastError()));
  }
  if (!SaveStaged(opened.document.Get(), line.output, &error, library)) return Fail(error);
  if (!line.quiet)
    std::printf("cropped %s to %s; wrote %s\n", CountOf(pages.size(), "page", "pages").c_str(), boxText.c_str(),
                line.output.c_str());
  return 0;
}
