#include "pdf/model/page_object_archive_writer.h"

#include <cstring>

#include "pdf/model/model_limits.h"
#include "platform/pdf/object/pdfium_array.h"
#include "platform/pdf/object/pdfium_boolean.h"
#include "platform/pdf/object/pdfium_dictionary.h"
#include "platform/pdf/object/pdfium_name.h"
#include "platform/pdf/object/pdfium_number.h"
#include "platform/pdf/object/pdfium_reference.h"
#include "platform/pdf/object/pdfium_stream.h"
#include "platform/pdf/object/pdfium_string.h"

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
  if (number != 0 && !written_.insert(number).second) return;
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
