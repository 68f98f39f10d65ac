/*
 * Writes an inline image back between BI and EI, turning the stream's dictionary into the short
 * inline form and copying its data without decoding it.
 */
#include "pdf/model/content/inline_image_record.h"

#include "pdf/model/content/content_syntax.h"
#include "pdf/model/content/image_record.h"
#include "pdf/model/content/rewrite_context.h"
#include "platform/pdf/object/pdfium_dictionary.h"
#include "platform/pdf/object/pdfium_stream.h"
#include "platform/pdf/page/pdfium_image.h"
#include "platform/pdf/page/pdfium_image_object.h"

CPdfiumMatrix CInlineImageRecord::GetMatrix() const {
  const CPdfiumImageObject* image = object_ ? object_->AsImage() : nullptr;
  return image ? image->matrix : CPdfiumMatrix();
}

bool CInlineImageRecord::Write(std::string* out) {
  const CPdfiumImageObject* image = object_ ? object_->AsImage() : nullptr;
  // An image that is not inline fails here, before anything is written.
  if (!image || !image->GetImage() || !image->GetImage()->IsInline()) return false;
  if (!WriteStatesKeepingTransformation(out)) return false;
  CPdfiumStream* stream = image->GetImage()->GetStream();
  if (!stream) return false;
  std::unique_ptr<CPdfiumDictionary> dict = MakeInlineImageDict(*stream->GetDict());
  const CPdfiumMatrix matrix = context_->Place(image->matrix);
  if (IsDegenerateImageMatrix(matrix)) return true;
  SaveState(out);
  WriteMatrix(out, matrix);
  *out += " cm\nBI\n";
  for (size_t i = 0; i < dict->GetCount(); ++i) {
    const std::string_view key = dict->GetKeyAt(i).AsView();
    CPdfiumObject* value = dict->GetValueAt(i);
    *out += '/';
    WriteEscapedName(out, key);
    // A colour space that is not a plain name becomes a ColorSpace resource, and the name of that
    // resource is written in its place; a plain name goes through WriteContentValue like other
    // values.
    if (key == "CS" && value && !value->IsName()) {
      CPdfiumObject* space = value->GetDirect();
      const CPdfiumByteString name = space ? context_->RealizeResource(space, "ColorSpace") : CPdfiumByteString();
      if (name.IsEmpty()) return false;
      *out += " /";
      WriteEscapedName(out, name.AsView());
      continue;
    }
    WriteContentValue(out, value);
  }
  *out += "\nID\n";
  std::vector<uint8_t> data;
  // The dictionary keeps its filter entries, so the bytes must go out still encoded to match them.
  stream->GetRawData(&data);
  out->append(reinterpret_cast<const char*>(data.data()), data.size());
  *out += "\nEI\n";
  return true;
}
