/*
 * Prints one line for each font in the document's font list and, when a match text was given, the
 * installed fonts that would stand in for that font, indented below it. ListFonts gets the list
 * from the document's object factory, and PrintMatches asks the document itself to split the text
 * into runs. Text turns the library's byte strings into printable ones for both.
 */
#include "tools/vantrel/fonts_command.h"

#include <cstdio>
#include <string>

#include "api/public/pdf_font.h"
#include "api/public/pdf_font_match.h"
#include "api/public/pdf_font_object.h"
#include "api/public/pdf_object_factory.h"
#include "tools/vantrel/host_exit.h"
#include "tools/vantrel/host_library.h"
#include "tools/vantrel/host_objects.h"
#include "tools/vantrel/messages.h"
#include "tools/vantrel/page_commands.h"

namespace {

// Takes over the reference it is given, so a getter's result can be passed straight in; a null or
// empty string gives `fallback`.
std::string Text(IPdfByteString* text, const char* fallback) {
  PdfRef<IPdfByteString> owned(text);
  if (!owned || !owned->GetString() || owned->GetLength() == 0) return fallback;
  return std::string(owned->GetString(), owned->GetLength());
}

// The runs of `text` with the installed fonts that stand in for `font`.
void PrintMatches(IPdfDocument* document, IPdfFontObject* font, const std::string& text) {
  PdfRef<HostWideString> wide(new HostWideString(text));
  PdfRef<IPdfList> runs(document->MatchFonts(wide.Get(), font));
  PdfRef<IPdfListIterator> cursor(runs ? runs->GetEnumerator() : nullptr);
  if (!cursor) return;
  while (cursor->MoveNext()) {
    PdfRef<IPdfFontMatch> run(PdfListObject<IPdfFontMatch>(cursor->GetCurrent()));
    if (!run) continue;
    PdfRef<IPdfFontObject> found(run->GetFont());
    PdfRef<IPdfWideString> characters(run->GetName());
    // A run for which no font was found shows "(none)", a found font without a name "(no name)".
    const std::string name = found ? Text(found->GetBaseFont(), "(no name)") : "(none)";
    const std::string shown =
        characters ? HostUtf8FromWide(characters->GetString(), characters->GetLength()) : std::string();
    std::printf("  %s\t%s\n", name.c_str(), shown.c_str());
  }
}

}  // namespace

int ListFonts(const HostLibrary& library, const CommandLine& line) {
  OpenedInput opened;
  if (int status = OpenInput(library, line, &opened)) return status;
  PdfRef<IPdfObjectFactory> factory(opened.document->GetObjectFactory());
  PdfRef<IPdfUnknown> made(factory ? factory->CreateFont() : nullptr);
  if (!made) return Fail(WithPdfError("the library gave no font list for " + line.input, library.getLastError()));
  // `fonts` is a plain pointer to the object that `made` owns, so it is valid only while `made`
  // lives.
  auto* fonts = static_cast<IPdfFont*>(made.Get());
  const uint32_t count = fonts->GetCount();
  for (uint32_t i = 0; i < count; ++i) {
    PdfRef<IPdfFontObject> font(fonts->GetFont(static_cast<int32_t>(i)));
    if (!font) {
      // One unreadable font takes its own line, numbered from 1, and the listing goes on.
      std::printf("(font %u cannot be read)\n", i + 1);
      continue;
    }
    std::printf("%s %s %s %s\n", Text(font->GetBaseFont(), "(no name)").c_str(),
                Text(font->GetFontTypeName(), "(other type)").c_str(), Text(font->GetEncodingName(), "-").c_str(),
                font->IsEmbedded() ? "embedded" : "not embedded");
    if (!line.fontMatchText.empty()) PrintMatches(opened.document.Get(), font.Get(), line.fontMatchText);
  }
  return 0;
}
