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

namespace {

struct SanitizeLine {
  std::string input;
  std::string output;
  std::string password;
  bool activeContent = false;
  bool searchIndex = false;
  bool links = false;
  bool offPage = false;
  bool hiddenText = false;
};

bool ParseSanitizeLine(int argc, char** argv, SanitizeLine* line, std::string* error) {
  std::vector<std::string> positional;
  for (int i = 2; i < argc; ++i) {
    const std::string argument = argv[i];
    if (argument == "--active-content") {
      line->activeContent = true;
    } else if (argument == "--search-index") {
      line->searchIndex = true;
    } else if (argument == "--links") {
      line->links = true;
    } else if (argument == "--off-page") {
      line->offPage = true;
    } else if (argument == "--hidden-text") {
      line->hiddenText = true;
    } else if (argument == "--password") {
      if (i + 1 >= argc) {
        *error = "--password needs a value";
        return false;
      }
      line->password = argv[++i];
    } else if (argument.size() > 1 && argument[0] == '-') {
      *error = "unknown sanitize option \"" + argument + "\"";
      return false;
    } else {
      positional.push_back(argument);
    }
  }
  if (positional.size() != 2) {
    *error = "sanitize needs INPUT and OUTPUT";
    return false;
  }
  line->input = positional[0];
  line->output = positional[1];
  if (!line->activeContent && !line->searchIndex && !line->links && !line->offPage && !line->hiddenText) {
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
    PdfRef<IPdfPageAnnotations> list(page ? page->GetAnnotationList() : nullptr);
    if (!list) continue;
    // From the last to the first, so that removals leave the entries
    // still to visit where they are.
    PdfRef<IPdfAnnotationEntry> at(list->GetTail());
    while (at && at->MovePrevious()) {
      PdfRef<IPdfComment> comment(at->GetComment());
      PdfRef<IPdfAnnotation> annotation(comment ? comment->GetAnnotation() : nullptr);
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
  CommandLine open;
  open.command = "sanitize";
  open.input = line.input;
  open.output = line.output;
  open.password = line.password;
  OpenedInput opened;
  if (int status = OpenInputToRewrite(library, open, &opened)) return status;
  PdfRef<IPdfFeatureRemover> remover(opened.document->GetFeatureRemover());
  if (!remover) return Fail(WithPdfError("the document has no feature remover", library.getLastError()));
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
    PdfRef<IPdfIntegerList> pages(remover->FindHiddenText());
    if (!pages) return Fail(WithPdfError("the hidden text could not be analysed", library.getLastError()));
    std::printf("pages with hidden text: %lld\n", static_cast<long long>(pages->GetCount()));
    if (!pages->IsEmpty()) remover->RemoveHiddenText();
  }
  if (line.offPage) {
    const uint32_t found = remover->CountRedundantContent(nullptr);
    std::printf("off-page images and unused objects: %u\n", found);
    if (found) remover->RemoveRedundantContent(nullptr);
  }
  if (!SaveStaged(opened.document.Get(), line.output, &error, library)) return Fail(error);
  std::printf("wrote %s\n", line.output.c_str());
  return 0;
}
