#include "tools/vantrel/flatten_command.h"

#include <cstdio>
#include <string>
#include <vector>

#include "api/public/pdf_page.h"
#include "api/public/pdf_ref.h"
#include "tools/vantrel/command_line.h"
#include "tools/vantrel/host_exit.h"
#include "tools/vantrel/messages.h"
#include "tools/vantrel/page_commands.h"
#include "tools/vantrel/rewrite_line.h"

namespace {

struct FlattenLine : RewriteLine {
  bool fields = false;
  uint32_t mode = kPdfFlattenAll;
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
         } else {
           *message = "unknown --mode \"" + value + "\"; use view or print";
           return false;
         }
         return true;
       }},
  };
  return ParseRewriteLine(argc, argv, "flatten", options, line, error);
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
  }
  if (!SaveStaged(opened.document.Get(), line.output, &error, library)) return Fail(error);
  std::printf("flattened the %s of %d %s; wrote %s\n", line.fields ? "annotations and form fields" : "annotations",
              count, count == 1 ? "page" : "pages", line.output.c_str());
  return 0;
}
