#include "tools/vantrel/objects_command.h"

#include <cmath>
#include <cstdio>
#include <string>

#include "api/public/pdf_page.h"
#include "api/public/pdf_page_object_list.h"
#include "api/public/pdf_font_object.h"
#include "api/public/pdf_form_object.h"
#include "api/public/pdf_ref.h"
#include "api/public/pdf_text_object.h"
#include "api/public/pdf_text_state.h"
#include "tools/vantrel/host_objects.h"
#include "tools/vantrel/host_exit.h"
#include "tools/vantrel/host_library.h"
#include "tools/vantrel/messages.h"
#include "tools/vantrel/page_commands.h"

namespace {

const char* KindName(int32_t type) {
  switch (type) {
    case kPdfPageObjectPath: return "path";
    case kPdfPageObjectText: return "text";
    case kPdfPageObjectImage: return "image";
    case kPdfPageObjectShading: return "shading";
    case kPdfPageObjectForm: return "form";
    default: return "unknown";
  }
}

// A gap between two characters wider than this share of the font size
// (left by kerning, character or word spacing) reads as a space between
// words, as text extractors read it.
constexpr float kWordGap = 0.15f;

// The Unicode text of a text object, character by character through its
// font, with a space where a word gap is left; empty without a font.
std::string TextOf(IPdfTextObject* text) {
  PdfRef<IPdfTextState> state(text->GetTextState());
  PdfRef<IPdfFontObject> font(state ? state->GetFont() : nullptr);
  if (!font) return std::string();
  std::wstring unicode;
  const float size = std::fabs(state->GetFontSize());
  const int32_t count = text->GetCharCount();
  for (int32_t i = 0; i < count; ++i) {
    const PdfCharItem item = text->GetCharItem(i);
    if (i > 0) {
      const PdfCharItem previous = text->GetCharItem(i - 1);
      const float end = previous.x + text->GetCharWidth(previous.code);
      if (item.x - end > kWordGap * size && !unicode.empty() && unicode.back() != L' ') unicode.push_back(L' ');
    }
    PdfRef<IPdfWideString> piece(font->UnicodeFromCharCode(item.code));
    if (piece && piece->GetString()) unicode.append(piece->GetString(), piece->GetLength());
  }
  return HostUtf8FromWide(unicode.data(), unicode.size());
}

// Forms inside forms are listed this deep at most; the library bounds
// nesting too, this guards the host against a cycle it would follow.
constexpr int kMaxFormDepth = 32;

PdfPoint Map(const PdfMatrix& m, float x, float y) { return PdfPoint{m.a * x + m.c * y + m.e, m.b * x + m.d * y + m.f}; }

PdfMatrix Multiply(const PdfMatrix& first, const PdfMatrix& then) {
  return PdfMatrix{first.a * then.a + first.b * then.c, first.a * then.b + first.b * then.d,
                   first.c * then.a + first.d * then.c, first.c * then.b + first.d * then.d,
                   first.e * then.a + first.f * then.c + then.e, first.e * then.b + first.f * then.d + then.f};
}

// The box through `toPage`, as the smallest upright rectangle.
PdfRect OnPage(const PdfRect& box, const PdfMatrix& toPage) {
  const PdfPoint corners[] = {Map(toPage, box.left, box.bottom), Map(toPage, box.right, box.bottom),
                              Map(toPage, box.left, box.top), Map(toPage, box.right, box.top)};
  PdfRect out{corners[0].x, corners[0].x, corners[0].y, corners[0].y};
  for (const PdfPoint& p : corners) {
    out.left = std::fmin(out.left, p.x);
    out.right = std::fmax(out.right, p.x);
    out.bottom = std::fmin(out.bottom, p.y);
    out.top = std::fmax(out.top, p.y);
  }
  return out;
}

// Prints the objects of a list, those of a form after it and indented two
// spaces more; `toPage` maps the list's space onto the page.
void PrintList(IPdfPageObjectList* list, uint32_t number, int depth, const PdfMatrix& toPage) {
  PdfRef<IPdfPageObjectRef> position(list->GetStart());
  while (position && position->MoveNext()) {
    PdfRef<IPdfPageObjectMain> object(position->GetObject());
    if (!object) continue;
    const PdfRect box = OnPage(object->GetBBox(), toPage);
    const int32_t type = object->GetType();
    const std::string text = type == kPdfPageObjectText ? TextOf(static_cast<IPdfTextObject*>(object.Get())) : "";
    std::printf("%*s%u %s %.2f %.2f %.2f %.2f\t%s\n", depth * 2, "", number, KindName(type),
                static_cast<double>(box.left), static_cast<double>(box.bottom), static_cast<double>(box.right),
                static_cast<double>(box.top), text.c_str());
    if (type != kPdfPageObjectForm || depth + 1 > kMaxFormDepth) continue;
    auto* formObject = static_cast<IPdfFormObject*>(object.Get());
    PdfRef<IPdfFormXObject> form(formObject->GetFormXObject());
    PdfRef<IPdfPageObjectList> inner(form ? form->GetPageObjects() : nullptr);
    // The form object's matrix maps form space into the space it is drawn in.
    if (inner) PrintList(inner.Get(), number, depth + 1, Multiply(object->GetMatrix(), toPage));
  }
}

// Prints the objects of one page; false with the library's reason when its
// list cannot be had.
bool PrintPage(IPdfPage* page, uint32_t number, std::string* error, const HostLibrary& library) {
  PdfRef<IPdfPageObjectList> list(page->GetPageObjects());
  if (!list) {
    *error = WithPdfError("the objects of page " + std::to_string(number) + " cannot be read", library.getLastError());
    return false;
  }
  PrintList(list.Get(), number, 0, PdfMatrix{});
  return true;
}

}  // namespace

int ListPageObjects(const HostLibrary& library, const CommandLine& line) {
  OpenedInput opened;
  if (int status = OpenInput(library, line, &opened)) return status;
  const int32_t count = opened.pages->GetCount();
  if (line.page > static_cast<uint32_t>(count))
    return Usage("--page " + std::to_string(line.page) + " asks for a page past the end: " + line.input + " has " +
                 std::to_string(count) + (count == 1 ? " page" : " pages"));
  const uint32_t first = line.page ? line.page : 1;
  const uint32_t last = line.page ? line.page : static_cast<uint32_t>(count);
  for (uint32_t number = first; number <= last; ++number) {
    PdfRef<IPdfPage> page(opened.pages->GetPage(static_cast<int64_t>(number) - 1));
    if (!page)
      return Fail(WithPdfError("page " + std::to_string(number) + " of " + line.input + " cannot be read",
                               library.getLastError()));
    std::string error;
    if (!PrintPage(page.Get(), number, &error, library)) return Fail(error);
  }
  return 0;
}
