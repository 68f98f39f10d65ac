#include "pdf/model/page_object_archive_writer.h"

#include <cstring>
#include <utility>

#include "pdf/model/model_limits.h"
#include "platform/pdf/object/pdfium_array.h"
#include "platform/pdf/object/pdfium_boolean.h"
#include "platform/pdf/object/pdfium_dictionary.h"
#include "platform/pdf/object/pdfium_name.h"
#include "platform/pdf/object/pdfium_number.h"
#include "platform/pdf/object/pdfium_reference.h"
#include "platform/pdf/object/pdfium_stream.h"
#include "platform/pdf/object/pdfium_string.h"
#include "platform/pdf/page/pdfium_form_object.h"
#include "platform/pdf/page/pdfium_image_object.h"
#include "platform/pdf/page/pdfium_path_object.h"
#include "platform/pdf/page/pdfium_shading_object.h"
#include "platform/pdf/page/pdfium_shading_pattern.h"
#include "platform/pdf/page/pdfium_text_object.h"

void CPageObjectArchiveWriter::WriteUInt(uint32_t value) {
  for (int shift = 0; shift < 32; shift += 8) buffer_.push_back(static_cast<uint8_t>(value >> shift));
}

void CPageObjectArchiveWriter::WriteInt(int32_t value) { WriteUInt(static_cast<uint32_t>(value)); }

void CPageObjectArchiveWriter::WriteFloat(float value) {
  uint32_t bits = 0;
  std::memcpy(&bits, &value, sizeof bits);
  WriteUInt(bits);
}

void CPageObjectArchiveWriter::WriteByteString(std::string_view bytes) {
  WriteUInt(static_cast<uint32_t>(bytes.size()));
  WriteRaw(reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size());
}

void CPageObjectArchiveWriter::WriteRaw(const uint8_t* data, size_t size) {
  if (size) buffer_.insert(buffer_.end(), data, data + size);
}

CPageObjectArchiveWriter::Checkpoint CPageObjectArchiveWriter::Mark() const {
  return Checkpoint{buffer_.size(), writtenOrder_.size(), lastClip_, lastGraph_, lastText_, lastColor_, lastGeneral_};
}

void CPageObjectArchiveWriter::Rewind(const Checkpoint& mark) {
  if (mark.size < buffer_.size()) buffer_.resize(mark.size);
  while (writtenOrder_.size() > mark.writtenCount) {
    written_.erase(writtenOrder_.back());
    writtenOrder_.pop_back();
  }
  lastClip_ = mark.clip;
  lastGraph_ = mark.graph;
  lastText_ = mark.text;
  lastColor_ = mark.color;
  lastGeneral_ = mark.general;
}

std::set<uint32_t> CPageObjectArchiveWriter::TakeWrittenNumbers() {
  writtenOrder_.clear();
  return std::exchange(written_, {});
}

void CPageObjectArchiveWriter::WriteObject(const CPdfiumObject* object) { WriteObjectAt(object, 0); }

void CPageObjectArchiveWriter::WriteNullRecord() {
  WriteInt(0);
  WriteInt(static_cast<int32_t>(PdfiumObjectKind::kNull));
}

void CPageObjectArchiveWriter::WriteObjectAt(const CPdfiumObject* object, int depth) {
  if (!object) {
    WriteInt(-1);
    return;
  }
  // A dangling reference, or nesting past the limit, becomes a null object
  // rather than a missing one, so that the container around it reads back
  // whole.
  const CPdfiumObject* target = object->IsReference() ? object->AsReference()->GetTarget() : nullptr;
  if ((object->IsReference() && (!target || target->IsReference())) || depth >= model_limits::kMaxCloneNesting) {
    WriteNullRecord();
    return;
  }
  const uint32_t number = object->GetObjNum();
  WriteUInt(number);
  if (number != 0) {
    if (!written_.insert(number).second) return;
    writtenOrder_.push_back(number);
  }
  WriteInt(static_cast<int32_t>(object->GetKind()));
  switch (object->GetKind()) {
    case PdfiumObjectKind::kBoolean:
      WriteInt(object->AsBoolean()->GetValue() ? 1 : 0);
      break;
    case PdfiumObjectKind::kNumber: {
      const CPdfiumNumber* value = object->AsNumber();
      WriteInt(value->IsInteger() ? 1 : 0);
      if (value->IsInteger()) {
        WriteInt(value->GetInteger());
      } else {
        WriteFloat(value->GetNumber());
      }
      break;
    }
    case PdfiumObjectKind::kString:
    case PdfiumObjectKind::kName:
      WriteByteString(object->GetString().AsView());
      break;
    case PdfiumObjectKind::kArray: {
      const CPdfiumArray* array = object->AsArray();
      WriteUInt(static_cast<uint32_t>(array->GetCount()));
      for (size_t i = 0; i < array->GetCount(); ++i) {
        const CPdfiumObject* element = array->GetObjectAt(i);
        const CPdfiumObject* resolved = element->IsReference() ? element->GetDirect() : element;
        if (resolved) {
          WriteObjectAt(resolved, depth + 1);
        } else {
          WriteNullRecord();
        }
      }
      break;
    }
    case PdfiumObjectKind::kDictionary: {
      const CPdfiumDictionary* dict = object->AsDictionary();
      for (size_t i = 0; i < dict->GetCount(); ++i) {
        if (dict->GetKeyAt(i).IsEmpty()) continue;
        WriteByteString(dict->GetKeyAt(i).AsView());
        WriteObjectAt(dict->GetValueAt(i), depth + 1);
      }
      WriteByteString({});
      break;
    }
    case PdfiumObjectKind::kStream: {
      const CPdfiumStream* stream = object->AsStream();
      WriteObjectAt(stream->GetDict(), depth + 1);
      std::vector<uint8_t> data;
      if (!stream->GetRawData(&data)) data.clear();
      WriteUInt(static_cast<uint32_t>(data.size()));
      WriteRaw(data.data(), data.size());
      break;
    }
    case PdfiumObjectKind::kReference:
      WriteObjectAt(target, depth + 1);
      break;
    case PdfiumObjectKind::kNull:
      break;
  }
}

void CPageObjectArchiveWriter::WriteMatrix(const CPdfiumMatrix& m) {
  for (float v : {m.a, m.b, m.c, m.d, m.e, m.f}) WriteFloat(v);
}

void CPageObjectArchiveWriter::WritePoints(const CPdfiumPathData* path) {
  const size_t count = path ? path->GetPointCount() : 0;
  WriteInt(static_cast<int32_t>(count));
  for (size_t i = 0; i < count; ++i) {
    const CPdfiumPathPoint& point = path->GetPoints()[i];
    WriteFloat(point.x);
    WriteFloat(point.y);
    WriteInt(point.flags);
  }
}

template <typename State>
bool CPageObjectArchiveWriter::WriteStateHeader(const State& state, State* last) {
  if (!state.HasRef()) {
    WriteUInt(0);
    return false;
  }
  WriteUInt(1);
  if (state == *last) {
    WriteUInt(0);
    return false;
  }
  WriteUInt(1);
  return true;
}

bool CPageObjectArchiveWriter::WritePageObject(const CPdfiumPageObject* object) {
  return !object || WritePageObjectAt(object, 0);
}

bool CPageObjectArchiveWriter::WritePageObjectAt(const CPdfiumPageObject* object, int depth) {
  if (depth > model_limits::kMaxArchiveClipTextNesting) return false;
  const CPdfiumRect box = object->GetBBox();
  WriteFloat(box.left);
  WriteFloat(box.bottom);
  WriteFloat(box.right);
  WriteFloat(box.top);
  WriteInt(static_cast<int32_t>(object->GetKind()));
  WriteClipPathAt(object->clipPath, depth);
  if (object->IsText()) WriteTextState(object->textState);
  if (object->IsText() || object->IsPath()) WriteGraphState(object->graphState);
  WriteColorState(object->colorState);
  WriteGeneralState(object->generalState);
  if (const CPdfiumPathObject* path = object->AsPath()) {
    WriteInt(path->stroke ? 1 : 0);
    WriteInt(static_cast<int32_t>(path->fillMode));
    WritePoints(path->path.GetObject());
    WriteMatrix(path->matrix);
  } else if (const CPdfiumImageObject* image = object->AsImage()) {
    WriteMatrix(image->matrix);
  } else if (const CPdfiumFormObject* form = object->AsForm()) {
    WriteMatrix(form->formMatrix);
  } else if (const CPdfiumShadingObject* shading = object->AsShading()) {
    WriteMatrix(shading->matrix);
    WriteInt(shading->GetShading() && shading->GetShading()->GetShadingObject() ? 1 : 0);
  }
  return true;
}

void CPageObjectArchiveWriter::WriteClipPath(const CPdfiumClipPath& clip) { WriteClipPathAt(clip, 0); }

void CPageObjectArchiveWriter::WriteClipPathAt(const CPdfiumClipPath& clip, int depth) {
  if (!WriteStateHeader(clip, &lastClip_)) return;
  // The clip is held while its text objects are written (they write
  // states of their own); it becomes the last clip once written.
  const CPdfiumClipPath held = clip;
  WriteUInt(static_cast<uint32_t>(held.GetPathCount()));
  WriteUInt(static_cast<uint32_t>(held.GetTextCount()));
  for (size_t i = 0; i < held.GetPathCount(); ++i) {
    const CPdfiumPath path = held.GetPath(i);
    if (!path || path->IsEmpty()) {
      WriteInt(0);
      continue;
    }
    WritePoints(path.GetObject());
    WriteInt(static_cast<int32_t>(held.GetClipType(i)));
  }
  for (size_t i = 0; i < held.GetTextCount(); ++i) {
    const CPdfiumTextObject* text = held.GetText(i);
    // Clip text deeper than the limit is written as an empty slot.
    if (!text || depth >= model_limits::kMaxArchiveClipTextNesting) {
      WriteUInt(0);
      continue;
    }
    WriteUInt(1);
    WritePageObjectAt(text, depth + 1);
  }
  lastClip_ = held;
}

void CPageObjectArchiveWriter::WriteGraphState(const CPdfiumGraphState& state) {
  if (!WriteStateHeader(state, &lastGraph_)) return;
  lastGraph_ = state;
  WriteFloat(state.GetLineWidth());
  WriteInt(static_cast<int32_t>(state.GetLineCap()));
  WriteInt(static_cast<int32_t>(state.GetLineJoin()));
  WriteFloat(state.GetMiterLimit());
  WriteFloat(state.GetDashPhase());
  WriteUInt(static_cast<uint32_t>(state.GetDashArray().size()));
  for (float length : state.GetDashArray()) WriteFloat(length);
}

void CPageObjectArchiveWriter::WriteTextState(const CPdfiumTextState& state) {
  if (!WriteStateHeader(state, &lastText_)) return;
  lastText_ = state;
  const CPdfiumTextStateData* data = state.GetObject();
  WriteInt(static_cast<int32_t>(data->renderMode));
  WriteFloat(data->fontSize);
  WriteFloat(data->charSpace);
  WriteFloat(data->wordSpace);
  for (float v : data->matrix) WriteFloat(v);
  for (float v : data->ctm) WriteFloat(v);
}

void CPageObjectArchiveWriter::WriteColorState(const CPdfiumColorState& state) {
  if (!WriteStateHeader(state, &lastColor_)) return;
  lastColor_ = state;
  WriteUInt(state.GetStrokeRGB());
  WriteUInt(state.GetFillRGB());
  WriteUInt(state.GetStrokeColor()->HasBuffer() ? 1 : 0);
  WriteUInt(state.GetFillColor()->HasBuffer() ? 1 : 0);
}

void CPageObjectArchiveWriter::WriteGeneralState(const CPdfiumGeneralState& state) {
  if (!WriteStateHeader(state, &lastGeneral_)) return;
  lastGeneral_ = state;
  const CPdfiumGeneralStateData* data = state.GetObject();
  WriteByteString(data->blendModeName.AsView());
  WriteInt(static_cast<int32_t>(data->blendType));
  WriteInt(data->overprintMode);
  WriteFloat(data->smoothness);
  WriteInt(data->strokeAdjust ? 1 : 0);
  WriteFloat(data->strokeAlpha);
  WriteFloat(data->fillAlpha);
  WriteMatrix(data->matrix);
}
