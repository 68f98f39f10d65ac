#pragma once

// How settings values become the texts of a settings document and back:
// numbers, booleans, wide texts, and names that must be valid XML names.

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

// One text escape of header/footer texts: the character and its written form.
struct XmlTextEscape {
  wchar_t character;
  const wchar_t* replacement;
};

// {space, "&#x0020;"}, {carriage return, "&#x0D;&#x0A;"}, {carriage return,
// carriage return + line feed}. Fixed for the life of the process.
const std::array<XmlTextEscape, 3>& XmlTextEscapes();

// Six significant digits, as %g chooses (1, 0.5, 1e-05, 1.23457e+06).
std::string ToXmlText(float value);
std::string ToXmlText(int32_t value);
std::string ToXmlText(bool value);
std::string ToXmlText(const std::string& value);

// Mode 0: the text as UTF-8. Mode 1: spaces and carriage returns become the
// references of XmlTextEscapes and an ampersand becomes "&amp;", so the
// result is printed as it stands (CSettingsXmlBuilder::AppendReferenceText).
std::string WideToXmlText(const std::wstring& text, int mode);

// The UTF-8 text as a wide string; empty when the bytes are not UTF-8.
std::wstring XmlTextToWide(std::string_view text);

// "true" in any letter case, or exactly "1".
bool ParseXmlBool(std::string_view text);
// The C library readings: leading blanks skipped, reading stops where the
// number ends, no number gives 0.
int32_t ParseXmlInt(std::string_view text);
float ParseXmlFloat(std::string_view text);

// A valid XML name for any byte string, and back. Bytes that cannot stand
// in a name (or at its start) are written "_xHH_"; names that need no
// change are kept, so documents of other producers read as they are.
std::string EncodeXmlName(std::string_view key);
std::string DecodeXmlName(std::string_view name);
