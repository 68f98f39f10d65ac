/*
 * Converts single values between their C++ form and the text stored in a settings document.
 * Numbers and booleans go through ToXmlText and the ParseXml functions, wide strings through
 * UTF-8, and arbitrary byte keys through EncodeXmlName and DecodeXmlName, which share the "_xHH_"
 * escape form. The functions keep no state besides the constant escape table. Unreadable numbers
 * and booleans give zero or false, not an error.
 */
#include "pdf/watermark/settings/settings_xml_text.h"

#include <cstdlib>
#include <limits>
#include <locale>
#include <sstream>

#include "api/utf8_conversion.h"

namespace {

bool IsHexDigit(char c) {
  return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'f') || (c >= 'A' && c <= 'F');
}

int HexValue(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  // Reached for 'A' to 'F' only if the caller has checked the digit, as EscapeAt does: 'F' gives
  // 15.
  return c - 'A' + 10;
}

bool IsNameStart(char c) { return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || c == '_'; }

bool IsNameChar(char c) {
  return IsNameStart(c) || (c >= '0' && c <= '9') || c == '-' || c == '.';
}

// True when an escape "_xHH_" starts at `at`.
bool EscapeAt(std::string_view text, size_t at) {
  return at + 5 <= text.size() && text[at] == '_' && text[at + 1] == 'x' &&
         IsHexDigit(text[at + 2]) && IsHexDigit(text[at + 3]) && text[at + 4] == '_';
}

// The byte is unsigned so that values above 0x7F still index kHex within 0 to 15; a space, 0x20,
// becomes "_x20_".
void AppendEscape(std::string* out, unsigned char byte) {
  static const char kHex[] = "0123456789ABCDEF";
  out->append("_x");
  out->push_back(kHex[byte >> 4]);
  out->push_back(kHex[byte & 15]);
  out->push_back('_');
}

// The C library's atof/atoi read the text up to its first NUL.
std::string Terminated(std::string_view text) { return std::string(text.data(), text.size()); }

}  // namespace

const std::array<XmlTextEscape, 3>& XmlTextEscapes() {
  static const std::array<XmlTextEscape, 3> kEscapes = {{
      {L' ', L"&#x0020;"},
      {L'\r', L"&#x0D;&#x0A;"},
      {L'\r', L"\r\n"},
  }};
  return kEscapes;
}

std::string ToXmlText(float value) {
  std::ostringstream stream;
  // The classic locale keeps "." as the decimal point whatever the global locale is.
  stream.imbue(std::locale::classic());
  stream << value;
  return stream.str();
}

std::string ToXmlText(int32_t value) { return std::to_string(value); }

std::string ToXmlText(bool value) { return value ? "1" : "0"; }

std::string ToXmlText(const std::string& value) { return value; }

std::string WideToXmlText(const std::wstring& text, int mode) {
  std::string utf8;
  if (mode != 1) {
    WideToUtf8(text.data(), text.size(), &utf8);
    return utf8;
  }
  std::wstring escaped;
  escaped.reserve(text.size());
  for (wchar_t c : text) {
    // Handled apart from the table, character by character, so the "&" that starts an inserted
    // reference is not escaped again.
    if (c == L'&') {
      escaped += L"&amp;";
      continue;
    }
    const wchar_t* replacement = nullptr;
    // Only the first two rows are consulted; the third has the same carriage return key with a
    // different replacement.
    for (size_t i = 0; i < 2 && replacement == nullptr; ++i) {
      if (XmlTextEscapes()[i].character == c) replacement = XmlTextEscapes()[i].replacement;
    }
    if (replacement != nullptr) {
      escaped += replacement;
    } else {
      escaped.push_back(c);
    }
  }
  WideToUtf8(escaped.data(), escaped.size(), &utf8);
  return utf8;
}

std::wstring XmlTextToWide(std::string_view text) {
  std::wstring wide;
  Utf8ToWide(text.data(), text.size(), &wide);
  return wide;
}

bool ParseXmlBool(std::string_view text) {
  if (text == "1") return true;
  // The length test also keeps the fixed four-step loop inside the text.
  if (text.size() != 4) return false;
  static const char kTrue[] = "true";
  for (size_t i = 0; i < 4; ++i) {
    char c = text[i];
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    if (c != kTrue[i]) return false;
  }
  return true;
}

int32_t ParseXmlInt(std::string_view text) {
  return static_cast<int32_t>(std::atoi(Terminated(text).c_str()));
}

float ParseXmlFloat(std::string_view text) {
  const double value = std::atof(Terminated(text).c_str());
  // Values beyond the float range become infinities, as the hardware
  // conversion gives them.
  if (value > std::numeric_limits<float>::max()) return std::numeric_limits<float>::infinity();
  if (value < -std::numeric_limits<float>::max()) return -std::numeric_limits<float>::infinity();
  return static_cast<float>(value);
}

std::string EncodeXmlName(std::string_view key) {
  // An element name cannot be empty, so "_" stands for the empty key, and the key "_" itself has
  // to be written differently.
  if (key.empty()) return "_";
  if (key == "_") return "_x5F_";
  std::string name;
  name.reserve(key.size());
  for (size_t i = 0; i < key.size(); ++i) {
    const char c = key[i];
    const bool allowed = i == 0 ? IsNameStart(c) : IsNameChar(c);
    // An underscore that already begins an escape form is escaped itself: "_x41_" becomes
    // "_x5F_x41_", which decodes to "_x41_" and not to "A". The first character has the stricter
    // test, so "3D" becomes "_x33_D".
    if (!allowed || (c == '_' && EscapeAt(key, i))) {
      AppendEscape(&name, static_cast<unsigned char>(c));
    } else {
      name.push_back(c);
    }
  }
  return name;
}

std::string DecodeXmlName(std::string_view name) {
  if (name == "_") return std::string();
  std::string key;
  key.reserve(name.size());
  for (size_t i = 0; i < name.size();) {
    if (EscapeAt(name, i)) {
      // "_x2F_" gives 2 * 16 + 15 = 47, the character "/"; the step of 5 then passes the whole
      // escape.
      key.push_back(static_cast<char>(HexValue(name[i + 2]) * 16 + HexValue(name[i + 3])));
      i += 5;
    } else {
      key.push_back(name[i]);
      ++i;
    }
  }
  return key;
}
