#include "tools/vantrel/flatten_command.h"

#include <cstdio>
#include <string>
#include <vector>

#include "api/public/pdf_array.h"
#include "api/public/pdf_dictionary.h"
#include "api/public/pdf_document.h"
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

// The widgets a page holds.
int32_t CountWidgets(IPdfPage* page) {
  int32_t count = 0;
  PdfRef<IPdfPageWidgets> widgets(page->GetWidgets());
  PdfRef<IPdfWidgetEnumerator> widget(widgets ? widgets->CreateEnumerator() : nullptr);
  while (widget && widget->MoveNext()) ++count;
  return count;
}

// The annotations (with `fields` also the widgets) a flattened page still
// holds: those without an appearance, which the library leaves in place.
int32_t CountLeft(IPdfPage* page, bool fields) {
  int32_t left = 0;
  PdfRef<IPdfPageAnnotations> list(page->GetAnnotationList());
  PdfRef<IPdfAnnotationEntry> at(list ? list->GetHead() : nullptr);
  while (at && at->MoveNext()) ++left;
  return fields ? left + CountWidgets(page) : left;
}

// The catalog's AcroForm entry; null when the document has no form.
PdfRef<IPdfDictionary> FormDictionary(IPdfDocument* document) {
  PdfRef<IPdfDictionary> trailer = PdfRef<IPdfDictionary>::Share(document->GetTrailer());
  PdfValue value{};
  if (!trailer || trailer->Lookup("Root", kPdfLengthToNul, &value) != kPdfValueDictionary) return {};
  PdfRef<IPdfDictionary> catalog(value.payload.dictionary);
  if (catalog->Lookup("AcroForm", kPdfLengthToNul, &value) != kPdfValueDictionary) return {};
  return PdfRef<IPdfDictionary>(value.payload.dictionary);
}

// Empties the array under `key` of `dictionary`; the number of elements it
// held.
uint32_t EmptyArray(IPdfDictionary* dictionary, const char* key) {
  PdfValue value{};
  if (dictionary->Lookup(key, kPdfLengthToNul, &value) != kPdfValueArray) return 0;
  PdfRef<IPdfArray> array(value.payload.array);
  const uint32_t count = array->GetCount();
  for (uint32_t left = count; left > 0; --left) array->RemoveAt(static_cast<int32_t>(left - 1));
  return count;
}

// Once no page has a widget left the fields have nothing to show and no
// place to be filled in: the form's field list (and the calculation order
// over it) is emptied, so that the fields are gone with the saved file.
// The number of top-level fields removed.
uint32_t RemoveFlattenedFields(IPdfDocument* document) {
  PdfRef<IPdfDictionary> form = FormDictionary(document);
  if (!form) return 0;
  const uint32_t removed = EmptyArray(form.Get(), "Fields");
  form->Remove("CO", kPdfLengthToNul);
  form->Remove("NeedAppearances", kPdfLengthToNul);
  return removed;
}

}  // namespace

int FlattenDocument(const HostLibrary& library, int argc, char** argv) {
  FlattenLine line;
  std::string error;
  if (!ParseFlattenLine(argc, argv, &line, &error)) return Usage(error);
  OpenedInput opened;
  if (int status = OpenRewriteInput(library, "flatten", line, &opened, EditPermission::kModify, "flattening its annotations and fields")) return status;
  const int32_t count = opened.pages->GetCount();
  int32_t widgetsLeft = 0;
  for (int32_t index = 0; index < count; ++index) {
    const std::string number = std::to_string(index + 1);
    PdfRef<IPdfPage> page(opened.pages->GetPage(index));
    if (!page) return Fail(WithPdfError("page " + number + " of " + line.input + " cannot be read", library.getLastError()));
    if (!page->FlattenAnnotations(nullptr, false, line.mode, nullptr, nullptr))
      return Fail(WithPdfError("the annotations of page " + number + " cannot be flattened", library.getLastError()));
    if (line.fields && !page->FlattenFields(nullptr, false, line.mode, nullptr, nullptr))
      return Fail(WithPdfError("the form fields of page " + number + " cannot be flattened", library.getLastError()));
    if (line.fields) widgetsLeft += CountWidgets(page.Get());
    if (const int32_t left = CountLeft(page.Get(), line.fields)) {
      std::printf("page %s: %d %s without an appearance kept as %s\n", number.c_str(), left,
                  left == 1 ? "annotation" : "annotations", left == 1 ? "it is" : "they are");
    }
  }
  if (line.fields) {
    if (widgetsLeft > 0) {
      std::printf("the form keeps its fields: %d %s could not be flattened\n", widgetsLeft,
                  widgetsLeft == 1 ? "widget" : "widgets");
    } else if (const uint32_t removed = RemoveFlattenedFields(opened.document.Get())) {
      std::printf("removed %u %s from the form\n", removed, removed == 1 ? "field" : "fields");
    }
  }
  if (!SaveStaged(opened.document.Get(), line.output, &error, library)) return Fail(error);
  std::printf("flattened the %s of %d %s; wrote %s\n", line.fields ? "annotations and form fields" : "annotations",
              count, count == 1 ? "page" : "pages", line.output.c_str());
  return 0;
}
