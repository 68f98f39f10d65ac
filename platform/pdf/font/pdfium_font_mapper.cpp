#include "platform/pdf/font/pdfium_font_mapper.h"

#include <algorithm>
#include <cctype>

#include "platform/pdf/font/font_limits.h"
#include "platform/pdf/font/pdfium_font_mapper_interface.h"
#include "platform/pdf/font/pdfium_standard_fonts.h"
#include "platform/pdf/font/pdfium_system_font_info.h"

namespace {

// fonts-droid-fallback's face, which covers the four CJK collections.
constexpr const char* kCjkFallbackPath = "/usr/share/fonts/truetype/droid/DroidSansFallbackFull.ttf";

constexpr int kCourier = 0;
constexpr int kHelvetica = 4;
constexpr int kTimes = 8;
constexpr int kSymbol = 12;
constexpr int kZapfDingbats = 13;

// Family spellings of the standard fonts, compared without case, spaces
// and hyphens.
struct FamilyAlias {
  const char* name;
  int base;
};
constexpr FamilyAlias kFamilyAliases[] = {
    {"courier", kCourier},          {"couriernew", kCourier},      {"couriernewpsmt", kCourier},
    {"helvetica", kHelvetica},      {"arial", kHelvetica},         {"arialmt", kHelvetica},
    {"times", kTimes},              {"timesroman", kTimes},        {"timesnewroman", kTimes},
    {"timesnewromanps", kTimes},    {"timesnewromanpsmt", kTimes}, {"symbol", kSymbol},
    {"symbolmt", kSymbol},          {"zapfdingbats", kZapfDingbats}, {"zapfdingbatsitc", kZapfDingbats},
};

std::string Folded(std::string_view text) {
  std::string out;
  for (char c : text) {
    if (c == ' ' || c == '-' || c == '_') continue;
    out.push_back(static_cast<char>(std::tolower(static_cast<unsigned char>(c))));
  }
  return out;
}

bool ContainsNoCase(std::string_view text, std::string_view word) {
  std::string folded = Folded(text);
  return folded.find(word) != std::string::npos;
}

bool IsSubsetTag(std::string_view name) {
  if (name.size() < 7 || name[6] != '+') return false;
  return std::all_of(name.begin(), name.begin() + 6, [](char c) { return c >= 'A' && c <= 'Z'; });
}

bool IsCjkCharset(int32_t charset) { return charset == 128 || charset == 129 || charset == 134 || charset == 136; }

// The standard font number of a base (0, 4, 8) in a style; Symbol and
// ZapfDingbats have one style only.
int StyledNumber(int base, bool bold, bool italic) {
  if (base >= kSymbol) return base;
  int offset = bold && italic ? 2 : bold ? 1 : italic ? 3 : 0;
  return base + offset;
}

}  // namespace

PdfiumFontNameParts PdfiumParseFontName(std::string_view name) {
  if (IsSubsetTag(name)) name.remove_prefix(7);
  PdfiumFontNameParts parts;
  size_t split = name.find_first_of(",-");
  parts.family = std::string(name.substr(0, split));
  if (split != std::string_view::npos) {
    std::string_view style = name.substr(split + 1);
    parts.bold = ContainsNoCase(style, "bold") || ContainsNoCase(style, "black") || ContainsNoCase(style, "heavy");
    parts.italic = ContainsNoCase(style, "italic") || ContainsNoCase(style, "oblique");
  }
  return parts;
}

int PdfiumStandardFontFromName(std::string_view name, bool extraBold, bool extraItalic) {
  if (IsSubsetTag(name)) name.remove_prefix(7);
  int exact = CPdfiumStandardFonts::GetNumber(name);
  if (exact >= 0 && !extraBold && !extraItalic) return exact;
  PdfiumFontNameParts parts = PdfiumParseFontName(name);
  std::string family = Folded(parts.family);
  for (const FamilyAlias& alias : kFamilyAliases) {
    if (family == alias.name) {
      return StyledNumber(alias.base, parts.bold || extraBold, parts.italic || extraItalic);
    }
  }
  return -1;
}

int32_t PdfiumCharsetFromCodePage(int codePage) {
  struct Row {
    int codePage;
    int32_t charset;
  };
  static constexpr Row kRows[] = {
      {0, 1},       {42, 2},      {437, 254},   {850, 255},   {874, 222},   {932, 128},   {936, 134},
      {949, 129},   {950, 136},   {1250, 238},  {1251, 204},  {1252, 0},    {1253, 161},  {1254, 162},
      {1255, 177},  {1256, 178},  {1257, 186},  {1258, 163},  {1361, 130},  {10000, 77},  {10001, 78},
      {10002, 81},  {10003, 79},  {10004, 84},  {10005, 83},  {10006, 85},  {10007, 89},  {10008, 80},
      {10021, 87},  {10029, 88},  {10081, 86},
  };
  for (const Row& row : kRows) {
    if (row.codePage == codePage) return row.charset;
  }
  return 1;
}

CPdfiumFontMapper::~CPdfiumFontMapper() {
  if (systemFontInfo_) systemFontInfo_->Release();
}

void CPdfiumFontMapper::SetSystemFontInfo(IPdfiumSystemFontInfo* info) {
  if (info == systemFontInfo_) return;
  if (systemFontInfo_) systemFontInfo_->Release();
  systemFontInfo_ = info;
  enumerated_ = false;
  installed_.clear();
  systemFaces_.clear();
}

void CPdfiumFontMapper::EnumerateOnce() {
  if (enumerated_ || !systemFontInfo_) return;
  enumerated_ = true;
  systemFontInfo_->EnumFontList(this);
}

void CPdfiumFontMapper::AddInstalledFont(const CPdfiumByteString& name, int32_t) {
  if (!name.IsEmpty()) installed_.push_back(name);
}

CPdfiumByteString CPdfiumFontMapper::MatchInstalledFonts(const CPdfiumByteString& name) {
  EnumerateOnce();
  if (name.IsEmpty()) return {};
  for (const CPdfiumByteString& font : installed_) {
    if (font == name) return font;
  }
  std::string folded = Folded(name.AsView());
  for (const CPdfiumByteString& font : installed_) {
    if (Folded(font.AsView()) == folded) return font;
  }
  return {};
}

CPdfiumFontFile* CPdfiumFontMapper::GetBuiltinFace(int number) {
  if (number < 0 || number >= CPdfiumStandardFonts::kCount) return nullptr;
  if (!builtin_[number]) {
    PdfiumBuiltinFont program = CPdfiumStandardFonts::GetBuiltinFont(number);
    if (!program.data) return nullptr;
    builtin_[number] = CPdfiumFontFile::LoadFromMemory(program.data, program.size, 0);
  }
  return builtin_[number].get();
}

CPdfiumFontFile* CPdfiumFontMapper::GetCjkFallbackFace() {
  if (!cjkFallbackTried_) {
    cjkFallbackTried_ = true;
    cjkFallback_ = CPdfiumFontFile::LoadFromPath(kCjkFallbackPath, 0);
  }
  return cjkFallback_.get();
}

std::unique_ptr<CPdfiumFontFile> CPdfiumFontMapper::FromSystemSource(const std::string& name, bool bold,
                                                                     bool italic, int32_t weight, int32_t charset,
                                                                     uint32_t flags, CPdfiumSubstFont* subst) {
  if (!systemFontInfo_) return nullptr;
  EnumerateOnce();
  int32_t pitchFamily = 0;
  if (flags & pdfium_font_flags::kFixedPitch) pitchFamily |= 0x1;
  if (flags & pdfium_font_flags::kSerif) pitchFamily |= 0x10;
  if (flags & pdfium_font_flags::kScript) pitchFamily |= 0x40;
  int32_t exact = 0;
  void* handle = systemFontInfo_->MapFont(bold ? 700 : weight, italic, charset, pitchFamily, name.c_str(), &exact);
  if (!handle) return nullptr;

  CPdfiumByteString faceName;
  systemFontInfo_->GetFaceName(handle, &faceName);
  int32_t index = systemFontInfo_->GetFaceIndex(handle);
  std::string key = faceName.ToStdString() + "#" + std::to_string(index);
  auto cached = systemFaces_.find(key);
  if (cached == systemFaces_.end() || faceName.IsEmpty()) {
    std::unique_ptr<CPdfiumFontFile> file;
    uint32_t size = systemFontInfo_->GetFontData(handle, 0, nullptr, 0);
    if (size > 0 && size <= pdfium_font_limits::kMaxSystemFontBytes) {
      std::vector<uint8_t> bytes(size);
      if (systemFontInfo_->GetFontData(handle, 0, bytes.data(), size) == size) {
        file = CPdfiumFontFile::LoadFromMemory(std::make_shared<const std::vector<uint8_t>>(std::move(bytes)),
                                               std::max(index, 0));
      }
    }
    systemFontInfo_->DeleteFont(handle);
    if (!file) return nullptr;
    cached = systemFaces_.insert_or_assign(key, std::move(file)).first;
  } else {
    systemFontInfo_->DeleteFont(handle);
  }
  const CPdfiumFontFile& face = *cached->second;
  subst->family = face.GetFamilyName();
  subst->weight = bold && !face.IsBold() ? CPdfiumSubstFont::kSimulatedBoldWeight : 0;
  subst->italicAngle = italic && !face.IsItalic() ? CPdfiumSubstFont::kSimulatedItalicAngle : 0;
  return face.Share(subst);
}

std::unique_ptr<CPdfiumFontFile> CPdfiumFontMapper::FindSubstFont(const CPdfiumByteString& name, bool trueType,
                                                                  uint32_t flags, int32_t weight,
                                                                  int32_t italicAngle, int codePage) {
  std::string_view raw = name.AsView();
  if (IsSubsetTag(raw)) raw.remove_prefix(7);
  PdfiumFontNameParts parts = PdfiumParseFontName(raw);
  bool bold = parts.bold || (flags & pdfium_font_flags::kForceBold) || weight >= 600;
  bool italic = parts.italic || (flags & pdfium_font_flags::kItalic) || italicAngle != 0;
  int32_t charset = PdfiumCharsetFromCodePage(codePage);
  if (flags & pdfium_font_flags::kSymbolic && charset == 1 && !(flags & IPdfiumFontMapper::kFlagCidFont)) {
    charset = 2;
  }

  CPdfiumSubstFont subst;
  subst.charset = charset;
  if (auto file = FromSystemSource(std::string(raw), bold, italic, weight ? weight : 400, charset, flags, &subst)) {
    return file;
  }

  auto fromBuiltin = [&](int number, uint32_t kind) -> std::unique_ptr<CPdfiumFontFile> {
    CPdfiumFontFile* face = number == -1 ? GetCjkFallbackFace() : GetBuiltinFace(number);
    if (!face) return nullptr;
    subst.flags = kind;
    subst.family = face->GetFamilyName();
    subst.weight = bold && !face->IsBold() ? CPdfiumSubstFont::kSimulatedBoldWeight : 0;
    subst.italicAngle = italic && !face->IsItalic() ? CPdfiumSubstFont::kSimulatedItalicAngle : 0;
    return face->Share(&subst);
  };

  int standard = PdfiumStandardFontFromName(raw, bold && !parts.bold, italic && !parts.italic);
  if (standard >= 0) {
    if (auto file = fromBuiltin(standard, CPdfiumSubstFont::kFlagBuiltin)) return file;
  }
  if (IsCjkCharset(charset)) {
    if (auto file = fromBuiltin(-1, CPdfiumSubstFont::kFlagCjkFallback)) return file;
  }
  int base = (flags & pdfium_font_flags::kFixedPitch) ? kCourier
             : (flags & pdfium_font_flags::kSerif)    ? kTimes
                                                       : kHelvetica;
  return fromBuiltin(StyledNumber(base, bold, italic), CPdfiumSubstFont::kFlagBuiltin);
}
