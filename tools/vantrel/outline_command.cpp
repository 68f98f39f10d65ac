#include "tools/vantrel/outline_command.h"

#include <cstdio>
#include <set>
#include <string>
#include <vector>

#include "api/public/pdf_action.h"
#include "api/public/pdf_outlines.h"
#include "tools/vantrel/host_exit.h"
#include "tools/vantrel/host_library.h"
#include "tools/vantrel/host_objects.h"
#include "tools/vantrel/messages.h"
#include "tools/vantrel/page_commands.h"

namespace {

// Deepest nesting printed; the library repairs loops, this guards the host
// against a tree deeper than any reader shows.
constexpr size_t kMaxDepth = 256;

// The page of a destination; 0 when unknown.
int64_t PageOf(IPdfDestination* destination) {
  PdfRef<IPdfDestination> owned(destination);
  return owned ? owned->GetPage() : 0;
}

// The item's page: its destination's, else that of its first GoTo action.
int64_t ItemPage(IPdfBookmark* item) {
  if (int64_t page = PageOf(item->GetDest())) return page;
  PdfRef<IPdfActionList> actions(item->GetAction());
  if (!actions) return 0;
  PdfRef<IPdfActionEnumerator> walk(actions->GetEnumerator());
  while (walk && walk->MoveNext()) {
    PdfRef<IPdfActionBase> action(walk->GetCurrent());
    if (!action || action->GetKind() != kPdfActionGoTo) continue;
    return PageOf(static_cast<IPdfGoToAction*>(action.Get())->GetDestination());
  }
  return 0;
}

std::string Title(IPdfBookmark* item) {
  PdfRef<IPdfWideString> title(item->GetTitle());
  return title ? HostUtf8FromWide(title->GetString(), title->GetLength()) : std::string();
}

}  // namespace

int PrintOutline(const HostLibrary& library, const CommandLine& line) {
  OpenedInput opened;
  if (int status = OpenInput(library, line, &opened)) return status;
  PdfRef<IPdfOutlines> outlines(opened.document->GetOutlines());
  if (!outlines) return Fail(WithPdfError("the library gave no outline for " + line.input, library.getLastError()));
  // Each level holds the next item to print at that depth.
  std::vector<PdfRef<IPdfBookmark>> levels;
  levels.emplace_back(outlines->GetFirstChild(nullptr));
  while (!levels.empty()) {
    PdfRef<IPdfBookmark>& current = levels.back();
    if (!current) {
      levels.pop_back();
      continue;
    }
    const int64_t page = ItemPage(current.Get());
    const std::string where = page > 0 ? "page " + std::to_string(page) : std::string("no page");
    std::printf("%s%s [%s, %s]\n", std::string(2 * (levels.size() - 1), ' ').c_str(), Title(current.Get()).c_str(),
                where.c_str(), current->IsOpen() ? "open" : "closed");
    PdfRef<IPdfBookmark> child(levels.size() < kMaxDepth ? outlines->GetFirstChild(current.Get()) : nullptr);
    PdfRef<IPdfBookmark> next(outlines->GetNextSibling(current.Get()));
    current = std::move(next);
    if (child) levels.push_back(std::move(child));
  }
  return 0;
}
