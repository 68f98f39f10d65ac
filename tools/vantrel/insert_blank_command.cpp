/*
 * Checks the option line before a document is opened, changes the document in memory and saves it
 * in one step at the end, so a failed check or insertion returns before the save. ParseSize turns
 * the size text into points; without one, the size comes from an existing page, read before the
 * insertions move the pages. Positions on the command line count from 1, indices in the page
 * collection from 0.
 */
#include "tools/vantrel/insert_blank_command.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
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

// Most pages one run inserts, and the largest side in points that viewers
// take (200 inches).
constexpr long long kMaxCount = 10000;
constexpr double kMaxSide = 14400;

// One named paper, upright, in points of 1/72 inch: a4 is 210 mm wide, and 210 / 25.4 * 72 gives
// 595.28.
struct PaperSize {
  const char* name;
  float width;
  float height;
};

constexpr PaperSize kPaperSizes[] = {
    {"a3", 841.89f, 1190.55f}, {"a4", 595.28f, 841.89f}, {"a5", 419.53f, 595.28f},
    {"letter", 612.0f, 792.0f}, {"legal", 612.0f, 1008.0f},
};

// A paper name or "WxH" in points (each 1 to 14,400); false otherwise.
bool ParseSize(const std::string& text, float* width, float* height) {
  for (const PaperSize& paper : kPaperSizes) {
    if (text == paper.name) {
      *width = paper.width;
      *height = paper.height;
      return true;
    }
  }
  const size_t cross = text.find('x');
  if (cross == std::string::npos) return false;
  double sides[2];
  const std::string parts[2] = {text.substr(0, cross), text.substr(cross + 1)};
  for (int i = 0; i < 2; ++i) {
    char* end = nullptr;
    sides[i] = std::strtod(parts[i].c_str(), &end);
    // strtod stops at the first character it cannot use, so "842pt" leaves end on the p and is
    // refused. An empty part needs its own test, since end then rests on the terminating zero as
    // after a good number. The results are written once both sides pass, so a refusal leaves the
    // caller's values alone.
    if (parts[i].empty() || *end != '\0' || !std::isfinite(sides[i]) || sides[i] < 1 || sides[i] > kMaxSide)
      return false;
  }
  *width = static_cast<float>(sides[0]);
  *height = static_cast<float>(sides[1]);
  return true;
}

}  // namespace

int InsertBlankCommand(const HostLibrary& library, int argc, char** argv) {
  CommandOptions line;
  std::string at;
  std::string size;
  std::string countText;
  const std::vector<RewriteOption> own = {
      TextOption("--at", &at),
      TextOption("--size", &size),
      TextOption("--count", &countText),
  };
  std::string error;
  if (!ParseCommandOptions(argc, argv, "insert-blank", own, &line, &error))
    return Usage(error);
  if (line.positional.size() != 1) return Usage("insert-blank needs one INPUT");
  if (at.empty()) return Usage("insert-blank needs --at N (or --at end)");
  long long position = 0;
  // "end" skips the parse and leaves position at 0 until the page count is known. Ten characters
  // hold the upper bound, 2147483647; longer text is refused unparsed.
  if (at != "end" && (at.size() > 10 || !HostParseWhole(at, 1, 2147483647, &position)))
    return Usage("bad --at \"" + at + "\" (a page number from 1, or end)");
  long long count = 1;
  if (!countText.empty() && (countText.size() > 6 || !HostParseWhole(countText, 1, kMaxCount, &count)))
    return Usage("bad --count \"" + countText + "\" (1 to " + std::to_string(kMaxCount) + ")");
  float width = 0;
  float height = 0;
  if (!size.empty() && !ParseSize(size, &width, &height))
    return Usage("bad --size \"" + size + "\" (a3, a4, a5, letter, legal, or WxH in points such as 595x842)");
  const std::string& input = line.positional[0];
  OpenedInput opened;
  if (int status = OpenCommandInput(library, "insert-blank", line, false, &opened)) return status;
  if (int status = RequireEditPermission(opened.document.Get(), EditPermission::kAssemble, "inserting pages"))
    return status;
  const int32_t pageCount = opened.pages->GetCount();
  // With 5 pages "end" becomes position 6, the same as --at 6, and needs no case of its own below.
  if (at == "end") position = pageCount + 1;
  if (position > pageCount + 1) {
    return Usage("--at " + at + " is past the end: " + input + " has " +
                                 CountOf(static_cast<size_t>(pageCount), "page", "pages") + ", so N runs from 1 to " +
                                 std::to_string(pageCount + 1));
  }
  if (size.empty()) {
    // The size of the page the new ones go before, or of the last page.
    if (pageCount == 0) return Usage(input + " has no pages: give --size");
    // With 5 pages, --at 3 gives min(3, 5) - 1 = 2, the index of the third page, and --at 6 gives
    // 4, the last page. An empty document has already been turned away, so the index stays at 0 or
    // above.
    const int64_t model = std::min<int64_t>(position, pageCount) - 1;
    PdfRef<IPdfPage> page(opened.pages->GetPage(model));
    if (!page) return Fail(WithPdfError("page " + std::to_string(model + 1) + " of " + input + " cannot be read",
                                        library.getLastError()));
    // A media box need not start at the origin, so the size is the difference of its edges.
    const PdfRect media = page->GetMediaBox();
    width = media.right - media.left;
    height = media.top - media.bottom;
  }
  for (long long made = 0; made < count; ++made) {
    // Each new page goes behind the one made before it: --at 2 --count 2 uses indices 1 and 2. The
    // collection grows by one each round, hence the comparison with pageCount + made: with 5 pages
    // and --at 6, indices 5 and 6 meet 5 and 6, and both pages are appended.
    const int64_t index = position - 1 + made;
    // A page after the last one is appended.
    PdfRef<IPdfPage> page(index >= pageCount + made ? opened.pages->AppendNewPage()
                                                    : opened.pages->InsertNewPage(index));
    if (!page || !page->SetMediaBox(PdfRect{0, width, 0, height}))
      return Fail(WithPdfError("a blank page cannot be inserted at " + std::to_string(index + 1),
                               library.getLastError()));
  }
  if (!SaveStaged(opened.document.Get(), line.output, &error, library)) return Fail(error);
  if (!line.quiet) {
    char points[64];
    std::snprintf(points, sizeof points, "%g x %g", static_cast<double>(width), static_cast<double>(height));
    const std::string where = count == 1 ? "page " + std::to_string(position)
                                         : "pages " + std::to_string(position) + "-" + std::to_string(position + count - 1);
    std::printf("inserted %s of %s points as %s; wrote %s\n",
                CountOf(static_cast<size_t>(count), "blank page", "blank pages").c_str(), points, where.c_str(),
                line.output.c_str());
  }
  return 0;
}
