/*
 * Turns fields drawn on the pages into real form fields and saves the result.
 * RecognizeDocumentFields parses the line, opens the input with the permission to modify it, and
 * lets the library search page by page. The document is saved once, after the last page, so a page
 * that fails leaves no output written.
 */
#include "tools/vantrel/fields_command.h"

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

struct FieldsLine : RewriteLine {
  bool recognize = false;
};

bool ParseFieldsLine(int argc, char** argv, FieldsLine* line, std::string* error) {
  const std::vector<RewriteOption> options = {
      {"--recognize", false, [line](const std::string&, std::string*) { return line->recognize = true; }},
  };
  if (!ParseRewriteLine(argc, argv, "fields", options, line, error)) return false;
  // The flag is required although it selects nothing, so the command does not run on an input and
  // output name alone.
  if (!line->recognize) {
    *error = "fields needs --recognize (the only thing it does)";
    return false;
  }
  return true;
}

}  // namespace

int RecognizeDocumentFields(const HostLibrary& library, int argc, char** argv) {
  FieldsLine line;
  std::string error;
  if (!ParseFieldsLine(argc, argv, &line, &error)) return Usage(error);
  OpenedInput opened;
  if (int status = OpenRewriteInput(library, "fields", line, &opened, EditPermission::kModify, "adding form fields")) return status;
  const int32_t count = opened.pages->GetCount();
  int64_t made = 0;
  for (int32_t index = 0; index < count; ++index) {
    const std::string number = std::to_string(index + 1);
    PdfRef<IPdfPage> page(opened.pages->GetPage(index));
    if (!page) return Fail(WithPdfError("page " + number + " of " + line.input + " cannot be read", library.getLastError()));
    const int32_t found = page->RecognizeFormFields();
    // A negative result is a failure and must be caught before it reaches the total; 0 just means
    // that the page has no fields to make, and prints nothing.
    if (found < 0)
      return Fail(WithPdfError("the form fields of page " + number + " cannot be recognised", library.getLastError()));
    if (found > 0) std::printf("page %s: %d form %s\n", number.c_str(), found, found == 1 ? "field" : "fields");
    // The closing line sets this total against all pages searched: three fields found on page 2 of
    // 5 give "recognised 3 form fields on 5 pages".
    made += found;
  }
  if (!SaveStaged(opened.document.Get(), line.output, &error, library)) return Fail(error);
  std::printf("recognised %lld form %s on %d %s; wrote %s\n", static_cast<long long>(made), made == 1 ? "field" : "fields",
              count, count == 1 ? "page" : "pages", line.output.c_str());
  return 0;
}
