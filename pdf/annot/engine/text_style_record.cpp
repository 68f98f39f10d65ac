#include "pdf/annot/engine/text_style_record.h"

#include <cwchar>
#include <new>
#include <string_view>

namespace {

constexpr std::wstring_view kFont = L"font:";
constexpr std::wstring_view kPoints = L"pt;";
constexpr std::wstring_view kColor = L"color:";
constexpr std::wstring_view kColorHash = L"color:#";
constexpr std::wstring_view kAlign = L"text-align:";

bool Contains(const std::wstring& text, std::wstring_view part) { return text.find(part) != std::wstring::npos; }

bool IsEscapedByte(unsigned char c) {
  if (c >= 0x80) return true;
  switch (c) {
    case '#':
    case 0x00:
    case 0x09:
    case 0x0A:
    case 0x0C:
    case 0x0D:
    case 0x20:
    case '(':
    case ')':
    case '<':
    case '>':
    case '[':
    case ']':
    case '{':
    case '}':
    case '/':
    case '%':
      return true;
    default:
      return false;
  }
}

int HexValue(wchar_t c) {
  if (c >= L'0' && c <= L'9') return c - L'0';
  if (c >= L'A' && c <= L'F') return c - L'A' + 10;
  if (c >= L'a' && c <= L'f') return c - L'a' + 10;
  return -1;
}

}  // namespace

bool CTextStyleRecord::SetTextStyleString(const CPdfiumWideString& text) {
  text_ = text.ToStdWString();
  return true;
}

bool CTextStyleRecord::HasStyleFont() const { return Contains(text_, kFont); }
bool CTextStyleRecord::HasStyleColor() const { return Contains(text_, kColor); }
bool CTextStyleRecord::HasStyleAlign() const { return Contains(text_, kAlign); }
bool CTextStyleRecord::IsStyleBold() const { return HasStyleFont() && Contains(text_, L"bold"); }
bool CTextStyleRecord::IsStyleItalic() const { return HasStyleFont() && Contains(text_, L"italic"); }

std::wstring CTextStyleRecord::RawFontName() const {
  const size_t font = text_.find(kFont);
  if (text_.size() < 5 || font == std::wstring::npos) return std::wstring();
  const size_t end = text_.find(kPoints, font);
  std::wstring s = text_.substr(font, end == std::wstring::npos ? std::wstring::npos : end - font);
  // The last word is the size.
  if (size_t blank = s.rfind(L' '); blank != std::wstring::npos) s.resize(blank);
  std::wstring name;
  if (size_t first = s.find(L'\''); first != std::wstring::npos) {
    const size_t last = s.rfind(L'\'');
    name = last == first ? s.substr(first + 1) : s.substr(first + 1, last - first - 1);
  } else if (size_t blank = s.rfind(L' '); blank != std::wstring::npos) {
    name = s.substr(blank + 1);
    if (!name.empty() && name[0] == L',') {
      s.resize(blank);
      const size_t before = s.rfind(L' ');
      name = before == std::wstring::npos ? s : s.substr(before + 1);
    }
  }
  if (size_t comma = name.find(L','); comma != std::wstring::npos) name.resize(comma);
  return name;
}

CPdfiumWideString CTextStyleRecord::ParseStyleFontName() const {
  return CPdfiumWideString(DecodeFontName(RawFontName()));
}

float CTextStyleRecord::ParseStyleFontSize() const {
  const size_t font = text_.find(kFont);
  if (text_.size() < 5 || font == std::wstring::npos) return 0.0f;
  size_t end = text_.find(kPoints, font);
  if (end == std::wstring::npos) end = text_.size();
  const size_t blank = end == 0 ? std::wstring::npos : text_.rfind(L' ', end - 1);
  const size_t begin = blank == std::wstring::npos || blank < font ? font + kFont.size() : blank + 1;
  if (begin >= end) return 0.0f;
  const std::wstring number = text_.substr(begin, end - begin);
  wchar_t* stop = nullptr;
  const double value = std::wcstod(number.c_str(), &stop);
  if (stop == number.c_str()) return 0.0f;
  return static_cast<float>(value);
}

uint32_t CTextStyleRecord::ParseStyleColor() const {
  constexpr uint32_t kBlack = 0xFF000000;
  if (text_.size() < 6 || !Contains(text_, kColor)) return kBlack;
  const size_t hash = text_.find(kColorHash);
  if (hash == std::wstring::npos) return kBlack;
  size_t pos = hash + kColorHash.size();
  uint32_t rgb = 0;
  for (int pair = 0; pair < 3; ++pair) {
    uint32_t value = 0;
    for (int digit = 0; digit < 2 && pos < text_.size(); ++digit, ++pos) {
      const int v = HexValue(text_[pos]);
      value = value * 16 + static_cast<uint32_t>(v < 0 ? 0 : v);
    }
    rgb = (rgb << 8) | value;
  }
  return kBlack | rgb;
}

int32_t CTextStyleRecord::ParseStyleAlign() const {
  if (text_.size() < 11 || !Contains(text_, kAlign)) return 0;
  if (Contains(text_, L"right")) return 2;
  if (Contains(text_, L"center")) return 1;
  return 0;
}

CTextStyleRecord::Properties CTextStyleRecord::Read() const {
  Properties p;
  p.name = ParseStyleFontName().ToStdWString();
  p.bold = IsStyleBold();
  p.italic = IsStyleItalic();
  p.size = ParseStyleFontSize();
  p.color = ParseStyleColor();
  p.align = ParseStyleAlign();
  return p;
}

void CTextStyleRecord::Write(const Properties& p) {
  ComposeStyleString(CPdfiumWideString(p.name), p.bold, p.italic, p.color, p.align, p.size);
}

void CTextStyleRecord::SetStyleFontName(const CPdfiumWideString& name) {
  Properties p = Read();
  p.name = name.ToStdWString();
  Write(p);
}

void CTextStyleRecord::SetStyleFontSize(float size) {
  Properties p = Read();
  p.size = size;
  Write(p);
}

void CTextStyleRecord::SetStyleBold(bool bold) {
  Properties p = Read();
  p.bold = bold;
  Write(p);
}

void CTextStyleRecord::SetStyleItalic(bool italic) {
  Properties p = Read();
  p.italic = italic;
  Write(p);
}

void CTextStyleRecord::SetStyleColor(uint32_t argb) {
  Properties p = Read();
  p.color = argb;
  Write(p);
}

void CTextStyleRecord::SetStyleAlign(int32_t align) {
  Properties p = Read();
  p.align = align;
  Write(p);
}

void CTextStyleRecord::ComposeStyleString(const CPdfiumWideString& name, bool bold, bool italic, uint32_t argb,
                                          int32_t align, float size) {
  std::wstring text = L"font: ";
  if (bold) text += L"bold ";
  if (italic) text += L"italic ";
  text += EncodeFontName(name.ToStdWString());
  wchar_t buffer[64];
  std::swprintf(buffer, 64, L" %gpt;", static_cast<double>(size));
  text += buffer;
  std::swprintf(buffer, 64, L"color:#%02X%02X%02X;", (argb >> 16) & 0xFF, (argb >> 8) & 0xFF, argb & 0xFF);
  text += buffer;
  switch (align) {
    case 0:
      text += L"text-align:left";
      break;
    case 1:
      text += L"text-align:center";
      break;
    case 2:
      text += L"text-align:right";
      break;
    default:
      break;
  }
  text_ = std::move(text);
}

std::wstring CTextStyleRecord::EncodeFontName(const std::wstring& name) {
  const CPdfiumByteString utf8 = CPdfiumWideString(name).ToUTF8();
  static const char kHex[] = "0123456789ABCDEF";
  std::wstring out;
  for (char ch : utf8.AsView()) {
    const auto c = static_cast<unsigned char>(ch);
    if (IsEscapedByte(c)) {
      out += L'#';
      out += static_cast<wchar_t>(kHex[c >> 4]);
      out += static_cast<wchar_t>(kHex[c & 0xF]);
    } else {
      out += static_cast<wchar_t>(c);
    }
  }
  return out;
}

std::wstring CTextStyleRecord::DecodeFontName(const std::wstring& name) {
  const CPdfiumByteString utf8 = CPdfiumWideString(name).ToUTF8();
  const std::string_view in = utf8.AsView();
  std::string bytes;
  for (size_t i = 0; i < in.size(); ++i) {
    if (in[i] == '#' && i + 2 < in.size() && HexValue(in[i + 1]) >= 0 && HexValue(in[i + 2]) >= 0) {
      bytes += static_cast<char>(HexValue(in[i + 1]) * 16 + HexValue(in[i + 2]));
      i += 2;
    } else {
      bytes += in[i];
    }
  }
  return CPdfiumWideString::FromUTF8(bytes).ToStdWString();
}

CTextStyleRecord* NewTextStyleRecord() { return new (std::nothrow) CTextStyleRecord; }

void FreeTextStyleRecord(CTextStyleRecord* record) { delete record; }
