#include "pdf/security/pdfa/pdfa_form_cleaner.h"

#include <map>
#include <string>

#include "pdf/model/engine_document.h"
#include "pdf/security/pdfa/pdfa_converter.h"
#include "pdf/security/pdfa/pdfa_text_object_fixer.h"
#include "platform/pdf/font/pdfium_font.h"
#include "platform/pdf/page/pdfium_page_data_cache.h"
#include "platform/pdf/object/pdfium_reference.h"
#include "platform/pdf/document/pdfium_document.h"
#include "platform/pdf/form/pdfium_form_field.h"
#include "platform/pdf/form/pdfium_inter_form.h"
#include "platform/pdf/object/pdfium_boolean.h"
#include "platform/pdf/object/pdfium_dictionary.h"

namespace {

// The characters a form's text may be typed in with a default font: the
// printable ASCII and Latin-1 ranges.
CPdfiumWideString FormCharacters() {
  std::wstring text;
  for (wchar_t c = 0x20; c < 0x7F; ++c) text += c;
  for (wchar_t c = 0xA0; c <= 0xFF; ++c) text += c;
  return CPdfiumWideString(text.c_str(), text.size());
}

}  // namespace

bool CPdfAFormCleaner::EmbedDefaultResourceFonts(CEngineDocument* document, CPdfiumDictionary* owner) {
  CPdfiumDocument* pdf = document->GetPdfDocument();
  CPdfiumDictionary* resources = owner->GetDictFor("DR");
  CPdfiumDictionary* fonts = resources ? resources->GetDictFor("Font") : nullptr;
  CPdfiumPageDataCache* cache = CPdfiumPageDataCache::Get(pdf);
  if (!fonts || !cache) return true;
  for (const CPdfiumByteString& key : fonts->GetKeys()) {
    CPdfiumDictionary* dict = fonts->GetDictFor(key.AsView());
    CPdfiumFont* font = dict ? cache->GetFont(dict) : nullptr;
    if (font && (font->IsType3Font() || font->GetFontFileKind() != PdfiumFontFileKind::kNone)) continue;
    // A font without program (Helvetica as /Helv, say) is replaced by the
    // embedded substitute its text would be set in; one that cannot be
    // loaded or substituted leaves the resources.
    CPdfiumFont* substitute = CPdfATextObjectFixer::FindSubstituteFont(document, font, FormCharacters());
    CPdfiumDictionary* substituteDict = substitute ? substitute->GetFontDict() : nullptr;
    if (substituteDict && substituteDict->GetObjNum() != 0) {
      fonts->SetNewFor<CPdfiumReference>(key.AsView(), pdf, substituteDict->GetObjNum());
    } else {
      fonts->RemoveFor(key.AsView());
    }
  }
  return true;
}

bool CPdfAFormCleaner::Run() {
  CEngineDocument* document = converter_ ? converter_->GetDocument() : nullptr;
  CPdfiumDocument* pdf = document ? document->GetPdfDocument() : nullptr;
  CPdfiumDictionary* catalog = pdf ? pdf->GetRoot() : nullptr;
  if (!catalog) return false;
  catalog->RemoveFor("NeedsRendering");
  CPdfiumDictionary* form = catalog->GetDictFor("AcroForm");
  if (!form) return true;
  form->SetNewFor<CPdfiumBoolean>("NeedAppearances", false);
  form->RemoveFor("XFA");
  if (!EmbedDefaultResourceFonts(document, form)) return false;
  const CPdfiumInterForm fields(pdf, false);
  // Fields by full name; a name that several fields share is passed over.
  std::map<std::wstring, size_t> counts;
  for (const CPdfiumWideString& name : fields.GetAllFieldNames()) ++counts[std::wstring(name.AsView())];
  for (size_t i = 0; i < fields.CountFields(); ++i) {
    CPdfiumFormField* field = fields.GetField(i);
    // A field may carry default resources of its own.
    if (field && field->GetFieldDict() && !EmbedDefaultResourceFonts(document, field->GetFieldDict())) return false;
    if (!field || field->GetType() != PdfiumFieldType::kSignature) continue;
    if (counts[std::wstring(field->GetFullName().AsView())] != 1) continue;
    if (CPdfiumDictionary* dict = field->GetFieldDict()) {
      dict->RemoveFor("V");
      dict->RemoveFor("Lock");
    }
  }
  return true;
}
