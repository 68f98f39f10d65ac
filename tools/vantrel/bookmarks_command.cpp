/*
 * Lists the bookmarks of a document, or adds one at the end of the top level and saves the result.
 * Whatever can be judged from the arguments alone is refused before the input is opened; the edit
 * permission and the page count need the open document and are checked next. Listing is handed to
 * PrintOutline, while adding walks the siblings, creates the item, gives it a title and a
 * destination, and ends in SaveStaged.
 */
#include "tools/vantrel/bookmarks_command.h"

#include <cstdio>
#include <string>
#include <vector>

#include "api/public/pdf_destination.h"
#include "api/public/pdf_outlines.h"
#include "api/public/pdf_ref.h"
#include "tools/vantrel/command_options.h"
#include "tools/vantrel/edit_permission.h"
#include "tools/vantrel/host_exit.h"
#include "tools/vantrel/host_objects.h"
#include "tools/vantrel/host_text.h"
#include "tools/vantrel/messages.h"
#include "tools/vantrel/outline_command.h"
#include "tools/vantrel/page_commands.h"

namespace {

// Top-level bookmarks looked at to find the last one; the library repairs
// loops when it makes the tree, this bounds the walk all the same.
constexpr int kMaxSiblings = 1000000;

// A destination that shows one page (from 1) whole.
class HostPageDestination final : public HostObject<IPdfDestination> {
 public:
  explicit HostPageDestination(int64_t page) : page_(page) {}
  IPdfByteString* GetName() override { return nullptr; }
  uint32_t GetFitType() override { return kPdfFitPage; }
  int64_t GetPage() override { return page_; }
  float GetLeft() override { return 0; }
  float GetTop() override { return 0; }
  float GetRight() override { return 0; }
  float GetBottom() override { return 0; }
  float GetZoom() override { return 0; }

 private:
  int64_t page_;
};

}  // namespace

int BookmarksCommand(const HostLibrary& library, int argc, char** argv) {
  CommandOptions line;
  std::string title;
  std::string pageText;
  bool adding = false;
  // The flag is kept apart from the title so that --add with an empty title still counts as adding
  // and reaches the blank-title refusal, instead of falling through to the listing.
  const std::vector<RewriteOption> own = {
      {"--add", true, [&](const std::string& value, std::string*) { return title = value, adding = true; }},
      TextOption("--page", &pageText),
  };
  std::string error;
  if (!ParseCommandOptions(argc, argv, "bookmarks", own, &line, &error))
    return Usage(error);
  if (line.positional.size() != 1) return Usage("bookmarks needs one INPUT");
  const std::string& input = line.positional[0];
  if (!adding) {
    if (!pageText.empty() || !line.output.empty() || line.force)
      return Usage("--page, -o and --force go with --add");
    CommandLine list;
    list.command = "bookmarks";
    list.input = input;
    list.password = line.password;
    return PrintOutline(library, list);
  }
  if (title.find_first_not_of(" \t\r\n") == std::string::npos)
    return Usage("--add needs a title that is not blank");
  long long page = 0;
  if (pageText.empty()) return Usage("--add needs --page N");
  // Ten characters are enough for 2147483647, the largest number accepted here; whether the
  // document has that page is checked once it is open.
  if (pageText.size() > 10 || !HostParseWhole(pageText, 1, 2147483647, &page))
    return Usage("bad --page \"" + pageText + "\" (a page number from 1)");
  OpenedInput opened;
  if (int status = OpenCommandInput(library, "bookmarks", line, false, &opened)) return status;
  if (int status = RequireEditPermission(opened.document.Get(), EditPermission::kModify, "adding a bookmark"))
    return status;
  const int32_t count = opened.pages->GetCount();
  if (page > count)
    return Usage("--page " + pageText + " is past the end: " + input + " has " +
                                 CountOf(static_cast<size_t>(count), "page", "pages"));
  PdfRef<IPdfOutlines> outlines(opened.document->GetOutlines());
  if (!outlines) return Fail(WithPdfError("the library gave no outline for " + input, library.getLastError()));
  PdfRef<IPdfBookmark> last;
  PdfRef<IPdfBookmark> next(outlines->GetFirstChild(nullptr));
  // Each round fetches the sibling after next before next is moved into last, so last ends on the
  // final bookmark. With no bookmarks the loop does not run and last stays null.
  for (int seen = 0; next && seen < kMaxSiblings; ++seen) {
    PdfRef<IPdfBookmark> after(outlines->GetNextSibling(next.Get()));
    last = std::move(next);
    next = std::move(after);
  }
  // A null parent means the top level, as in GetFirstChild above, and last is the sibling the new
  // item follows.
  PdfRef<IPdfBookmark> item(outlines->CreateChild(nullptr, last.Get()));
  if (!item) return Fail(WithPdfError("the bookmark cannot be added", library.getLastError()));
  PdfRef<HostWideString> name(new HostWideString(title));
  item->SetTitle(name.Get());
  PdfRef<HostPageDestination> destination(new HostPageDestination(page));
  if (!item->SetDest(destination.Get()))
    return Fail(WithPdfError("the bookmark's page cannot be set", library.getLastError()));
  // The item, its sibling and the outline are let go before the save, so none of these references
  // is still held while the document is written.
  item.Reset();
  last.Reset();
  outlines.Reset();
  if (!SaveStaged(opened.document.Get(), line.output, &error, library)) return Fail(error);
  if (!line.quiet) std::printf("added bookmark \"%s\" for page %lld; wrote %s\n", title.c_str(), page, line.output.c_str());
  return 0;
}
