/*
 * Draws an image by writing its states, then a saved state with its placement matrix and the Do of
 * its named stream.
 */
#include "pdf/model/content/image_record.h"

#include <cmath>

#include "pdf/model/content/content_syntax.h"
#include "pdf/model/content/rewrite_context.h"
#include "platform/pdf/object/pdfium_stream.h"
#include "platform/pdf/page/pdfium_image.h"
#include "platform/pdf/page/pdfium_image_object.h"

bool IsDegenerateImageMatrix(const CPdfiumMatrix& m) {
  constexpr float kTolerance = 1.1920929e-7f;
  auto zero = [](float v) { return std::fabs(v) < kTolerance; };
  // One zero pair is enough: 5 0 0 0 flattens the square to a line, while the quarter turn 0 5 -5
  // 0 still covers an area.
  return (zero(m.a) && zero(m.b)) || (zero(m.c) && zero(m.d));
}

bool CImageRecord::Write(std::string* out) {
  const CPdfiumImageObject* image = object_ ? object_->AsImage() : nullptr;
  if (!image) return false;
  if (!WriteStatesKeepingTransformation(out)) return false;
  const CPdfiumMatrix matrix = context_->Place(image->matrix);
  // Nothing to draw counts as success, and leaving here asks for no resource name and opens no
  // saved state.
  if (IsDegenerateImageMatrix(matrix)) return true;
  CPdfiumImage* platformImage = image->GetImage();
  if (!platformImage || !platformImage->GetStream()) return false;
  const CPdfiumByteString name = context_->RealizeResource(platformImage->GetStream(), "XObject");
  if (name.IsEmpty()) return false;
  SaveState(out);
  WriteMatrix(out, matrix);
  *out += " cm\n/";
  WriteEscapedName(out, name.AsView());
  *out += " Do\n";
  return true;
}
