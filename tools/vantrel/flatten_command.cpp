#include "tools/vantrel/flatten_command.h"

#include <cstdio>
#include <string>
#include <vector>

#include "api/public/pdf_page.h"
#include "api/public/pdf_page_annotations.h"
#include "api/public/pdf_page_widgets.h"
#include "api/public/pdf_ref.h"
#include "tools/vantrel/command_line.h"
#include "tools/vantrel/host_exit.h"
#include "tools/vantrel/messages.h"
#include "tools/vantrel/page_commands.h"
#include "tools/vantrel/rewrite_line.h"

namespace {

// The default is what viewers show on screen.
struct FlattenLine : RewriteLine {
  bool fields = false;
  uint32_t mode = kPdfFlattenView;
};

bool ParseFlattenLine(int argc, char** argv, FlattenLine* line, std::string* error) {
  const std::vector<RewriteOption> options = {
      {"--fields", false, [line](const std::string&, std::string*) { return line->fields = true; }},
      {"--mode", true,
       [line](const std::string& value, std::string* message) {
         if (value == "view") {
           line->mode = kPdfFlattenView;
         } else if (value == "print") {
           line->mode = kPdfFlattenPrint;
         } else if (value == "all") {
           line->mode = kPdfFlattenAll;
         } else {
           *message = "unknown --mode \"" + value + "\"; use view, print or all";
           return false;
         }
         return true;
       }},
  };
  return ParseRewriteLine(argc, argv, "flatten", options, line, error);
}

// The annotations (with `fields` also the widgets) a flattened page still
// holds: those without an appearance, which the library leaves in place.
int32_t CountLeft(IPdfPage* page, bool fields) {
  int32_t left = 0;
  PdfRef<IPdfPageAnnotations> list(page->GetAnnotationList());
  PdfRef<IPdfAnnotationEntry> at(list ? list->GetHead() : nullptr);
  while (at && at->MoveNext()) ++left;
  if (fields) {
    PdfRef<IPdfPageWidgets> widgets(page->GetWidgets());
    PdfRef<IPdfWidgetEnumerator> widget(widgets ? widgets->CreateEnumerator() : nullptr);
    while (widget && widget->MoveNext()) ++left;
  }
  return left;
}

}  // namespace

int FlattenDocument(const HostLibrary& library, int argc, char** argv) {
  FlattenLine line;
  std::string error;
  if (!ParseFlattenLine(argc, argv, &line, &error)) return Usage(error);
  OpenedInput opened;
  if (int status = OpenRewriteInput(library, "flatten", line, &opened, EditPermission::kModify, "flattening its annotations and fields")) return status;
  const int32_t count = opened.pages->GetCount();
  for (int32_t index = 0; index < count; ++index) {
    const std::string number = std::to_string(index + 1);
    PdfRef<IPdfPage> page(opened.pages->GetPage(index));
    if (!page) return Fail(WithPdfError("page " + number + " of " + line.input + " cannot be read", library.getLastError()));
    if (!page->FlattenAnnotations(nullptr, false, line.mode, nullptr, nullptr))
      return Fail(WithPdfError("the annotations of page " + number + " cannot be flattened", library.getLastError()));
    if (line.fields && !page->FlattenFields(nullptr, false, line.mode, nullptr, nullptr))
      return Fail(WithPdfError("the form fields of page " + number + " cannot be flattened", library.getLastError()));
    if (const int32_t left = CountLeft(page.Get(), line.fields)) {
      std::printf("page %s: %d %s without an appearance kept as %s\n", number.c_str(), left,
                  left == 1 ? "annotation" : "annotations", left == 1 ? "it is" : "they are");
    }
  }
  if (!SaveStaged(opened.document.Get(), line.output, &error, library)) return Fail(error);
  std::printf("flattened the %s of %d %s; wrote %s\n", line.fields ? "annotations and form fields" : "annotations",
              count, count == 1 ? "page" : "pages", line.output.c_str());
  return 0;
}
