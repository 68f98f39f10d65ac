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

namespace {

struct FieldsLine {
  std::string input;
  std::string output;
  std::string password;
  bool recognize = false;
};

bool ParseFieldsLine(int argc, char** argv, FieldsLine* line, std::string* error) {
  std::vector<std::string> positional;
  for (int i = 2; i < argc; ++i) {
    const std::string argument = argv[i];
    if (argument == "--recognize") {
      line->recognize = true;
    } else if (argument == "--password") {
      if (i + 1 >= argc) {
        *error = "--password needs a value";
        return false;
      }
      line->password = argv[++i];
    } else if (argument.size() > 1 && argument[0] == '-') {
      *error = "unknown fields option \"" + argument + "\"";
      return false;
    } else {
      positional.push_back(argument);
    }
  }
  if (positional.size() != 2) {
    *error = "fields needs INPUT and OUTPUT";
    return false;
  }
  if (!line->recognize) {
    *error = "fields needs --recognize (the only thing it does)";
    return false;
  }
  line->input = positional[0];
  line->output = positional[1];
  return true;
}

}  // namespace

int RecognizeDocumentFields(const HostLibrary& library, int argc, char** argv) {
  FieldsLine line;
  std::string error;
  if (!ParseFieldsLine(argc, argv, &line, &error)) return Usage(error);
  CommandLine open;
  open.command = "fields";
  open.input = line.input;
  open.output = line.output;
  open.password = line.password;
  OpenedInput opened;
  if (int status = OpenInputToRewrite(library, open, &opened)) return status;
  const int32_t count = opened.pages->GetCount();
  int64_t made = 0;
  for (int32_t index = 0; index < count; ++index) {
    const std::string number = std::to_string(index + 1);
    PdfRef<IPdfPage> page(opened.pages->GetPage(index));
    if (!page) return Fail(WithPdfError("page " + number + " of " + line.input + " cannot be read", library.getLastError()));
    const int32_t found = page->RecognizeFormFields();
    if (found < 0)
      return Fail(WithPdfError("the form fields of page " + number + " cannot be recognised", library.getLastError()));
    if (found > 0) std::printf("page %s: %d form %s\n", number.c_str(), found, found == 1 ? "field" : "fields");
    made += found;
  }
  if (!SaveStaged(opened.document.Get(), line.output, &error, library)) return Fail(error);
  std::printf("recognised %lld form %s on %d %s; wrote %s\n", static_cast<long long>(made), made == 1 ? "field" : "fields",
              count, count == 1 ? "page" : "pages", line.output.c_str());
  return 0;
}
