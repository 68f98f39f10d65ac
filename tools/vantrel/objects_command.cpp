#include "tools/vantrel/objects_command.h"

#include <cmath>
#include <cstdio>
#include <string>

#include "api/public/pdf_page.h"
#include "api/public/pdf_page_object_list.h"
#include "api/public/pdf_font_object.h"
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

// Prints the objects of one page; false with the library's reason when its
// list cannot be had.
bool PrintPage(IPdfPage* page, uint32_t number, std::string* error, const HostLibrary& library) {
  PdfRef<IPdfPageObjectList> list(page->GetPageObjects());
  if (!list) {
    *error = WithPdfError("the objects of page " + std::to_string(number) + " cannot be read", library.getLastError());
    return false;
  }
  PdfRef<IPdfPageObjectRef> position(list->GetStart());
  while (position && position->MoveNext()) {
    PdfRef<IPdfPageObjectMain> object(position->GetObject());
    if (!object) continue;
    const PdfRect box = object->GetBBox();
    const int32_t type = object->GetType();
    const std::string text = type == kPdfPageObjectText ? TextOf(static_cast<IPdfTextObject*>(object.Get())) : "";
    std::printf("%u %s %.2f %.2f %.2f %.2f\t%s\n", number, KindName(type), static_cast<double>(box.left),
                static_cast<double>(box.bottom), static_cast<double>(box.right), static_cast<double>(box.top),
                text.c_str());
  }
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
