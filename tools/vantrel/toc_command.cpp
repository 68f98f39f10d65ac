/*
 * Turns the command line into one run of the library's document task, which adds the contents
 * pages to the open document, and then saves the result. Control runs straight down
 * WriteTableOfContents: parse, open, permission, outline, font, page size, task, save. Each stage
 * returns its own exit status on failure, so the save is reached only when every earlier stage
 * succeeded. The options travel in one TocLine, which the parser fills and the later stages read.
 */
#include "tools/vantrel/toc_command.h"

#include <cstdio>
#include <string>
#include <vector>

#include "api/public/pdf_document.h"
#include "api/public/pdf_document_task.h"
#include "api/public/pdf_font.h"
#include "api/public/pdf_font_object.h"
#include "api/public/pdf_object_factory.h"
#include "api/public/pdf_outlines.h"
#include "api/public/pdf_page.h"
#include "api/public/pdf_pages.h"
#include "api/public/pdf_ref.h"
#include "tools/vantrel/command_line.h"
#include "tools/vantrel/edit_permission.h"
#include "tools/vantrel/host_exit.h"
#include "tools/vantrel/host_objects.h"
#include "tools/vantrel/host_options.h"
#include "tools/vantrel/messages.h"
#include "tools/vantrel/page_commands.h"
#include "tools/vantrel/host_text.h"

namespace {

// The initial values are the command's defaults: the parser overwrites one only when its option
// appears, and a repeated option keeps the last value.
struct TocLine {
  std::string input;
  std::string output;
  std::string password;
  std::string font;  // empty: Helvetica
  long long level = 2;
  double size = 11.0;
};

// The fourteen standard fonts by name, in PdfStandardFont order.
const char* const kStandardFonts[] = {"Courier",     "Courier-Bold",  "Courier-Oblique",  "Courier-BoldOblique",
                                      "Helvetica",   "Helvetica-Bold", "Helvetica-Oblique", "Helvetica-BoldOblique",
                                      "Times-Roman", "Times-Bold",    "Times-Italic",     "Times-BoldItalic",
                                      "Symbol",      "ZapfDingbats"};

// Accepts the text only if all of it is a number within low and high. std::stod stops at the first
// character it cannot use, so "11pt" uses 2 of 4 characters and is refused. NaN fails the range
// test too. *value may already have changed when the result is false.
bool ParseReal(const std::string& text, double low, double high, double* value) {
  size_t used = 0;
  try {
    *value = std::stod(text, &used);
  } catch (...) {
    // std::stod throws both for text without a number and for one too large for a double, such as
    // "1e999"; either becomes an ordinary refusal.
    return false;
  }
  return used == text.size() && *value >= low && *value <= high;
}

// Starts at index 2, after the program and command names. On failure *error holds the message and
// *line may be partly filled.
bool ParseTocLine(int argc, char** argv, TocLine* line, std::string* error) {
  std::vector<std::string> positional;
  for (int i = 2; i < argc; ++i) {
    const std::string argument = argv[i];
    if (argument == "--level" || argument == "--font" || argument == "--size" || argument == "--password") {
      // The next argument is taken as the value whatever it looks like, even when it starts with a
      // dash.
      if (i + 1 >= argc) {
        *error = argument + " needs a value";
        return false;
      }
      const std::string value = argv[++i];
      if (argument == "--level") {
        if (!HostParseWhole(value, 1, 256, &line->level)) {
          *error = "--level needs a whole number from 1 to 256, not \"" + value + "\"";
          return false;
        }
      } else if (argument == "--size") {
        if (!ParseReal(value, 4.0, 72.0, &line->size)) {
          *error = "--size needs a font size from 4 to 72 points, not \"" + value + "\"";
          return false;
        }
      } else if (argument == "--font") {
        if (value.empty()) {
          *error = "--font needs a font name";
          return false;
        }
        line->font = value;
      } else {
        line->password = value;
      }
    } else if (argument.size() > 1 && argument[0] == '-') {
      *error = "toc does not know the option " + argument;
      return false;
    } else {
      // A lone "-" also lands here, since an option needs at least one character after the dash.
      positional.push_back(argument);
    }
  }
  // Must come before the count, because this call gets the list by pointer and can change it.
  PlaceOutput(&positional);
  if (positional.size() != 2) {
    *error = "toc needs INPUT and OUTPUT";
    return false;
  }
  line->input = positional[0];
  line->output = positional[1];
  return true;
}

// The font of the table: a standard font by name, else the installed font
// the document would substitute for that name.
IPdfFontObject* TocFont(IPdfDocument* document, const std::string& name) {
  PdfRef<IPdfObjectFactory> factory(document->GetObjectFactory());
  PdfRef<IPdfUnknown> made(factory ? factory->CreateFont() : nullptr);
  if (!made) return nullptr;
  // Borrowed from made, which holds the reference until the function returns.
  auto* fonts = static_cast<IPdfFont*>(made.Get());
  // The index doubles as the standard font number, so the table's order matters. The comparison is
  // exact: "helvetica" matches nothing here and goes on to the substitute.
  for (uint32_t i = 0; i < sizeof kStandardFonts / sizeof kStandardFonts[0]; ++i)
    if (name == kStandardFonts[i]) return fonts->AddStandardFont(i, kPdfFontEncodingWinAnsi);
  HostWideString wide(name);
  return fonts->CreateSubstituteFont(&wide, 0, 0, 0, 'A');
}

}  // namespace

int WriteTableOfContents(const HostLibrary& library, int argc, char** argv) {
  TocLine line;
  std::string error;
  if (!ParseTocLine(argc, argv, &line, &error)) return Usage(error);
  CommandLine open;
  open.command = "toc";
  open.input = line.input;
  open.output = line.output;
  open.password = line.password;
  OpenedInput opened;
  if (int status = OpenInputToRewrite(library, open, &opened)) return status;
  // Checked before the task runs, so a refused document is never altered.
  if (int status = RequireEditPermission(opened.document.Get(), EditPermission::kAssemble, "inserting a table of contents")) return status;
  PdfRef<IPdfOutlines> outlines(opened.document->GetOutlines());
  // A null parent asks for the first top-level item; an outline without items fails here just like
  // a missing one.
  PdfRef<IPdfBookmark> top(outlines ? outlines->GetFirstChild(nullptr) : nullptr);
  if (!top) return Fail(line.input + " has no outline to make a table of contents from");
  // Entry 4 is Helvetica. Filling it in here lets the error message below name the font that was
  // tried.
  if (line.font.empty()) line.font = kStandardFonts[4];
  PdfRef<IPdfFontObject> font(TocFont(opened.document.Get(), line.font));
  if (!font) return Fail(WithPdfError("no font named \"" + line.font + "\" can be used", library.getLastError()));
  // The table pages take the size of the first page (US Letter without one).
  float width = 612.0f;
  float height = 792.0f;
  PdfRef<IPdfPage> first(opened.pages && opened.pages->GetCount() > 0 ? opened.pages->GetPage(0) : nullptr);
  if (first) {
    const PdfRect box = first->GetMediaBox();
    // Both sides must reach 144 points or both defaults stay: a box of 100 by 800 gives 612 by
    // 792, not a mixture. An inverted box has a negative side and fails as well.
    if (box.right - box.left >= 144.0f && box.top - box.bottom >= 144.0f) {
      width = box.right - box.left;
      height = box.top - box.bottom;
    }
  }
  PdfRef<IPdfDocumentTask> task(opened.factory->CreateDocumentTask());
  if (!task) return Fail(WithPdfError("the library gave no table-of-contents task", library.getLastError()));
  HostWideString heading("Contents");
  const float size = static_cast<float>(line.size);
  // A tenth of the width, at most 72 points: 612 gives 61.2, while 842 gives 72.
  const float margin = width / 10.0f < 72.0f ? width / 10.0f : 72.0f;
  // Height goes before width in this call. The line spacing is one and a half times the font size,
  // so size 11 gives 16.5.
  task->Configure(opened.document.Get(), 0, static_cast<int32_t>(line.level), font.Get(), &heading, height, width,
                  margin, margin, size * 1.5f, size);
  if (!task->Run())
    return Fail(WithPdfError("the table of contents of " + line.input + " cannot be written", library.getLastError()));
  if (!SaveStaged(opened.document.Get(), line.output, &error, library)) return Fail(error);
  std::printf("wrote %s\n", line.output.c_str());
  return 0;
}
