#include "pdf/model/page_object_archive_reader.h"

#include <cstring>
#include <memory>

#include "pdf/model/model_limits.h"
#include "platform/pdf/base/limits.h"
#include "platform/pdf/object/pdfium_array.h"
#include "platform/pdf/object/pdfium_boolean.h"
#include "platform/pdf/object/pdfium_dictionary.h"
#include "platform/pdf/object/pdfium_name.h"
#include "platform/pdf/object/pdfium_null.h"
#include "platform/pdf/object/pdfium_number.h"
#include "platform/pdf/object/pdfium_object_list.h"
#include "platform/pdf/object/pdfium_reference.h"
#include "platform/pdf/object/pdfium_stream.h"
#include "platform/pdf/object/pdfium_string.h"

bool CPageObjectArchiveReader::ReadUInt(uint32_t* value) {
  if (GetRemaining() < 4) {
    short_ = true;
    return false;
  }
  uint32_t result = 0;
  for (int i = 0; i < 4; ++i) result |= static_cast<uint32_t>(data_[position_ + i]) << (8 * i);
  position_ += 4;
  *value = result;
  return true;
}

bool CPageObjectArchiveReader::ReadInt(int32_t* value) {
  uint32_t bits = 0;
  if (!ReadUInt(&bits)) return false;
  *value = static_cast<int32_t>(bits);
  return true;
}

bool CPageObjectArchiveReader::ReadFloat(float* value) {
  uint32_t bits = 0;
  if (!ReadUInt(&bits)) return false;
  std::memcpy(value, &bits, sizeof bits);
  return true;
}

bool CPageObjectArchiveReader::ReadByteString(CPdfiumByteString* value) {
  int32_t length = 0;
  if (!ReadInt(&length)) return false;
  *value = CPdfiumByteString();
  if (length <= 0) return true;
  if (static_cast<size_t>(length) > GetRemaining()) {
    short_ = true;
    return false;
  }
  *value = CPdfiumByteString(reinterpret_cast<const char*>(data_ + position_), static_cast<size_t>(length));
  position_ += static_cast<size_t>(length);
  return true;
}

bool CPageObjectArchiveReader::ReadRaw(std::vector<uint8_t>* value, size_t size) {
  if (size > GetRemaining()) {
    short_ = true;
    return false;
  }
  value->assign(data_ + position_, data_ + position_ + size);
  position_ += size;
  return true;
}

PdfObjectPtr CPageObjectArchiveReader::ReadObject() { return ReadObjectAt(0); }

bool CPageObjectArchiveReader::Enter(uint32_t number, CPdfiumObject* object) {
  if (number == 0) return true;
  return objects_ && objects_->InsertIndirectObject(number, object);
}

PdfObjectPtr CPageObjectArchiveReader::ReadObjectAt(int depth) {
  int32_t number = -1;
  if (!ReadInt(&number) || number < 0) return nullptr;
  const uint32_t objNum = static_cast<uint32_t>(number);
  if (objNum != 0) {
    if (!objects_ || objNum >= pdfium_limits::kMaxObjectNumber) return nullptr;
    if (CPdfiumObject* known = objects_->GetIndirectObject(objNum)) return PdfObjectPtr(known);
  }
  int32_t kind = 0;
  if (!ReadInt(&kind) || depth >= model_limits::kMaxCloneNesting) return nullptr;

  std::unique_ptr<CPdfiumObject> made;
  switch (static_cast<PdfiumObjectKind>(kind)) {
    case PdfiumObjectKind::kBoolean: {
      int32_t value = 0;
      if (!ReadInt(&value)) return nullptr;
      made = std::make_unique<CPdfiumBoolean>(value != 0);
      break;
    }
    case PdfiumObjectKind::kNumber: {
      int32_t isInteger = 0;
      if (!ReadInt(&isInteger)) return nullptr;
      if (isInteger != 0) {
        int32_t value = 0;
        if (!ReadInt(&value)) return nullptr;
        made = std::make_unique<CPdfiumNumber>(value);
      } else {
        float value = 0;
        if (!ReadFloat(&value)) return nullptr;
        made = std::make_unique<CPdfiumNumber>(value);
      }
      break;
    }
    case PdfiumObjectKind::kString:
    case PdfiumObjectKind::kName: {
      CPdfiumByteString bytes;
      if (!ReadByteString(&bytes)) return nullptr;
      if (kind == static_cast<int32_t>(PdfiumObjectKind::kString)) {
        made = std::make_unique<CPdfiumString>(bytes, false);
      } else {
        made = std::make_unique<CPdfiumName>(bytes);
      }
      break;
    }
    case PdfiumObjectKind::kArray:
    case PdfiumObjectKind::kDictionary:
    case PdfiumObjectKind::kStream: {
      // Containers are entered before their contents, so that a record
      // naming its own container again finds it.
      std::unique_ptr<CPdfiumObject> container;
      if (kind == static_cast<int32_t>(PdfiumObjectKind::kArray)) {
        container = std::make_unique<CPdfiumArray>();
      } else if (kind == static_cast<int32_t>(PdfiumObjectKind::kDictionary)) {
        container = std::make_unique<CPdfiumDictionary>();
      } else {
        container = std::make_unique<CPdfiumStream>();
      }
      CPdfiumObject* raw = container.get();
      PdfObjectPtr result;
      if (objNum != 0) {
        if (!Enter(objNum, raw)) return nullptr;
        container.release();
        result.reset(raw);
      } else {
        result.reset(container.release());
      }
      if (CPdfiumArray* array = raw->AsArray()) {
        ReadArray(array, depth);
      } else if (CPdfiumStream* stream = raw->AsStream()) {
        PdfObjectPtr dict = ReadObjectAt(depth + 1);
        if (dict && dict->IsDictionary() && dict->IsDirect()) {
          stream->SetDict(std::unique_ptr<CPdfiumDictionary>(dict.release()->AsDictionary()));
        }
        uint32_t size = 0;
        std::vector<uint8_t> data;
        if (ReadUInt(&size) && ReadRaw(&data, size)) stream->SetData(std::move(data), true);
      } else {
        ReadDictionary(raw->AsDictionary(), depth);
      }
      return result;
    }
    case PdfiumObjectKind::kNull:
      made = std::make_unique<CPdfiumNull>();
      break;
    case PdfiumObjectKind::kReference: {
      PdfObjectPtr referenced = ReadObjectAt(depth + 1);
      if (!referenced || referenced->IsDirect()) return nullptr;
      made = std::make_unique<CPdfiumReference>(objects_, referenced->GetObjNum());
      return MakePdfObjectPtr(std::move(made));
    }
    default:
      return nullptr;
  }
  CPdfiumObject* raw = made.get();
  if (objNum != 0) {
    if (!Enter(objNum, raw)) return nullptr;
    made.release();
    return PdfObjectPtr(raw);
  }
  return PdfObjectPtr(made.release());
}

bool CPageObjectArchiveReader::ReadArray(CPdfiumArray* array, int depth) {
  uint32_t count = 0;
  if (!ReadUInt(&count)) return false;
  for (uint32_t i = 0; i < count; ++i) {
    PdfObjectPtr element = ReadObjectAt(depth + 1);
    if (!element) return false;
    array->Append(element.get(), objects_);
  }
  return true;
}

bool CPageObjectArchiveReader::ReadDictionary(CPdfiumDictionary* dict, int depth) {
  for (;;) {
    CPdfiumByteString key;
    if (!ReadByteString(&key)) return false;
    if (key.IsEmpty()) return true;
    PdfObjectPtr value = ReadObjectAt(depth + 1);
    if (!value) return false;
    if (value->IsNull() && value->IsDirect()) continue;
    dict->SetFor(key.AsView(), value.get(), objects_);
  }
}
