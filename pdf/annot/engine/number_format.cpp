/*
 * Reads and writes number-format dictionaries and turns a measured value into display text. The
 * getters read through DictOfFormat and supply a default where a key is absent, while the setters
 * hand the handle's dictionary to the Write helpers. FormatMeasureValue drives the formatting: it
 * passes the value through the array's formats in order, and FormatUnitValue prints each share and
 * returns what is left for the next. Only the last format applies its style, precision or
 * denominator, because the earlier ones print whole units.
 */
#include "pdf/annot/engine/number_format.h"

#include <cmath>
#include <cstdio>
#include <numeric>
#include <string>

#include "pdf/annot/engine/annot_accessors.h"
#include "platform/pdf/object/pdfium_array.h"
#include "platform/pdf/object/pdfium_dictionary.h"
#include "platform/pdf/object/pdfium_name.h"
#include "platform/pdf/object/pdfium_number.h"
#include "platform/pdf/object/pdfium_string.h"

using namespace annot_detail;

namespace {

// Arrays longer than this are formatted only up to it.
constexpr size_t kMaxUnits = 16;

// The getters below read through this reference, so none of them has to test the handle's
// dictionary for null.
const CPdfiumDictionary& DictOfFormat(const CTypedDictHandle& format) { return PdfiumDictOrEmpty(format.GetDict()); }

// The fallback stands in only for an absent key. A key that is present but empty stays empty,
// which is how an empty RT turns digit grouping off in GroupedNumber.
CPdfiumWideString TextOr(const CTypedDictHandle& format, const char* key, const wchar_t* fallback) {
  const CPdfiumDictionary& dict = DictOfFormat(format);
  return dict.KeyExist(key) ? dict.GetUnicodeTextFor(key) : CPdfiumWideString(fallback);
}

// Half away from zero, as the viewers round: a bias just under a half
// added in single precision, then truncated.
double RoundHalfAway(double value) {
  // The bias is just under a half so that the addition does not lift a value below the half:
  // 0.49999997 gives 0.99999994 and truncates to 0, while 0.5 gives a sum that single precision
  // rounds to 1.0. Negative values mirror this, so -2.5 becomes -3.
  const float biased = static_cast<float>(value) + (value < 0 ? -0.49999997f : 0.49999997f);
  return std::trunc(static_cast<double>(biased));
}

// Fixed-point text with `decimals` decimals and the integer digits grouped
// by three with `separator`.
std::wstring GroupedNumber(double value, int decimals, const std::wstring& separator) {
  char buffer[512];
  std::snprintf(buffer, sizeof(buffer), "%.*f", decimals, value);
  std::string text = buffer;
  // Skipping the sign keeps a separator from following it: "-123456" has its point position at 7,
  // so index 1 is also a multiple of three away, yet the result must be "-123,456".
  size_t start = text[0] == '-' ? 1 : 0;
  size_t point = text.find('.');
  if (point == std::string::npos) point = text.size();
  std::wstring out;
  out.reserve(text.size() * 2);
  for (size_t i = 0; i < text.size(); ++i) {
    // Digits are counted back from the decimal point, or from the end without one. For "1234567.5"
    // the point is at 7, so separators go in before indexes 1 and 4, giving "1,234,567.5";
    // decimals are not grouped.
    if (!separator.empty() && i > start && i < point && (point - i) % 3 == 0) out += separator;
    out += static_cast<wchar_t>(text[i]);
  }
  return out;
}

// Formats one unit's share of the value. The input is in the previous unit, and C converts it to
// this one. The remainder is written only for a unit that is not the last, and it is expressed in
// this unit, so the next format's C must be the number of its units in one of these.
std::wstring FormatUnitValue(const CTypedDictHandle& format, double value, double* remainder, bool last) {
  const double w = value * GetFormatFactor(format);
  const std::wstring separator(GetThousandsSeparator(format).AsView());
  std::wstring number;
  if (!last) {
    const double whole = std::trunc(w);
    if (remainder) *remainder = w - whole;
    number = GroupedNumber(whole, 0, separator);
  } else {
    switch (GetFormatStyle(format)) {
      case kNumberFraction: {
        const double whole = std::trunc(w);
        int64_t denominator = GetFormatDenominator(format);
        // D comes from the file and may be zero or negative; 16 replaces it before it is used as a
        // multiplier and printed.
        if (denominator <= 0) denominator = 16;
        int64_t numerator = static_cast<int64_t>(RoundHalfAway((w - whole) * static_cast<double>(denominator)));
        // FD keeps the denominator as given. Without it the fraction is reduced: 2.75 with
        // denominator 16 gives 12/16, the divisor is 4, and the text is "2 3/4".
        if (!GetFormatKeepZeros(format)) {
          const int64_t divisor = std::gcd(std::llabs(numerator), denominator);
          if (divisor >= 2 || numerator == 0) {
            numerator /= divisor;
            denominator /= divisor;
          }
        }
        number = GroupedNumber(whole, 0, separator) + L" " + std::to_wstring(numerator) + L"/" +
                 std::to_wstring(denominator);
        break;
      }
      case kNumberRound:
        number = GroupedNumber(RoundHalfAway(w), 0, separator);
        break;
      case kNumberTruncate:
        number = GroupedNumber(std::trunc(w), 0, separator);
        break;
      default: {
        int decimals = 0;
        // Counts the decimals in D by its powers of ten: 100 gives 2, 10 gives 1, 1 gives 0, and
        // 50 also gives 1.
        for (int64_t d = GetFormatPrecision(format); d >= 10 && decimals < 10; d /= 10) ++decimals;
        number = GroupedNumber(w, decimals, separator);
        // Without FD "12.50" loses its last zero. The test on decimals protects whole numbers,
        // since "100" would otherwise shrink to "1".
        if (!GetFormatKeepZeros(format) && decimals > 0) {
          while (!number.empty() && number.back() == L'0') number.pop_back();
        }
        const CPdfiumDictionary& dict = DictOfFormat(format);
        const CPdfiumWideString rd = dict.GetUnicodeTextFor("RD");
        if (dict.KeyExist("RD") && !rd.IsEmpty() && !(rd == L".")) {
          std::wstring replaced;
          for (wchar_t ch : number) {
            if (ch == L'.') {
              replaced += std::wstring(rd.AsView());
            } else {
              replaced += ch;
            }
          }
          number = replaced;
        }
        break;
      }
    }
  }
  // Both spacings stay around the label whichever side it is on, so a label placed first still
  // starts with PS.
  const std::wstring label = std::wstring(GetPrefixSpacing(format).AsView()) +
                             std::wstring(GetFormatLabel(format).AsView()) +
                             std::wstring(GetSuffixSpacing(format).AsView());
  return GetLabelAfter(format) ? number + label : label + number;
}

}  // namespace

CTypedDictHandle AppendNumberFormat(CTypedDictHandle& formats, const CPdfiumWideString& label, float factor) {
  CPdfiumArray* array = formats.GetArray();
  if (!array) return CTypedDictHandle();
  auto dict = std::make_unique<CPdfiumDictionary>();
  dict->SetNewFor<CPdfiumName>("Type", "NumberFormat");
  dict->SetFor("U", CPdfiumString::FromUnicodeText(label.AsView()));
  dict->SetNewFor<CPdfiumNumber>("C", factor);
  // The array takes ownership here and dict is empty afterwards, so the returned handle is built
  // from the pointer Append gives back.
  CPdfiumObject* stored = array->Append(std::move(dict));
  return InitDictHandle(stored);
}

CTypedDictHandle GetArrayElement(const CTypedDictHandle& array, size_t index) {
  const CPdfiumArray* elements = array.GetArray();
  return InitDictHandle(elements && index < elements->GetCount() ? elements->GetDirectObjectAt(index) : nullptr);
}

CPdfiumWideString GetFormatLabel(const CTypedDictHandle& format) { return DictOfFormat(format).GetUnicodeTextFor("U"); }
void SetFormatLabel(CTypedDictHandle& format, const CPdfiumWideString& label) { WriteText(format.GetDict(), "U", label); }
float GetFormatFactor(const CTypedDictHandle& format) { return DictOfFormat(format).GetNumberFor("C"); }
void SetFormatFactor(CTypedDictHandle& format, float factor) { WriteNumber(format.GetDict(), "C", factor); }
// An absent F, or a name other than these three, counts as decimal, the same style SetFormatStyle
// writes for codes outside 1 to 3.
int32_t GetFormatStyle(const CTypedDictHandle& format) {
  const CPdfiumByteString f = DictOfFormat(format).GetNameFor("F");
  if (f == "F") return kNumberFraction;
  if (f == "R") return kNumberRound;
  if (f == "T") return kNumberTruncate;
  return kNumberDecimal;
}
void SetFormatStyle(CTypedDictHandle& format, int32_t style) {
  WriteName(format.GetDict(), "F", style == 1 ? "F" : style == 2 ? "R" : style == 3 ? "T" : "D");
}
// Precision and denominator share the key D, and the style decides which reading applies. Changing
// the style without rewriting D therefore changes its meaning: 100 is two decimals for a decimal
// format but hundredths for a fraction.
int32_t GetFormatPrecision(const CTypedDictHandle& format) { return DictOfFormat(format).GetIntegerFor("D", 100); }
int32_t GetFormatDenominator(const CTypedDictHandle& format) { return DictOfFormat(format).GetIntegerFor("D", 16); }
void SetFormatPrecision(CTypedDictHandle& format, int32_t value) { WriteInteger(format.GetDict(), "D", value); }
bool GetFormatKeepZeros(const CTypedDictHandle& format) { return DictOfFormat(format).GetBooleanFor("FD"); }
void SetFormatKeepZeros(CTypedDictHandle& format, bool keep) { WriteBoolean(format.GetDict(), "FD", keep); }
CPdfiumWideString GetThousandsSeparator(const CTypedDictHandle& format) { return TextOr(format, "RT", L","); }
void SetThousandsSeparator(CTypedDictHandle& format, const CPdfiumWideString& text) {
  WriteText(format.GetDict(), "RT", text);
}
CPdfiumWideString GetDecimalSeparator(const CTypedDictHandle& format) {
  const CPdfiumWideString rd = DictOfFormat(format).GetUnicodeTextFor("RD");
  // Unlike the other text getters, an empty value falls back too.
  return rd.IsEmpty() ? CPdfiumWideString(L".") : rd;
}
void SetDecimalSeparator(CTypedDictHandle& format, const CPdfiumWideString& text) {
  WriteText(format.GetDict(), "RD", text);
}
CPdfiumWideString GetPrefixSpacing(const CTypedDictHandle& format) { return TextOr(format, "PS", L" "); }
void SetPrefixSpacing(CTypedDictHandle& format, const CPdfiumWideString& text) { WriteText(format.GetDict(), "PS", text); }
CPdfiumWideString GetSuffixSpacing(const CTypedDictHandle& format) { return TextOr(format, "SS", L" "); }
void SetSuffixSpacing(CTypedDictHandle& format, const CPdfiumWideString& text) { WriteText(format.GetDict(), "SS", text); }
bool GetLabelAfter(const CTypedDictHandle& format) {
  const CPdfiumDictionary& dict = DictOfFormat(format);
  // A present O with a value other than S puts the label in front.
  return !dict.KeyExist("O") || dict.GetNameFor("O") == "S";
}
void SetLabelAfter(CTypedDictHandle& format, bool after) { WriteName(format.GetDict(), "O", after ? "S" : "P"); }

float ScaleByFormat(const CTypedDictHandle& format, float value) { return value * GetFormatFactor(format); }

// With feet (C 1) and inches (C 12, style R), 1.5 prints "1 ft " and leaves 0.5, which becomes "6
// in "; the trailing space is then trimmed.
CPdfiumWideString FormatMeasureValue(const CTypedDictHandle& formats, float value) {
  const CPdfiumArray* array = formats.GetArray();
  if (!array || array->IsEmpty()) return CPdfiumWideString();
  // In an array longer than the limit, the sixteenth format counts as the last and prints the
  // whole remaining value in its own style.
  const size_t count = std::min(array->GetCount(), kMaxUnits);
  std::wstring text;
  double v = value;
  for (size_t i = 0; i < count; ++i) {
    const bool last = i + 1 == count;
    double remainder = 0.0;
    text += FormatUnitValue(GetArrayElement(formats, i), v, &remainder, last);
    if (!last) v = remainder;
  }
  const size_t first = text.find_first_not_of(L" \t\r\n");
  if (first == std::wstring::npos) return CPdfiumWideString();
  const size_t lastChar = text.find_last_not_of(L" \t\r\n");
  return CPdfiumWideString(std::wstring_view(text).substr(first, lastChar - first + 1));
}
