/*
 * Formats the pieces of content syntax: numbers, matrices, names, strings, text-showing operators
 * and inline image dictionaries. The writers append to the caller's string and never clear it, so
 * the output builds up in call order. WriteContentValue walks nested arrays and dictionaries and
 * passes their names, literal strings and fractional numbers to the same writers that callers can
 * use directly. MakeInlineImageDict and MatricesDiffer write nothing themselves: one prepares a
 * dictionary, the other tells a caller whether two matrices are far enough apart to matter.
 */
#include "pdf/model/content/content_syntax.h"

#include <cmath>
#include <cstdio>

#include "platform/pdf/base/pdfium_real_format.h"
#include "platform/pdf/font/pdfium_font.h"
#include "platform/pdf/object/pdfium_array.h"
#include "platform/pdf/object/pdfium_dictionary.h"
#include "platform/pdf/object/pdfium_name.h"
#include "platform/pdf/object/pdfium_number.h"
#include "platform/pdf/object/pdfium_reference.h"
#include "platform/pdf/object/pdfium_string.h"
#include "platform/pdf/page/pdfium_text_object.h"

namespace {

// Absolute limit for each matrix element, not scaled to the element's size.
constexpr float kTolerance = 1.1920929e-7f;

// Characters that would end a name if written raw; WriteEscapedName turns them into hex escapes.
bool IsDelimiterOrSpace(unsigned char c) {
  switch (c) {
    case 0x00: case 0x09: case 0x0A: case 0x0C: case 0x0D: case 0x20:
    case '(': case ')': case '<': case '>': case '[': case ']': case '{': case '}': case '/': case '%':
      return true;
    default:
      return false;
  }
}

struct Abbreviation {
  const char* full;
  const char* shortName;
};
constexpr Abbreviation kKeys[] = {
    {"BitsPerComponent", "BPC"}, {"ColorSpace", "CS"}, {"Decode", "D"}, {"DecodeParms", "DP"}, {"Filter", "F"},
    {"Height", "H"},             {"ImageMask", "IM"},  {"Interpolate", "I"}, {"Width", "W"},
};
// Kept apart from the keys because the short forms overlap: "I" is Interpolate as a key but
// Indexed as a value.
constexpr Abbreviation kValues[] = {
    {"DeviceGray", "G"},       {"DeviceRGB", "RGB"},     {"DeviceCMYK", "CMYK"},   {"Indexed", "I"},
    {"ASCIIHexDecode", "AHx"}, {"ASCII85Decode", "A85"}, {"LZWDecode", "LZW"},     {"FlateDecode", "Fl"},
    {"RunLengthDecode", "RL"}, {"CCITTFaxDecode", "CCF"}, {"DCTDecode", "DCT"},
};

// Null means the name has no short form, and callers then keep the full one.
const char* Abbreviate(std::string_view name, const Abbreviation* table, size_t count) {
  for (size_t i = 0; i < count; ++i) {
    if (name == table[i].full) return table[i].shortName;
  }
  return nullptr;
}

// A copy of an inline value with its names abbreviated (a name, or an
// array of names such as a filter list).
std::unique_ptr<CPdfiumObject> AbbreviatedValue(const CPdfiumObject* value) {
  // Renaming works on a clone, so the source dictionary keeps its full names.
  std::unique_ptr<CPdfiumObject> copy = value->Clone();
  auto rename = [](CPdfiumObject* object) {
    if (CPdfiumName* name = object ? object->AsName() : nullptr) {
      if (const char* shortName = Abbreviate(name->GetName().AsView(), kValues, std::size(kValues))) {
        name->SetName(shortName);
      }
    }
  };
  rename(copy.get());
  if (CPdfiumArray* array = copy->AsArray()) {
    // Only direct elements are renamed; names in deeper arrays or in dictionaries stay as they
    // are.
    for (size_t i = 0; i < array->GetCount(); ++i) rename(array->GetObjectAt(i));
  }
  return copy;
}

void WriteContentValueAt(std::string* out, const CPdfiumObject* value, int depth) {
  // Bounds the recursion: a value nested more than 32 levels down adds no text.
  if (!value || depth > 32) return;
  switch (value->GetKind()) {
    case PdfiumObjectKind::kBoolean:
    case PdfiumObjectKind::kNumber:
      *out += ' ';
      // Integers are written from their own text rather than through a float, which could not hold
      // 16777217 exactly.
      if (value->IsNumber() && !value->AsNumber()->IsInteger()) {
        WritePlatformNumber(out, value->GetNumber());
      } else {
        *out += value->GetString().c_str();
      }
      break;
    case PdfiumObjectKind::kString: {
      const CPdfiumByteString bytes = value->GetString();
      if (value->AsString()->IsHex()) {
        static const char kHex[] = "0123456789ABCDEF";
        *out += '<';
        for (size_t i = 0; i < bytes.GetLength(); ++i) {
          const unsigned char c = static_cast<unsigned char>(bytes[i]);
          *out += kHex[c >> 4];
          *out += kHex[c & 15];
        }
        *out += '>';
      } else {
        WriteLiteralString(out, bytes.AsView());
      }
      break;
    }
    case PdfiumObjectKind::kName:
      *out += " /";
      WriteEscapedName(out, value->GetString().AsView());
      break;
    case PdfiumObjectKind::kArray: {
      const CPdfiumArray* array = value->AsArray();
      *out += '[';
      for (size_t i = 0; i < array->GetCount(); ++i) WriteContentValueAt(out, array->GetObjectAt(i), depth + 1);
      *out += " ]";
      break;
    }
    case PdfiumObjectKind::kDictionary: {
      const CPdfiumDictionary* dict = value->AsDictionary();
      *out += "<<";
      for (size_t i = 0; i < dict->GetCount(); ++i) {
        *out += '/';
        WriteEscapedName(out, dict->GetKeyAt(i).AsView());
        WriteContentValueAt(out, dict->GetValueAt(i), depth + 1);
      }
      *out += ">>";
      break;
    }
    case PdfiumObjectKind::kNull:
      *out += " null";
      break;
    case PdfiumObjectKind::kReference:
      *out += ' ';
      WriteInteger(out, value->AsReference()->GetRefObjNum());
      *out += " 0 R";
      break;
    case PdfiumObjectKind::kStream:
      break;
  }
}

}  // namespace

void WritePlatformNumber(std::string* out, float value) {
  char text[kPdfiumRealTextMax];
  out->append(text, PdfiumFormatReal(value, text));
}

void WriteShortNumber(std::string* out, float value) {
  if (value == 0.0f || !std::isfinite(value)) {
    *out += '0';
    return;
  }
  const double magnitude = std::fabs(static_cast<double>(value));
  double power = 1;
  // Finds the power of ten that leaves six digits: 12.3456 passes through 123, 1235 and 12346 and
  // stops at power 10000 with 123456. From 100000 upwards the power stays 1 and no fraction is
  // written; below 0.1 the cap of 1000000 leaves fewer digits.
  if (std::trunc(magnitude + 0.5) < 100000.0) {
    for (power = 10; power < 1000000 && std::trunc(magnitude * power + 0.5) < 100000.0; power *= 10) {
    }
  }
  const double rounded = std::trunc(magnitude * power + 0.5);
  // A value too small for the largest power, such as 0.0000001, becomes a plain 0; testing before
  // the sign is written avoids "-0".
  if (rounded == 0) {
    *out += '0';
    return;
  }
  if (value < 0) *out += '-';
  char text[64];
  if (power == 1) {
    std::snprintf(text, sizeof text, "%.0f", rounded);
    *out += text;
    return;
  }
  const int64_t whole = static_cast<int64_t>(rounded);
  const int64_t scale = static_cast<int64_t>(power);
  WriteInteger(out, whole / scale);
  int64_t fraction = whole % scale;
  if (fraction == 0) return;
  *out += '.';
  // The fraction's digits, as many as the power has zeros, at most four,
  // stopping once the rest is zero.
  int64_t unit = scale / 10;
  // Zeros inside the fraction are kept and trailing ones dropped: 2.05 has scale 100000 and
  // fraction 5000, so the digits are 0 and 5 and the loop ends.
  for (int written = 0; written < 4 && fraction != 0 && unit > 0; ++written) {
    *out += static_cast<char>('0' + fraction / unit);
    fraction %= unit;
    unit /= 10;
  }
}

void WriteInteger(std::string* out, int64_t value) { *out += std::to_string(value); }

void WriteMatrix(std::string* out, const CPdfiumMatrix& m) {
  const float values[] = {m.a, m.b, m.c, m.d, m.e, m.f};
  for (size_t i = 0; i < 6; ++i) {
    if (i) *out += ' ';
    WritePlatformNumber(out, values[i]);
  }
}

void WriteEscapedName(std::string* out, std::string_view name) {
  static const char kHex[] = "0123456789ABCDEF";
  for (char ch : name) {
    const unsigned char c = static_cast<unsigned char>(ch);
    // A zero byte cannot appear in a name, even escaped, so the name ends there.
    if (c == 0) break;
    // '#' is escaped too, because a reader would take it for the start of an escape: "A B" becomes
    // "A#20B".
    if (c >= 0x80 || c == '#' || IsDelimiterOrSpace(c)) {
      *out += '#';
      *out += kHex[c >> 4];
      *out += kHex[c & 15];
    } else {
      *out += ch;
    }
  }
}

void WriteLiteralString(std::string* out, std::string_view bytes) {
  *out += '(';
  for (char c : bytes) {
    switch (c) {
      case '(': case ')': case '\\':
        *out += '\\';
        *out += c;
        break;
      case '\n':
        *out += "\\n";
        break;
      // A reader turns a raw carriage return in a literal string into a line feed, so it must be
      // escaped to survive.
      case '\r':
        *out += "\\r";
        break;
      default:
        *out += c;
    }
  }
  *out += ')';
}

void WriteContentValue(std::string* out, const CPdfiumObject* value) { WriteContentValueAt(out, value, 0); }

void WriteTextString(std::string* out, const CPdfiumTextObject& text, bool shortNumbers) {
  const CPdfiumFont* font = text.GetFont();
  const auto& codes = text.GetCharCodes();
  const auto& positions = text.GetCharPositions();
  bool kerned = false;
  // Looked up before writing, because one kerning entry decides both the opening bracket and the
  // operator: TJ with an array, or Tj with a single string.
  for (uint32_t code : codes) kerned |= code == CPdfiumTextObject::kCharKerning;
  CPdfiumByteString bytes;
  if (kerned) *out += '[';
  bool lastWasNumber = false;
  for (size_t i = 0; i < codes.size(); ++i) {
    if (codes[i] != CPdfiumTextObject::kCharKerning) {
      if (font) {
        font->AppendChar(&bytes, codes[i]);
      } else {
        // Without a font only the low byte of the code is kept.
        bytes += static_cast<char>(codes[i]);
      }
      continue;
    }
    // Characters collect in one string until a number interrupts them, so codes A, B, kerning, C
    // give two strings around the number.
    if (!bytes.IsEmpty()) {
      WriteLiteralString(out, bytes.AsView());
      bytes = CPdfiumByteString();
      lastWasNumber = false;
    }
    // Two numbers in a row need a blank between them.
    if (lastWasNumber) *out += ' ';
    // The positions run one entry behind the codes, so the number of a kerning entry at index 1 is
    // positions[0]. A leading kerning entry has no slot and is written as 0.
    const float number = i > 0 ? positions[i - 1] : 0.0f;
    if (shortNumbers) {
      WriteShortNumber(out, number);
    } else {
      WritePlatformNumber(out, number);
    }
    lastWasNumber = true;
  }
  if (kerned) {
    if (!bytes.IsEmpty()) WriteLiteralString(out, bytes.AsView());
    *out += "]TJ\n";
  } else {
    WriteLiteralString(out, bytes.AsView());
    *out += "Tj\n";
  }
}

std::unique_ptr<CPdfiumDictionary> MakeInlineImageDict(const CPdfiumDictionary& dict) {
  auto inlineDict = std::make_unique<CPdfiumDictionary>();
  for (size_t i = 0; i < dict.GetCount(); ++i) {
    const std::string_view key = dict.GetKeyAt(i).AsView();
    // These entries are left out of the inline form. Keys without an abbreviation keep their full
    // name, while ColorSpace /DeviceRGB becomes CS /RGB.
    if (key == "Type" || key == "Subtype" || key == "Length") continue;
    const CPdfiumObject* value = dict.GetValueAt(i);
    if (!value) continue;
    const char* shortKey = Abbreviate(key, kKeys, std::size(kKeys));
    // A colour space array is registered as a resource, where only the
    // full names are valid.
    const bool keepNames = key == "ColorSpace" && !value->IsName();
    inlineDict->SetFor(shortKey ? std::string_view(shortKey) : key,
                       keepNames ? value->Clone() : AbbreviatedValue(value));
  }
  return inlineDict;
}

bool MatricesDiffer(const CPdfiumMatrix& a, const CPdfiumMatrix& b) {
  // One element at or beyond the tolerance is enough. Floats from 1 upwards lie at least that far
  // apart, so the tolerance forgives rounding only between smaller values.
  return std::fabs(a.a - b.a) >= kTolerance || std::fabs(a.b - b.b) >= kTolerance ||
         std::fabs(a.c - b.c) >= kTolerance || std::fabs(a.d - b.d) >= kTolerance ||
         std::fabs(a.e - b.e) >= kTolerance || std::fabs(a.f - b.f) >= kTolerance;
}
