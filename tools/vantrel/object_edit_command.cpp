/*
 * Carries out one change to one page object of a PDF and saves the document. The arguments are
 * parsed in full into an ObjectEditLine before the document is opened; then permission is checked,
 * the page's text model built, the object found by counting through the list, the edit made, the
 * page content regenerated and the document saved. That order matters, as the later steps work on
 * what the earlier ones produced. A failure returns an exit status at once and skips the steps
 * after it.
 */
#include "tools/vantrel/object_edit_command.h"

#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "api/public/pdf_edit_step.h"
#include "api/public/pdf_page.h"
#include "api/public/pdf_page_object_list.h"
#include "api/public/pdf_pages.h"
#include "api/public/pdf_ref.h"
#include "api/public/pdf_text_page.h"
#include "tools/vantrel/command_line.h"
#include "tools/vantrel/edit_permission.h"
#include "tools/vantrel/host_exit.h"
#include "tools/vantrel/host_library.h"
#include "tools/vantrel/host_options.h"
#include "tools/vantrel/messages.h"
#include "tools/vantrel/page_commands.h"

namespace {

struct ObjectEditLine {
  std::string input;
  std::string output;
  std::string password;
  uint32_t page = 0;
  std::string edit;  // "--rotate", "--alpha", "--remove", "--front" or "--back"
  uint32_t id = 0;
  float value = 0;
};

bool TakesValue(const std::string& edit) { return edit == "--rotate" || edit == "--alpha"; }

// A name added here also needs a branch in MakeEdit, which treats whatever it does not match as a
// rotation.
bool IsEdit(const std::string& option) {
  return TakesValue(option) || option == "--remove" || option == "--front" || option == "--back";
}

// A finite number of at most 1e7 in size.
bool ParseNumber(const std::string& text, float* value) {
  // For an empty string strtod returns 0 with `end` at the terminator, which would pass as the
  // number 0.
  if (text.empty()) return false;
  char* end = nullptr;
  const double number = std::strtod(text.c_str(), &end);
  // A leftover character refuses the text, so "90deg" fails, and so do "nan" and "inf", which
  // strtod itself accepts.
  if (*end || !std::isfinite(number) || std::fabs(number) > 1e7) return false;
  *value = static_cast<float>(number);
  return true;
}

// On false, `error` holds the reason and `line` may be partly filled. Parsing begins at index 2,
// after the program and command names.
bool ParseObjectEditLine(int argc, char** argv, ObjectEditLine* line, std::string* error) {
  std::vector<std::string> positional;
  for (int i = 2; i < argc; ++i) {
    const std::string option = argv[i];
    if (option == "--page" || option == "--password") {
      if (i + 1 >= argc) {
        *error = option + " needs a value";
        return false;
      }
      const std::string value = argv[++i];
      if (option == "--password") {
        line->password = value;
      } else if (!ParsePageNumber(value, &line->page)) {
        *error = "bad page number \"" + value + "\" (pages count from 1)";
        return false;
      }
    } else if (IsEdit(option)) {
      if (!line->edit.empty()) {
        *error = "edit-objects makes one edit at a time (" + line->edit + " and " + option + ")";
        return false;
      }
      const int needed = TakesValue(option) ? 2 : 1;
      // With argc 9 and --rotate at index 6, 6 + 2 = 8 is still in range; with argc 8 the value is
      // missing. Checking for both up front lets the reads below advance without a test of their
      // own.
      if (i + needed >= argc) {
        *error = option + (needed == 2 ? " needs an object number and a value" : " needs an object number");
        return false;
      }
      line->edit = option;
      const std::string id = argv[++i];
      if (!ParsePageNumber(id, &line->id)) {
        *error = "bad object number \"" + id + "\" for " + option + " (objects count from 1)";
        return false;
      }
      if (needed == 2) {
        // Taken by position, so a negative angle such as -90 is not mistaken for an option.
        const std::string value = argv[++i];
        if (!ParseNumber(value, &line->value) || (option == "--alpha" && (line->value < 0 || line->value > 1))) {
          *error = "bad value \"" + value + "\" for " + option +
                   (option == "--alpha" ? " (from 0 to 1)" : " (degrees, for example 90)");
          return false;
        }
      }
    } else if (option.size() > 1 && option[0] == '-') {
      *error = "unknown edit-objects option \"" + option + "\"";
      return false;
    } else {
      positional.push_back(option);
    }
  }
  PlaceOutput(&positional);
  if (positional.size() != 2) {
    *error = "edit-objects needs INPUT and OUTPUT";
    return false;
  }
  line->input = positional[0];
  line->output = positional[1];
  // Tested after the loop because options and files may come in any order; page 0 means --page was
  // not given.
  if (line->page == 0 || line->edit.empty()) {
    *error = "edit-objects needs --page N and one of --rotate, --alpha, --remove, --front, --back";
    return false;
  }
  return true;
}

// The position on object `id` (from 1) of the list; null when the list is
// shorter.
IPdfPageObjectRef* PositionOf(IPdfPageObjectList* list, uint32_t id) {
  // The start position stands before the first object, so object 3 takes three moves. A null start
  // skips the loop and gives null. The caller owns the position returned.
  PdfRef<IPdfPageObjectRef> at(list->GetStart());
  for (uint32_t k = 0; at && k < id; ++k) {
    if (!at->MoveNext()) return nullptr;
  }
  return at.Detach();
}

// The caller owns the returned step; null means the edit failed. Removal and stacking order work
// through the list position, while alpha and rotation need the object itself.
IPdfEditStep* MakeEdit(IPdfTextPage* text, const ObjectEditLine& line, IPdfPageObjectRef* at) {
  if (line.edit == "--remove") return text->RemovePageObject(at, nullptr);
  if (line.edit == "--front") return text->BringToFront(at, nullptr);
  if (line.edit == "--back") return text->SendToBack(at, nullptr);
  PdfRef<IPdfPageObjectMain> object(at->GetObject());
  if (!object) return nullptr;
  if (line.edit == "--alpha") {
    PdfRef<IPdfEditStep> fill(text->SetPageObjectAlpha(object.Get(), false, line.value));
    if (!fill) return nullptr;
    PdfRef<IPdfEditStep> stroke(text->SetPageObjectAlpha(object.Get(), true, line.value));
    if (!stroke) {
      // Takes the fill alpha back, so that a failed stroke does not leave the object half changed.
      fill->Undo(nullptr);
      return nullptr;
    }
    return fill.Detach();
  }
  const PdfRect box = object->GetBBox();
  // The middle of the box before turning: left 100, right 200, bottom 50 and top 90 give (150,
  // 70).
  const PdfPoint centre{(box.left + box.right) / 2, (box.bottom + box.top) / 2};
  return text->RotatePageObject(object.Get(), centre, line.value);
}

}  // namespace

int EditPageObjects(const HostLibrary& library, int argc, char** argv) {
  ObjectEditLine line;
  std::string error;
  if (!ParseObjectEditLine(argc, argv, &line, &error)) return Usage(error);
  CommandLine open;
  open.command = "edit-objects";
  open.input = line.input;
  open.output = line.output;
  open.password = line.password;
  OpenedInput opened;
  if (int status = OpenInputToRewrite(library, open, &opened)) return status;
  if (int status = RequireEditPermission(opened.document.Get(), EditPermission::kModify, "editing its page objects")) return status;
  const int32_t count = opened.pages->GetCount();
  // Page numbers count from 1, so page 3 of 3 passes and page 4 fails; GetPage below counts from
  // 0.
  if (line.page > static_cast<uint32_t>(count)) {
    return FailPastTheEnd(line.page, line.input, count);
  }
  const std::string pageName = "page " + std::to_string(line.page);
  PdfRef<IPdfPage> page(opened.pages->GetPage(static_cast<int32_t>(line.page) - 1));
  if (!page) return Fail(WithPdfError(pageName + " cannot be read", library.getLastError()));
  // The edits need the parsed objects and the text model, which keeps the
  // blocks' text objects together.
  page->ParseContent();
  PdfRef<IPdfTextPage> text(page->GetTextPage());
  if (!text || !text->Build(1, nullptr)) {
    return Fail(WithPdfError("the objects of " + pageName + " cannot be edited", library.getLastError()));
  }
  PdfRef<IPdfPageObjectList> list(text->GetPageObjects());
  if (!list) return Fail(WithPdfError("the objects of " + pageName + " cannot be read", library.getLastError()));
  PdfRef<IPdfPageObjectRef> at(PositionOf(list.Get(), line.id));
  if (!at) {
    return Fail(pageName + " has no object " + std::to_string(line.id) + " (it has " +
                std::to_string(list->GetCount()) + ")");
  }
  // The step is held only as the sign that the edit worked; nothing below undoes it.
  PdfRef<IPdfEditStep> step(MakeEdit(text.Get(), line, at.Get()));
  if (!step) {
    // Read before any other library call, as both messages below depend on this code.
    const uint32_t code = library.getLastError();
    const std::string what = "object " + std::to_string(line.id) + " of " + pageName;
    // 0x80070057: the object is text of one of the page's text blocks.
    if (code == 0x80070057u && line.edit != "--rotate" && line.edit != "--alpha") {
      return Fail(what + " is text of a text block and does not move or go alone");
    }
    return Fail(WithPdfError(what + " cannot be edited", code));
  }
  // Writes the edited objects back into the page's content, which has to happen before the save.
  if (!page->GenerateContent()) {
    return Fail(WithPdfError("the content of " + pageName + " cannot be written", library.getLastError()));
  }
  if (!SaveStaged(opened.document.Get(), line.output, &error, library)) return Fail(error);
  std::printf("wrote %s\n", line.output.c_str());
  return 0;
}
