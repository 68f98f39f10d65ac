/*
 * Reads and writes an annotation's appearance entries, keeping the annotation's state and a button
 * field's value in step with them. The factory opens the record once, and later calls work through
 * that one record, mostly after Enter has cleared the last error and checked the pointers.
 * SetStream stores a single form for a mode. SetStates and SetStatesW only differ in how they read
 * the names, then share StoreStates, which for a widget also renames the first state and updates
 * the field. Failures return null or false with the reason in the last error.
 */
#include "hostapi/annot/pdf_annotation_appearance.h"

#include <new>
#include <string>

#include "api/last_error.h"
#include "api/public/pdf_error_code.h"
#include "api/utf8_conversion.h"
#include "hostapi/annot/annot_api_ids.h"
#include "hostapi/annot/pdf_appearance_entries.h"
#include "pdf/annot/engine/annot_accessors.h"
#include "pdf/annot/engine/annot_handle.h"
#include "pdf/annot/engine/appearance_cache.h"
#include "pdf/annot/engine/appearance_state_dict.h"
#include "pdf/annot/engine/appearance_stream.h"
#include "api/std_wide_string.h"
#include "pdf/model/engine_document.h"
#include "pdf/model/page_content_ref.h"
#include "hostapi/pageobjects/pdf_form_xobject.h"
#include "platform/pdf/document/pdfium_document.h"
#include "platform/pdf/object/pdfium_array.h"
#include "platform/pdf/object/pdfium_dictionary.h"
#include "platform/pdf/object/pdfium_name.h"
#include "platform/pdf/object/pdfium_string.h"
#include "platform/pdf/page/pdfium_form.h"
#include "platform/sysbase/utf_codec.h"

namespace {

// Gives a typed null, so a failing path can set its error and leave in one return statement.
template <class T>
T* Fail(uint32_t code) {
  SetPdfLastError(code);
  return nullptr;
}

// The text markups and the Caret draw their appearance multiplied onto
// the page.
bool BlendsMultiply(const CAnnotHandle* handle) {
  switch (GetAnnotSubtypeCodeOfHandle(handle)) {
    case kAnnotHighlight:
    case kAnnotUnderline:
    case kAnnotSquiggly:
    case kAnnotStrikeOut:
    case kAnnotCaret: return true;
    default: return false;
  }
}

// Goes through the wide text, so the state names given to SetStatesW end up as UTF-8 bytes.
std::string Utf8Of(IPdfWideString* text) {
  std::string out;
  const std::wstring wide = ReadWideArgument(text);
  WideToUtf8(wide.data(), wide.size(), &out);
  return out;
}

// Makes the first state an export value of the widget's field: its Opt
// gets the value at the widget's position among the field's kids (or
// appended), and the state is named by that position.
std::string ExportStateName(CPdfiumDictionary* widget, const std::string& name, const std::wstring* wide,
                            CPdfiumObjectList* objects) {
  // The parent counts as the field only when it has FT itself. Otherwise the widget is its own
  // field, the Kids search is skipped and the position stays 0.
  CPdfiumDictionary* parent = widget->GetDictFor("Parent");
  CPdfiumDictionary* field = parent && parent->KeyExist("FT") ? parent : widget;
  size_t position = 0;
  if (field != widget) {
    if (const CPdfiumArray* kids = field->GetArrayFor("Kids")) {
      for (size_t i = 0; i < kids->GetCount(); ++i) {
        const CPdfiumDictionary* kid = kids->GetDictAt(i);
        // Object number 0 means a direct object, which cannot be told apart by number, so such a
        // widget never matches and keeps position 0.
        if (kid && widget->GetObjNum() && kid->GetObjNum() == widget->GetObjNum()) {
          position = i;
          break;
        }
      }
    }
  }
  CPdfiumArray* opt = field->GetArrayFor("Opt");
  if (!opt) opt = field->SetNewFor<CPdfiumArray>("Opt");
  // Without an Opt array there is no position to name the state by, so the caller's name is kept.
  if (!opt) return name;
  std::unique_ptr<CPdfiumString> value;
  bool ascii = true;
  // Wide text is stored as given. Byte names become Unicode text only when they are valid UTF-8
  // with characters beyond ASCII; plain ASCII or undecodable bytes are stored unchanged.
  if (wide) {
    value = CPdfiumString::FromUnicodeText(*wide);
  } else if (sysbase::IsValidUtf8(name.data(), static_cast<int32_t>(name.size()), &ascii) && !ascii) {
    std::wstring text;
    Utf8ToWide(name.data(), name.size(), &text);
    value = CPdfiumString::FromUnicodeText(text);
  } else {
    value = std::make_unique<CPdfiumString>(CPdfiumByteString(name));
  }
  // The returned name is the index really used. At position 2, an Opt of three entries has entry 2
  // replaced and gives "2", while an Opt of one entry grows to two and gives "1".
  if (position < opt->GetCount()) {
    opt->SetAt(position, value.release(), objects);
  } else {
    position = opt->GetCount();
    opt->Append(value.release(), objects);
  }
  return std::to_string(position);
}

// A button field's value follows its widget's new states: the state now
// shown when it is the on state, Off when the field's value named the
// state that was renamed and is no longer shown.
void UpdateButtonValue(CPdfiumDictionary* widget, const std::string& oldName, const std::string& onName,
                       const std::string& current) {
  CPdfiumDictionary* parent = widget->GetDictFor("Parent");
  CPdfiumDictionary* field = parent && parent->KeyExist("FT") ? parent : widget;
  // Other field types keep their value, since V names a state only for buttons.
  if (field->GetNameFor("FT") != "Btn") return;
  const CPdfiumByteString value = field->GetNameFor("V");
  // Say "Yes" was renamed "0". If "0" is shown, V becomes "0". If "Off" is shown, a V of "Yes" or
  // "0" becomes Off, but a V of "1", set by another widget of the same field, is left alone.
  if (current == onName) {
    field->SetNewFor<CPdfiumName>("V", CPdfiumByteString(onName));
  } else if (value == CPdfiumByteString(oldName) || value == CPdfiumByteString(onName)) {
    field->SetNewFor<CPdfiumName>("V", CPdfiumByteString("Off"));
  }
}

}  // namespace

// The new object owns the record but borrows the document and the handle, so both must outlive it.
// A record that yields no AP dictionary is dropped here, before any object is made.
IPdfAnnotationAppearance* NewAnnotationAppearance(CEngineDocument* document, CAnnotHandle* handle) {
  CPdfiumDocument* pdf = document ? document->GetPdfDocument() : nullptr;
  if (!handle || !pdf) return Fail<IPdfAnnotationAppearance>(PdfErrorCode::kInvalidOperation);
  const bool indirect = GetAnnotSubtypeCodeOfHandle(handle) != kAnnotRedact;
  auto cache = std::unique_ptr<CAppearanceCache>(new (std::nothrow) CAppearanceCache(handle, pdf, indirect));
  if (!cache) return Fail<IPdfAnnotationAppearance>(PdfErrorCode::kOutOfMemory);
  if (!cache->GetAPDict()) return Fail<IPdfAnnotationAppearance>(PdfErrorCode::kInvalidOperation);
  // For Redact the dictionary is not an indirect object, so it is put into the annotation
  // explicitly.
  if (!indirect) SetAnnotAPDict(handle, *cache);
  auto* object = new (std::nothrow) CPdfAnnotationAppearance(document, handle, std::move(cache));
  if (!object) return Fail<IPdfAnnotationAppearance>(PdfErrorCode::kOutOfMemory);
  return object;
}

CPdfAnnotationAppearance::CPdfAnnotationAppearance(CEngineDocument* document, CAnnotHandle* handle,
                                                   std::unique_ptr<CAppearanceCache> cache)
    : document_(document), handle_(handle), cache_(std::move(cache)) {}

CPdfAnnotationAppearance::~CPdfAnnotationAppearance() = default;

// Hands out the record itself with no reference added, so the pointer is good only while this
// object lives.
bool CPdfAnnotationAppearance::QueryInterface(const PdfInterfaceId& id, void** out) {
  if (!(id == kPdfAnnotationAppearanceId)) return false;
  if (out) *out = cache_.get();
  return true;
}

// Clears the last error before checking, so after a failed call the error belongs to that call.
bool CPdfAnnotationAppearance::Enter() const {
  SetPdfLastError(PdfErrorCode::kSuccess);
  if (document_ && document_->GetPdfDocument() && handle_ && cache_ && cache_->GetAPDict()) return true;
  SetPdfLastError(PdfErrorCode::kInvalidOperation);
  return false;
}

// The form is checked before the object's own state, so a bad form reports an invalid argument
// even when the document is gone. Modes run from 0 to 2.
IPdfAppearanceStream* CPdfAnnotationAppearance::SetStream(int32_t mode, IPdfUnknown* form) {
  SetPdfLastError(PdfErrorCode::kSuccess);
  CPdfiumForm* engine = GetEngineFormXObject(form);
  if (!engine) return Fail<IPdfAppearanceStream>(PdfErrorCode::kInvalidArgument);
  if (!Enter()) return nullptr;
  if (mode < 0 || mode > 2) return Fail<IPdfAppearanceStream>(PdfErrorCode::kInvalidArgument);
  CPdfiumDocument* pdf = document_->GetPdfDocument();
  // The blend mode is set on the form passed in, before it is stored. Forms for other subtypes are
  // not touched.
  if (BlendsMultiply(handle_)) CPageContentRef(engine, pdf).SetBlendMode(kFormBlendMultiply);
  CAppearanceStream* entry = NewAppearanceRef(engine, false);
  if (!entry || !cache_->SetAppearanceStream(mode, entry, pdf))
    return Fail<IPdfAppearanceStream>(PdfErrorCode::kInvalidOperation);
  auto* object = new (std::nothrow) CPdfAppearanceStream(this, engine->GetStream(), document_);
  if (!object) return Fail<IPdfAppearanceStream>(PdfErrorCode::kOutOfMemory);
  return object;
}

// The order matters: the first state gets its final name before it is used as a key, as the
// current state or as the field's value. The finished dictionary is stored under the mode last.
IPdfAppearanceStates* CPdfAnnotationAppearance::StoreStates(int32_t mode, std::string firstName,
                                                            IPdfUnknown* firstForm, std::string secondName,
                                                            IPdfUnknown* secondForm, bool firstIsCurrent,
                                                            const std::wstring* wideFirst) {
  if (!Enter()) return nullptr;
  if (mode < 0 || mode > 2) return Fail<IPdfAppearanceStates>(PdfErrorCode::kInvalidArgument);
  CPdfiumForm* first = GetEngineFormXObject(firstForm);
  CPdfiumForm* second = GetEngineFormXObject(secondForm);
  if (!first || !second) return Fail<IPdfAppearanceStates>(PdfErrorCode::kInvalidOperation);
  CPdfiumDocument* pdf = document_->GetPdfDocument();
  CAppearanceStateDict* states = NewAppearanceDict(document_);
  if (!states) return Fail<IPdfAppearanceStates>(PdfErrorCode::kOutOfMemory);
  CPdfiumDictionary* dict = handle_->GetDict();
  const bool widget = dict && GetAnnotSubtypeCodeOfHandle(handle_) == kAnnotWidget;
  // The name is kept as the caller gave it, because the field's value may still refer to it after
  // the rename.
  const std::string givenName = firstName;
  // Only the first state of a widget is renamed; the second, usually Off, keeps its given name.
  if (widget) firstName = ExportStateName(dict, firstName, wideFirst, pdf);
  states->SetAppearanceEntry(CPdfiumByteString(firstName), NewAppearanceRef(first, false), pdf);
  states->SetAppearanceEntry(CPdfiumByteString(secondName), NewAppearanceRef(second, false), pdf);
  // Uses the name after the rename, so it matches a key in the dictionary: with "Yes" stored as
  // "0" and the first state current, the state set is "0".
  SetAppearanceState(handle_, CPdfiumByteString(firstIsCurrent ? firstName : secondName));
  if (widget) UpdateButtonValue(dict, givenName, firstName, firstIsCurrent ? firstName : secondName);
  // The record keeps the state dictionary; the object borrows it.
  if (!cache_->SetAppearanceStream(mode, states, pdf)) return Fail<IPdfAppearanceStates>(PdfErrorCode::kInvalidOperation);
  // The entry is read back from the record, and the returned object wraps that one. Kind 0 is a
  // state dictionary; anything else could not be cast to one.
  IAppearanceEntry* stored = cache_->GetAppearanceEntryForMode(mode, document_);
  if (!stored || stored->GetKind() != 0) return Fail<IPdfAppearanceStates>(PdfErrorCode::kInvalidOperation);
  auto* object = new (std::nothrow) CPdfAppearanceStates(this, static_cast<CAppearanceStateDict*>(stored), document_);
  if (!object) return Fail<IPdfAppearanceStates>(PdfErrorCode::kOutOfMemory);
  return object;
}

IPdfAppearanceStates* CPdfAnnotationAppearance::SetStates(int32_t mode, IPdfByteString* firstName,
                                                          IPdfUnknown* firstForm, IPdfByteString* secondName,
                                                          IPdfUnknown* secondForm, bool firstIsCurrent) {
  SetPdfLastError(PdfErrorCode::kSuccess);
  if (!firstName || !firstForm || !secondName || !secondForm)
    return Fail<IPdfAppearanceStates>(PdfErrorCode::kInvalidArgument);
  // No wide text is passed, so a widget's export value is worked out from the name's bytes.
  return StoreStates(mode, ReadByteArgument(firstName), firstForm, ReadByteArgument(secondName), secondForm,
                     firstIsCurrent, nullptr);
}

IPdfAppearanceStates* CPdfAnnotationAppearance::SetStatesW(int32_t mode, IPdfWideString* firstName,
                                                           IPdfUnknown* firstForm, IPdfWideString* secondName,
                                                           IPdfUnknown* secondForm, bool firstIsCurrent) {
  SetPdfLastError(PdfErrorCode::kSuccess);
  if (!firstName || !firstForm || !secondName || !secondForm)
    return Fail<IPdfAppearanceStates>(PdfErrorCode::kInvalidArgument);
  // StoreStates gets only a pointer to this text, so it has to stay alive until that call returns.
  const std::wstring wide = ReadWideArgument(firstName);
  return StoreStates(mode, Utf8Of(firstName), firstForm, Utf8Of(secondName), secondForm, firstIsCurrent, &wide);
}

IPdfUnknown* CPdfAnnotationAppearance::GetEntry(int32_t mode) {
  if (!Enter()) return nullptr;
  IAppearanceEntry* entry = cache_->GetAppearanceEntryForMode(mode, document_);
  if (!entry) return Fail<IPdfUnknown>(PdfErrorCode::kInvalidOperation);
  IPdfUnknown* object = nullptr;
  // The kind decides the class of the result: 1 wraps a single stream, anything else is treated as
  // a state dictionary.
  if (entry->GetKind() == 1) {
    CPdfiumForm* form = static_cast<CAppearanceStream*>(entry)->GetAppearanceOwner();
    // A stream entry without an owning form still gives an object, one that holds a null stream.
    object = new (std::nothrow) CPdfAppearanceStream(this, form ? form->GetStream() : nullptr, document_);
  } else {
    object = new (std::nothrow) CPdfAppearanceStates(this, static_cast<CAppearanceStateDict*>(entry), document_);
  }
  if (!object) return Fail<IPdfUnknown>(PdfErrorCode::kOutOfMemory);
  return object;
}

bool CPdfAnnotationAppearance::RemoveAll() {
  if (!Enter()) return false;
  cache_->RemoveAppearanceStreams();
  return true;
}
