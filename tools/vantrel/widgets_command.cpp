/*
 * Walks the pages in order and each page's annotations in turn, printing every widget as soon as
 * it is read instead of collecting a list. ListWidgets prints the JSON brackets around the page
 * loop, and ListPage prints the entries between them. One flag is passed through all the pages, so
 * that commas come out right across page boundaries. Text getters hand their result straight to
 * Wide or Bytes, which take over the reference.
 */
#include "tools/vantrel/widgets_command.h"

#include <cstdio>
#include <string>
#include <vector>

#include "api/public/pdf_annotation.h"
#include "api/public/pdf_annotation_properties.h"
#include "api/public/pdf_document.h"
#include "api/public/pdf_font_object.h"
#include "api/public/pdf_object_collection.h"
#include "api/public/pdf_page.h"
#include "api/public/pdf_ref.h"
#include "tools/vantrel/command_line.h"
#include "tools/vantrel/host_exit.h"
#include "tools/vantrel/host_objects.h"
#include "tools/vantrel/messages.h"
#include "tools/vantrel/page_commands.h"
#include "tools/vantrel/host_text.h"

namespace {

// Most widgets listed on one page; keeps a hostile file's output finite.
constexpr int kMaxPerPage = 100000;

// Both tables are indexed by the value read from the widget. Detail repeats their lengths as the
// limits 6 and 3, so a new entry needs its limit raised there.
const char* const kCheckStyles[] = {"check", "circle", "diamond", "cross", "square", "star"};
const char* const kQuaddings[] = {"left", "centre", "right"};

struct WidgetsLine {
  std::string input;
  std::string password;
  bool json = false;
};

// Takes over the caller's reference and releases it on return, so the pointer must not be used
// afterwards. Null gives an empty string.
std::string Wide(IPdfWideString* text) {
  PdfRef<IPdfWideString> owned(text);
  return owned ? HostUtf8FromWide(owned->GetString(), owned->GetLength()) : std::string();
}

// Owns its argument in the same way as Wide. The length is passed on, so the copy does not depend
// on a terminating zero.
std::string Bytes(IPdfByteString* text) {
  PdfRef<IPdfByteString> owned(text);
  return owned && owned->GetString() ? std::string(owned->GetString(), owned->GetLength()) : std::string();
}

// These names are printed in both output forms, so changing one changes what readers of the output
// see. An unlisted kind is still printed, as "Unknown".
const char* KindName(int32_t kind) {
  switch (kind) {
    case kPdfPropertiesTextField: return "TextField";
    case kPdfPropertiesCheckBox: return "CheckBox";
    case kPdfPropertiesRadioButton: return "RadioButton";
    case kPdfPropertiesComboBox: return "ComboBox";
    case kPdfPropertiesListBox: return "ListBox";
    case kPdfPropertiesPushButton: return "PushButton";
    case kPdfPropertiesSignature: return "Signature";
    default: return "Unknown";
  }
}

// The field type's own setting, as text.
std::string Detail(IPdfWidgetProperties* widget) {
  // The casts below are unchecked: the kind alone decides which property interface is valid, so
  // each case must name the interface of its own kind.
  switch (widget->GetKind()) {
    case kPdfPropertiesTextField: {
      // The value comes from the document, hence the bound: 1 reads "quadding centre" and 3 reads
      // "quadding ?".
      const uint32_t q = static_cast<IPdfTextFieldWidgetProperties*>(widget)->GetQuadding();
      return std::string("quadding ") + (q < 3 ? kQuaddings[q] : "?");
    }
    case kPdfPropertiesCheckBox:
    // Radio buttons are read through the check box interface, so the two share one case.
    case kPdfPropertiesRadioButton: {
      const uint32_t style = static_cast<IPdfCheckBoxWidgetProperties*>(widget)->GetCheckStyle();
      return std::string("style ") + (style < 6 ? kCheckStyles[style] : "?");
    }
    case kPdfPropertiesPushButton:
      return "caption " + Wide(static_cast<IPdfPushButtonWidgetProperties*>(widget)->GetCaption());
    default: return "";
  }
}

bool ParseWidgetsLine(int argc, char** argv, WidgetsLine* line, std::string* error) {
  int inputs = 0;
  for (int i = 2; i < argc; ++i) {
    const std::string argument = argv[i];
    if (argument == "--json") {
      line->json = true;
    } else if (argument == "--password") {
      if (i + 1 >= argc) {
        *error = "--password needs a value";
        return false;
      }
      line->password = argv[++i];
    } else if (argument.size() > 1 && argument[0] == '-') {
      *error = "unknown widgets option \"" + argument + "\"";
      return false;
    } else {
      // A further input overwrites this one, but the count still rises, so the test after the loop
      // refuses two inputs as well as none.
      line->input = argument;
      ++inputs;
    }
  }
  if (inputs != 1) {
    *error = "widgets needs INPUT";
    return false;
  }
  return true;
}

// Prints one page's widgets. *first is true until something has been printed on any page, and the
// caller must pass the same flag for each page.
void ListPage(IPdfPage* page, uint32_t number, bool json, bool* first) {
  PdfRef<IPdfObjectCollection> annotations(page->GetAnnotations());
  // Without a collection the cursor is null and the loop below does not run, so such a page prints
  // nothing.
  PdfRef<IPdfObjectEnumerator> cursor(annotations ? annotations->GetEnumerator() : nullptr);
  // Only printed widgets raise the count; other annotations are skipped without using up the
  // limit. MoveNext comes before the first GetCurrent.
  for (int listed = 0; cursor && listed < kMaxPerPage && cursor->MoveNext();) {
    PdfRef<IPdfUnknown> item(cursor->GetCurrent());
    auto* annotation = static_cast<IPdfAnnotation*>(item.Get());
    // The kind must be tested before the cast to a widget annotation on the next line.
    if (!annotation || annotation->GetKind() != kPdfAnnotWidget) continue;
    PdfRef<IPdfWidgetProperties> widget(static_cast<IPdfWidgetAnnotation*>(annotation)->GetWidgetProperties());
    if (!widget) continue;
    ++listed;
    const PdfRect rect = widget->GetRect();
    // A widget without a font is still listed, with "-" in the text form and an empty string in
    // JSON.
    PdfRef<IPdfFontObject> font(widget->GetFont());
    const std::string fontName = font ? Bytes(font->GetBaseFont()) : std::string();
    const std::string detail = Detail(widget.Get());
    char box[128];
    // Left, bottom, right, top. Commas without spaces serve both forms: the elements of a JSON
    // array, or one field of the tabbed line.
    std::snprintf(box, sizeof box, "%.2f,%.2f,%.2f,%.2f", static_cast<double>(rect.left),
                  static_cast<double>(rect.bottom), static_cast<double>(rect.right), static_cast<double>(rect.top));
    if (json) {
      // The comma goes in front of each entry except the first, so none is left trailing before
      // the closing bracket.
      std::printf("%s\n {\"page\": %u, \"kind\": \"%s\", \"rect\": [%s], \"font\": %s, \"detail\": %s}",
                  *first ? "" : ",", number, KindName(widget->GetKind()), box, HostJsonString(fontName).c_str(),
                  HostJsonString(detail).c_str());
    } else {
      std::printf("%u\t%s\t%s\t%s\t%s\n", number, KindName(widget->GetKind()), box,
                  fontName.empty() ? "-" : fontName.c_str(), detail.c_str());
    }
    *first = false;
  }
}

}  // namespace

int ListWidgets(const HostLibrary& library, int argc, char** argv) {
  WidgetsLine line;
  std::string error;
  if (!ParseWidgetsLine(argc, argv, &line, &error)) return Usage(error);
  OpenedInput opened;
  if (int status = OpenInput(library, "widgets", line.input, line.password, &opened)) return status;
  const int32_t count = opened.pages->GetCount();
  bool first = true;
  if (line.json) std::printf("[");
  for (int32_t index = 0; index < count; ++index) {
    PdfRef<IPdfPage> page(opened.pages->GetPage(index));
    if (!page)
      return Fail(WithPdfError("page " + std::to_string(index + 1) + " of " + line.input + " cannot be read",
                               library.getLastError()));
    ListPage(page.Get(), static_cast<uint32_t>(index + 1), line.json, &first);
  }
  // With nothing listed the output is "[]"; otherwise the closing bracket stands on its own line.
  if (line.json) std::printf("%s]\n", first ? "" : "\n");
  return 0;
}
