#include "platform/pdf/object/pdfium_serializer.h"

#include <vector>

#include "platform/pdf/base/pdfium_real_format.h"
#include "platform/pdf/object/pdfium_array.h"
#include "platform/pdf/object/pdfium_boolean.h"
#include "platform/pdf/object/pdfium_dictionary.h"
#include "platform/pdf/object/pdfium_name.h"
#include "platform/pdf/object/pdfium_number.h"
#include "platform/pdf/object/pdfium_reference.h"
#include "platform/pdf/object/pdfium_stream.h"
#include "platform/pdf/object/pdfium_string.h"
#include "platform/pdf/object/pdfium_syntax_chars.h"

namespace {

constexpr char kHexDigits[] = "0123456789ABCDEF";

void AppendInteger(int64_t value, std::string* out) { *out += CPdfiumByteString::FormatInteger(value).AsView(); }

void AppendNumber(const CPdfiumNumber& number, std::string* out) {
  if (number.IsInteger()) {
    AppendInteger(number.GetInteger(), out);
    return;
  }
  char text[kPdfiumRealTextMax];
  const size_t length = number.HasExactReal() ? PdfiumFormatExactRealShortest(number.GetExactReal(), text)
                                               : PdfiumFormatRealShortest(number.GetNumber(), text);
  out->append(text, length);
}

// Writes a dictionary; with `streamLength` set, Length is written as that
// value (in its place, or last when absent) unless it is a reference.
void AppendDictionary(const CPdfiumDictionary& dict, const int64_t* streamLength, std::string* out) {
  out->append("<<");
  bool lengthWritten = false;
  for (size_t i = 0; i < dict.GetCount(); ++i) {
    if (i > 0) out->push_back(' ');
    const CPdfiumByteString& key = dict.GetKeyAt(i);
    const CPdfiumObject* value = dict.GetValueAt(i);
    PdfiumAppendName(key.AsView(), out);
    out->push_back(' ');
    if (streamLength && key == "Length" && !value->IsReference()) {
      AppendInteger(*streamLength, out);
      lengthWritten = true;
    } else {
      if (key == "Length") lengthWritten = true;
      PdfiumSerializeObject(value, out);
    }
  }
  if (streamLength && !lengthWritten) {
    if (dict.GetCount() > 0) out->push_back(' ');
    out->append("/Length ");
    AppendInteger(*streamLength, out);
  }
  out->append(">>");
}

}  // namespace

void PdfiumAppendName(std::string_view name, std::string* out) {
  out->push_back('/');
  for (char ch : name) {
    uint8_t c = static_cast<uint8_t>(ch);
    if (c > 0x20 && c < 0x7F && c != '#' && !PdfiumIsDelimiter(c)) {
      out->push_back(ch);
    } else {
      out->push_back('#');
      out->push_back(kHexDigits[c >> 4]);
      out->push_back(kHexDigits[c & 0xF]);
    }
  }
}

void PdfiumAppendString(std::string_view bytes, bool hex, std::string* out) {
  if (hex) {
    out->push_back('<');
    for (char ch : bytes) {
      uint8_t c = static_cast<uint8_t>(ch);
      out->push_back(kHexDigits[c >> 4]);
      out->push_back(kHexDigits[c & 0xF]);
    }
    out->push_back('>');
    return;
  }
  out->push_back('(');
  for (char ch : bytes) {
    uint8_t c = static_cast<uint8_t>(ch);
    switch (c) {
      case '(': out->append("\\("); break;
      case ')': out->append("\\)"); break;
      case '\\': out->append("\\\\"); break;
      case '\n': out->append("\\n"); break;
      case '\r': out->append("\\r"); break;
      case '\t': out->append("\\t"); break;
      case '\b': out->append("\\b"); break;
      case '\f': out->append("\\f"); break;
      default:
        if (c >= 0x20 && c < 0x7F) {
          out->push_back(ch);
        } else {
          // Three octal digits always, so that a digit after it stays apart.
          out->push_back('\\');
          out->push_back(static_cast<char>('0' + (c >> 6)));
          out->push_back(static_cast<char>('0' + ((c >> 3) & 7)));
          out->push_back(static_cast<char>('0' + (c & 7)));
        }
        break;
    }
  }
  out->push_back(')');
}

void PdfiumSerializeObject(const CPdfiumObject* object, std::string* out) {
  if (!object) {
    out->append("null");
    return;
  }
  switch (object->GetKind()) {
    case PdfiumObjectKind::kBoolean:
      out->append(object->AsBoolean()->GetValue() ? "true" : "false");
      return;
    case PdfiumObjectKind::kNumber:
      AppendNumber(*object->AsNumber(), out);
      return;
    case PdfiumObjectKind::kString: {
      const CPdfiumString* string = object->AsString();
      PdfiumAppendString(string->GetBytes().AsView(), string->IsHex(), out);
      return;
    }
    case PdfiumObjectKind::kName:
      PdfiumAppendName(object->AsName()->GetName().AsView(), out);
      return;
    case PdfiumObjectKind::kArray: {
      const CPdfiumArray* array = object->AsArray();
      out->push_back('[');
      for (size_t i = 0; i < array->GetCount(); ++i) {
        if (i > 0) out->push_back(' ');
        PdfiumSerializeObject(array->GetObjectAt(i), out);
      }
      out->push_back(']');
      return;
    }
    case PdfiumObjectKind::kDictionary:
      AppendDictionary(*object->AsDictionary(), nullptr, out);
      return;
    case PdfiumObjectKind::kStream:
      AppendDictionary(*object->AsStream()->GetDict(), nullptr, out);
      return;
    case PdfiumObjectKind::kNull:
      out->append("null");
      return;
    case PdfiumObjectKind::kReference: {
      const CPdfiumReference* ref = object->AsReference();
      AppendInteger(ref->GetRefObjNum(), out);
      out->push_back(' ');
      AppendInteger(ref->GetRefGenNum(), out);
      out->append(" R");
      return;
    }
  }
}

bool PdfiumSerializeIndirectObject(const CPdfiumObject& object, uint32_t objNum, uint32_t genNum, std::string* out) {
  std::vector<uint8_t> data;
  const CPdfiumStream* stream = object.AsStream();
  if (stream && !stream->GetRawData(&data)) return false;
  AppendInteger(objNum, out);
  out->push_back(' ');
  AppendInteger(genNum, out);
  out->append(" obj\r\n");
  if (stream) {
    int64_t length = static_cast<int64_t>(data.size());
    AppendDictionary(*stream->GetDict(), &length, out);
    out->append("\r\nstream\r\n");
    out->append(reinterpret_cast<const char*>(data.data()), data.size());
    out->append("\r\nendstream");
  } else {
    PdfiumSerializeObject(&object, out);
  }
  out->append("\r\nendobj\r\n");
  return true;
}
