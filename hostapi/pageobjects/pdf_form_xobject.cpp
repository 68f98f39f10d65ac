/*
 * Gives callers access to a form XObject: its box, matrix, opacity, page objects, content and
 * archive form. CreateFormXObjectRef wraps a platform form, GetEngineFormXObject gets that form
 * back from a public object, and the methods work through handle_ or on form_ directly, both
 * standing for the same form. Content is parsed on demand, so the methods that read or rewrite the
 * form's objects call EnsureParsed first.
 */
#include "hostapi/pageobjects/pdf_form_xobject.h"

#include <memory>
#include <new>
#include <vector>

#include "api/last_error.h"
#include "api/public/pdf_error_code.h"
#include "hostapi/base/upward_makers.h"
#include "hostapi/base/geometry_casts.h"
#include "hostapi/base/memory_stream.h"
#include "hostapi/base/pdf_buffer.h"
#include "pdf/model/content/page_content_generator.h"
#include "pdf/model/engine_document.h"
#include "hostapi/pageobjects/page_object_ids.h"
#include "hostapi/pageobjects/pdf_content_builder.h"
#include "hostapi/pageobjects/pdf_page_object_list.h"
#include "platform/pdf/object/pdfium_dictionary.h"
#include "platform/pdf/page/pdfium_form.h"

namespace {

CPdfiumDocument* PlatformOf(CEngineDocument* document, CPdfiumForm* form) {
  // The engine document's platform document is preferred, and the form's own serves when there is
  // none. The form is tested too, because this runs while the constructor sets up its members.
  if (document && document->GetPdfDocument()) return document->GetPdfDocument();
  return form ? form->GetDocument() : nullptr;
}

}  // namespace

CPdfFormXObject::CPdfFormXObject(CPdfiumForm* form, CEngineDocument* document, bool ownsForm)
    : form_(form), document_(document), ownsForm_(ownsForm), handle_(form, PlatformOf(document, form)) {}

CPdfFormXObject::~CPdfFormXObject() {
  // A form reached through a form object is wrapped with ownsForm false, as it still belongs to
  // that object and deleting it here would free it twice.
  if (ownsForm_) delete form_;
}

IPdfFormXObject* CreateFormXObjectRef(CPdfiumForm* form, CEngineDocument* document, bool ownsForm) {
  if (!form) return nullptr;
  auto* made = new (std::nothrow) CPdfFormXObject(form, document, ownsForm);
  if (!made) SetPdfLastError(PdfErrorCode::kOutOfMemory);
  return made;
}

CPdfiumForm* GetEngineFormXObject(IPdfUnknown* form) {
  void* out = nullptr;
  // The id doubles as a type check: an object that does not answer to it gives null. The cast
  // holds because QueryInterface below stores a CPdfiumForm pointer under this id.
  if (!form || !form->QueryInterface(kFormXObjectId, &out)) return nullptr;
  return static_cast<CPdfiumForm*>(out);
}

bool CPdfFormXObject::QueryInterface(const PdfInterfaceId& id, void** out) {
  if (!(id == kFormXObjectId)) return false;
  if (out) *out = form_;
  return true;
}

uint32_t CPdfFormXObject::GetObjectNumber() {
  SetPdfLastError(PdfErrorCode::kSuccess);
  return handle_.GetObjectNumber();
}

bool CPdfFormXObject::LoadFromBuffer(IPdfBuffer* buffer) {
  SetPdfLastError(PdfErrorCode::kSuccess);
  const uint8_t* data = buffer ? buffer->GetData() : nullptr;
  const int32_t size = buffer ? buffer->GetSize() : 0;
  // The size is signed, so it has to be found positive before the cast below; -1 would turn into
  // 4294967295 bytes.
  if (!data || size <= 0) {
    SetPdfLastError(PdfErrorCode::kInvalidArgument);
    return false;
  }
  if (!handle_.ImportArchive(data, static_cast<uint32_t>(size))) {
    SetPdfLastError(PdfErrorCode::kLoadFailed);
    return false;
  }
  return true;
}

IPdfBuffer* CPdfFormXObject::SaveToBuffer() {
  std::unique_ptr<std::vector<uint8_t>> bytes = handle_.ExportArchive();
  if (!bytes) {
    SetPdfLastError(PdfErrorCode::kOutOfMemory);
    return nullptr;
  }
  // The vector is released to the new buffer, which must free it from here on.
  return NewBuffer(bytes.release(), true);
}

IPdfContentBuilder* CPdfFormXObject::CreateContentBuilder() {
  SetPdfLastError(PdfErrorCode::kSuccess);
  // The leading :: picks the free function; without it the name would find this method, which
  // takes no arguments.
  return ::CreateContentBuilder(form_, document_);
}

bool CPdfFormXObject::GenerateContent() {
  SetPdfLastError(PdfErrorCode::kSuccess);
  // The generator writes content from the form's objects, so they have to be parsed before it
  // runs.
  handle_.EnsureParsed();
  CPageContentGenerator(form_, true).GenerateContent();
  return true;
}

PdfRect CPdfFormXObject::GetBBox() {
  SetPdfLastError(PdfErrorCode::kSuccess);
  return CastToPublicRect(handle_.GetBBox());
}

bool CPdfFormXObject::SetBBox(const PdfRect& box) {
  SetPdfLastError(PdfErrorCode::kSuccess);
  handle_.SetBBox(CastToEngineRect(box));
  return true;
}

PdfMatrix CPdfFormXObject::GetMatrix() {
  SetPdfLastError(PdfErrorCode::kSuccess);
  return CastToPublicMatrix(handle_.GetMatrix());
}

bool CPdfFormXObject::SetMatrix(const PdfMatrix& matrix) {
  SetPdfLastError(PdfErrorCode::kSuccess);
  handle_.SetMatrix(CastToEngineMatrix(matrix));
  return true;
}

float CPdfFormXObject::GetOpacity() {
  SetPdfLastError(PdfErrorCode::kSuccess);
  return handle_.GetAlpha();
}

bool CPdfFormXObject::SetOpacity(float alpha) {
  SetPdfLastError(PdfErrorCode::kSuccess);
  if (!handle_.SetAlpha(alpha)) {
    SetPdfLastError(PdfErrorCode::kLoadFailed);
    return false;
  }
  return true;
}

IPdfPageObjectList* CPdfFormXObject::GetPageObjects() {
  SetPdfLastError(PdfErrorCode::kSuccess);
  // The list is made over the form's objects, which are there only once the content is parsed.
  handle_.EnsureParsed();
  return CreatePageObjectList(document_, form_);
}

IPdfStream* CPdfFormXObject::GetDocSettings() {
  const CPdfiumDictionary* dict = form_->GetDict();
  // Follows PieceInfo, ADBE_CompoundType and DocSettings in turn; where one is absent the rest are
  // skipped and the result is null.
  const CPdfiumDictionary* piece = dict ? dict->GetDictFor("PieceInfo") : nullptr;
  const CPdfiumDictionary* compound = piece ? piece->GetDictFor("ADBE_CompoundType") : nullptr;
  const CPdfiumStream* settings = compound ? compound->GetStreamFor("DocSettings") : nullptr;
  return settings ? NewMemoryStream(settings) : nullptr;
}

bool CPdfFormXObject::ParseContent() {
  // GenerateContent, GetPageObjects and GetTextPage make this same call, so for them parsing ahead
  // is optional.
  handle_.EnsureParsed();
  return true;
}

// Made by the text page model, which lib/ sets; 0x80004001 without it.
IPdfTextPage* CPdfFormXObject::GetTextPage() {
  const UpwardMakers& makers = GetUpwardMakers();
  if (!makers.createFormTextPage) {
    SetPdfLastError(PdfErrorCode::kNotImplemented);
    return nullptr;
  }
  // A model built over unparsed content would hold no text.
  handle_.EnsureParsed();
  return makers.createFormTextPage(document_, form_);
}
