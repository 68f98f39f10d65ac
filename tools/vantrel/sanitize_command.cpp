/*
 * Removes chosen kinds of content from a PDF, printing what it found, and saves the result.
 * ParseSanitizeLine turns the options into one switch for each pass; SanitizeDocument then runs
 * the passes in a fixed order on the one open document. Links are removed here through the
 * annotation lists, the other passes go through the document's feature remover. Nothing reaches
 * the output until SaveStaged, so a pass that fails and returns leaves no partly cleaned file.
 */
#include "tools/vantrel/sanitize_command.h"

#include <cstdio>
#include <string>
#include <vector>

#include "api/public/pdf_annotation.h"
#include "api/public/pdf_comment.h"
#include "api/public/pdf_feature_remover.h"
#include "api/public/pdf_integer_list.h"
#include "api/public/pdf_page.h"
#include "api/public/pdf_page_annotations.h"
#include "api/public/pdf_pages.h"
#include "api/public/pdf_ref.h"
#include "tools/vantrel/command_line.h"
#include "tools/vantrel/host_exit.h"
#include "tools/vantrel/messages.h"
#include "tools/vantrel/page_commands.h"
#include "tools/vantrel/quiet_console.h"
#include "tools/vantrel/rewrite_line.h"

namespace {

struct SanitizeLine : RewriteLine {
  bool activeContent = false;
  bool searchIndex = false;
  bool links = false;
  bool offPage = false;
  bool overlaps = false;
  bool hiddenText = false;
};

bool ParseSanitizeLine(int argc, char** argv, SanitizeLine* line, std::string* error) {
  // Builds the `apply` of a flag. It keeps a pointer into `line`, which is valid because the
  // options are used only inside this call; the assignment gives the true that accepts the flag.
  const auto flag = [](bool* field) {
    return [field](const std::string&, std::string*) { return *field = true; };
  };
  const std::vector<RewriteOption> options = {
      {"--active-content", false, flag(&line->activeContent)},
      {"--search-index", false, flag(&line->searchIndex)},
      {"--links", false, flag(&line->links)},
      {"--off-page", false, flag(&line->offPage)},
      {"--overlaps", false, flag(&line->overlaps)},
      {"--hidden-text", false, flag(&line->hiddenText)},
  };
  // The test for "no option given" has to wait until all arguments are read. With --links alone
  // only the link pass runs, while --password by itself still counts as no option.
  if (!ParseRewriteLine(argc, argv, "sanitize", options, line, error)) return false;
  // With no option every pass runs but the overlap pass: that one turns
  // graphics into pictures, so it runs only when asked for by name.
  if (!line->activeContent && !line->searchIndex && !line->links && !line->offPage && !line->overlaps &&
      !line->hiddenText) {
    line->activeContent = line->searchIndex = line->links = line->offPage = line->hiddenText = true;
  }
  return true;
}

const char* YesNo(bool value) { return value ? "yes" : "no"; }

// Removes each page's top-level link annotations through its annotation
// list; the number removed.
uint32_t RemoveLinks(IPdfPages* pages) {
  uint32_t removed = 0;
  const int32_t count = pages->GetCount();
  for (int32_t index = 0; index < count; ++index) {
    PdfRef<IPdfPage> page(pages->GetPage(index));
    // A page that could not be had and one without an annotation list both end up as a null list
    // and are skipped.
    PdfRef<IPdfPageAnnotations> list(page ? page->GetAnnotationList() : nullptr);
    if (!list) continue;
    // From the last to the first, so that removals leave the entries
    // still to visit where they are.
    PdfRef<IPdfAnnotationEntry> at(list->GetTail());
    while (at && at->MovePrevious()) {
      PdfRef<IPdfComment> comment(at->GetComment());
      PdfRef<IPdfAnnotation> annotation(comment ? comment->GetAnnotation() : nullptr);
      // Remove is called for links only, and a link it could not remove is left out of the count.
      if (annotation && annotation->GetKind() == kPdfAnnotLink && list->Remove(at.Get())) ++removed;
    }
  }
  return removed;
}

}  // namespace

int SanitizeDocument(const HostLibrary& library, int argc, char** argv) {
  SanitizeLine line;
  std::string error;
  if (!ParseSanitizeLine(argc, argv, &line, &error)) return Usage(error);
  OpenedInput opened;
  if (int status = OpenRewriteInput(library, "sanitize", line, &opened, EditPermission::kModify, "removing content from it")) return status;
  PdfRef<IPdfFeatureRemover> remover(opened.document->GetFeatureRemover());
  if (!remover) return Fail(WithPdfError("the document has no feature remover", library.getLastError()));
  // This pass and the others that use the remover look first and change the document only when
  // something was found; the printed line tells what was there before the removal.
  if (line.searchIndex) {
    const bool found = remover->HasSearchIndex();
    std::printf("search index: %s\n", YesNo(found));
    if (found) remover->RemoveSearchIndex();
  }
  if (line.links) {
    const uint32_t removed = RemoveLinks(opened.pages.Get());
    std::printf("links removed: %u\n", removed);
  }
  if (line.activeContent) {
    const bool found = remover->HasActiveContent();
    std::printf("active content: %s\n", YesNo(found));
    if (found) remover->RemoveActiveContent();
  }
  if (line.hiddenText) {
    // A null list means that the analysis failed and ends the run; an empty one means that no page
    // has hidden text.
    PdfRef<IPdfIntegerList> pages(remover->FindHiddenText());
    if (!pages) return Fail(WithPdfError("the hidden text could not be analysed", library.getLastError()));
    std::printf("pages with hidden text: %lld\n", static_cast<long long>(pages->GetCount()));
    if (!pages->IsEmpty()) remover->RemoveHiddenText();
  }
  // Before the off-page pass, so that the objects the pictures replace
  // go with the unused ones.
  if (line.overlaps) {
    const uint32_t found = remover->CountPagesWithOverlaps();
    std::printf("pages with overlapping graphics: %u\n", found);
    if (found) {
      // Goes through HostMessages because standard error may lead to /dev/null by now, and the
      // warning would be lost there.
      std::fprintf(HostMessages(),
                   "vantrel: warning: the overlapping graphics on %u page%s are turned into pictures "
                   "of 1 pixel per point (only where they overlap; the text stays text)\n",
                   found, found == 1 ? "" : "s");
    }
    // A failed flattening stops the run, since some pages could still hold their overlapping
    // graphics.
    if (found && !remover->FlattenOverlappingPages()) {
      return Fail(WithPdfError("not every page with overlapping graphics could be flattened", library.getLastError()));
    }
  }
  if (line.offPage) {
    // Counted after the passes above, so the number can include objects that they left unused.
    const uint32_t found = remover->CountRedundantContent(nullptr);
    std::printf("off-page images and unused objects: %u\n", found);
    if (found) remover->RemoveRedundantContent(nullptr);
  }
  // The output is written even when no pass found anything.
  if (!SaveStaged(opened.document.Get(), line.output, &error, library)) return Fail(error);
  std::printf("wrote %s\n", line.output.c_str());
  return 0;
}
