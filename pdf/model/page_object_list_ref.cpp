#include "pdf/model/page_object_list_ref.h"

#include "pdf/model/page_object_archive.h"
#include "pdf/model/text_object_font.h"
#include "platform/pdf/document/pdfium_document.h"
#include "platform/pdf/object/pdfium_stream.h"
#include "platform/pdf/page/pdfium_form.h"
#include "platform/pdf/page/pdfium_form_object.h"
#include "platform/pdf/page/pdfium_image.h"
#include "platform/pdf/page/pdfium_image_object.h"
#include "platform/pdf/page/pdfium_page_data_cache.h"
#include "platform/pdf/page/pdfium_path_object.h"
#include "platform/pdf/page/pdfium_text_object.h"

PdfiumObjectPosition CPageObjectListRef::InsertObject(PdfiumObjectPosition position,
                                                      std::unique_ptr<CPdfiumPageObject> object, bool atEnd) {
  if (!holder_ || !object) return nullptr;
  CPdfiumPageObject* raw = object.release();
  PdfiumObjectPosition inserted = atEnd ? holder_->AddTail(raw) : position ? holder_->InsertAfter(position, raw)
                                                                           : holder_->AddHead(raw);
  if (!inserted) delete raw;
  return inserted;
}

PdfiumObjectPosition CPageObjectListRef::AddFormObject(PdfiumObjectPosition position, const CPdfiumMatrix& m,
                                                       const CPdfiumForm* form, bool atEnd) {
  if (!holder_ || !form) return nullptr;
  auto object = std::make_unique<CPdfiumFormObject>();
  object->colorState = CPdfiumColorState::MakeDefault();
  object->form = form->CopyForm();
  // The object's matrix holds the form's Matrix, then the CTM.
  object->formMatrix = form->GetFormMatrix() * m;
  object->CalcBoundingBox();
  return InsertObject(position, std::move(object), atEnd);
}

PdfiumObjectPosition CPageObjectListRef::AddImageObject(PdfiumObjectPosition position, const CPdfiumMatrix& m,
                                                        const CPdfiumImage* image, bool atEnd) {
  if (!holder_ || !image || !image->GetStream()) return nullptr;
  auto object = std::make_unique<CPdfiumImageObject>();
  object->colorState = CPdfiumColorState::MakeDefault();
  CPdfiumStream* stream = image->GetStream();
  if (!stream->IsDirect()) {
    CPdfiumPageDataCache* cache = CPdfiumPageDataCache::Get(holder_->GetDocument());
    object->image = cache ? cache->GetImage(stream) : std::make_shared<CPdfiumImage>(holder_->GetDocument(), stream);
  } else {
    std::unique_ptr<CPdfiumObject> copy = stream->Clone();
    object->image = std::make_shared<CPdfiumImage>(
        holder_->GetDocument(), std::unique_ptr<CPdfiumStream>(static_cast<CPdfiumStream*>(copy.release())));
  }
  if (!object->image) return nullptr;
  object->matrix = m;
  object->CalcBoundingBox();
  return InsertObject(position, std::move(object), atEnd);
}

PdfiumObjectPosition CPageObjectListRef::AddPathObject(PdfiumObjectPosition position, const CPdfiumMatrix& m,
                                                       const CPdfiumPath& path, bool atEnd) {
  if (!holder_) return nullptr;
  auto object = std::make_unique<CPdfiumPathObject>();
  object->colorState = CPdfiumColorState::MakeDefault();
  object->graphState.Emplace();
  object->path = path;
  object->fillMode = PdfiumFillMode::kNone;
  object->stroke = true;
  object->matrix = m;
  object->CalcBoundingBox();
  return InsertObject(position, std::move(object), atEnd);
}

PdfiumObjectPosition CPageObjectListRef::AddTextObject(PdfiumObjectPosition position, float m0, float m1, float m2,
                                                       float m3, float m4, float m5, const CPdfiumByteString& codes,
                                                       CPdfiumFont* font, bool atEnd) {
  if (!holder_) return nullptr;
  auto object = std::make_unique<CPdfiumTextObject>();
  object->colorState = CPdfiumColorState::MakeDefault();
  SetTextFontChecked(object.get(), AcquireFont(font));
  CPdfiumTextStateData* state = object->textState.GetWritable();
  state->matrix[0] = m0;
  state->matrix[1] = m1;
  state->matrix[2] = m2;
  state->matrix[3] = m3;
  object->SetText(codes);
  object->SetPosition(m4, m5);
  object->RecalcPositions();
  return InsertObject(position, std::move(object), atEnd);
}

PdfiumObjectPosition CPageObjectListRef::InsertArchivedObject(PdfiumObjectPosition position, const uint8_t* bytes,
                                                              uint32_t size, bool atEnd) {
  std::unique_ptr<CPdfiumPageObject> object = LoadArchivedObject(bytes, size);
  return object ? InsertObject(position, std::move(object), atEnd) : nullptr;
}

std::unique_ptr<CPdfiumPageObject> CPageObjectListRef::LoadArchivedObject(const uint8_t* bytes, uint32_t size) {
  if (!holder_ || !bytes) return nullptr;
  CPageObjectArchive archive(holder_, nullptr);
  if (!archive.Load(bytes, size)) return nullptr;
  return archive.TakeObject();
}
