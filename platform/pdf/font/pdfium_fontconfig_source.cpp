#include "platform/pdf/font/pdfium_fontconfig_source.h"

#include <cstring>
#include <memory>
#include <string>

#include "platform/pdf/font/pdfium_font_mapper.h"
#include "platform/sysfonts/font.h"
#include "platform/sysfonts/font_lookup.h"

namespace {

struct FontHandle {
  std::shared_ptr<sysfonts::Font> font;
};

const sysfonts::Font* FontOf(void* handle) { return handle ? static_cast<FontHandle*>(handle)->font.get() : nullptr; }

void* Wrap(std::shared_ptr<sysfonts::Font> font) { return font ? new FontHandle{std::move(font)} : nullptr; }

// The family that stands for a CJK charset, as sysfonts' stand-ins know it.
const char* CjkFamilyOf(int32_t charset) {
  switch (charset) {
    case 128: return "HiraMinProN-W6";
    case 129: return "AppleMyungjo";
    case 134: return "STSong";
    case 136: return "LiSongPro";
    default: return nullptr;
  }
}

}  // namespace

bool CPdfiumFontconfigSource::EnumFontList(CPdfiumFontMapper* mapper) {
  mapper_ = mapper;
  if (!mapper) return false;
  for (const std::string& name : sysfonts::ListPostScriptNames()) mapper->AddInstalledFont(CPdfiumByteString(name), 0);
  return true;
}

void* CPdfiumFontconfigSource::MapFont(int32_t weight, bool italic, int32_t charset, int32_t, const char* face,
                                       int32_t* exact) {
  std::string name = face ? face : "";
  if (mapper_ && !name.empty()) {
    CPdfiumByteString installed = mapper_->MatchInstalledFonts(CPdfiumByteString(name));
    if (!installed.IsEmpty()) {
      if (void* font = GetFont(installed.c_str())) {
        if (exact) *exact = 1;
        return font;
      }
    }
  }
  PdfiumFontNameParts parts = PdfiumParseFontName(name);
  bool bold = parts.bold || weight >= 600;
  italic = italic || parts.italic;
  if (!parts.family.empty()) {
    std::string styled = parts.family;
    if (bold) styled += " Bold";
    if (italic) styled += " Italic";
    if (styled != parts.family) {
      if (void* font = Wrap(sysfonts::FontByName(styled, 0))) return font;
    }
    if (void* font = Wrap(sysfonts::FontByName(parts.family, 0))) return font;
  }
  if (const char* family = CjkFamilyOf(charset)) return GetFont(family);
  return nullptr;
}

void* CPdfiumFontconfigSource::GetFont(const char* face) {
  if (!face || !*face) return nullptr;
  return Wrap(sysfonts::FontByName(face, 0));
}

uint32_t CPdfiumFontconfigSource::GetFontData(void* font, uint32_t table, uint8_t* buffer, uint32_t size) {
  const sysfonts::Font* source = FontOf(font);
  if (!source) return 0;
  if (table == 0) {
    uint64_t length = source->FileLength();
    if (length == 0 || length > UINT32_MAX) return 0;
    if (buffer && length <= size) {
      std::vector<uint8_t> bytes = source->FileBytes();
      if (bytes.size() != length) return 0;
      std::memcpy(buffer, bytes.data(), bytes.size());
    }
    return static_cast<uint32_t>(length);
  }
  std::optional<std::vector<uint8_t>> bytes = source->CopyTable(table);
  if (!bytes || bytes->empty() || bytes->size() > UINT32_MAX) return 0;
  if (buffer && bytes->size() <= size) std::memcpy(buffer, bytes->data(), bytes->size());
  return static_cast<uint32_t>(bytes->size());
}

bool CPdfiumFontconfigSource::GetFaceName(void* font, CPdfiumByteString* name) {
  const sysfonts::Font* source = FontOf(font);
  if (!source || !name) return false;
  std::string postScript = source->PostScriptName();
  if (postScript.empty()) return false;
  *name = CPdfiumByteString(postScript);
  return true;
}

bool CPdfiumFontconfigSource::GetFontCharset(void* font, int32_t* charset) {
  const sysfonts::Font* source = FontOf(font);
  if (!source || !charset) return false;
  switch (source->StringEncoding()) {
    case sysfonts::kEncodingJapanese: *charset = 128; break;
    case sysfonts::kEncodingKorean: *charset = 129; break;
    case sysfonts::kEncodingChineseSimplified: *charset = 134; break;
    case sysfonts::kEncodingChineseTraditional: *charset = 136; break;
    default: *charset = 0; break;
  }
  return true;
}

int32_t CPdfiumFontconfigSource::GetFaceIndex(void* font) {
  const sysfonts::Font* source = FontOf(font);
  return source ? source->FaceIndex() : 0;
}

void CPdfiumFontconfigSource::DeleteFont(void* font) { delete static_cast<FontHandle*>(font); }
