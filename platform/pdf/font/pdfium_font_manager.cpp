#include "platform/pdf/font/pdfium_font_manager.h"

#include <ft2build.h>
#include FT_FREETYPE_H

#include <mutex>

#include "platform/pdf/font/pdfium_graphics_module.h"
#include "platform/pdf/font/pdfium_font_mapper_interface.h"
#include "platform/pdf/font/pdfium_system_font_info.h"
#include "platform/sysfonts/freetype_library.h"

CPdfiumFontManager::CPdfiumFontManager() : builtinMapper_(this) {}

CPdfiumFontManager::~CPdfiumFontManager() = default;

CPdfiumFontManager* CPdfiumFontManager::Get() { return CPdfiumGraphicsModule::GetFontManager(); }

FT_Library CPdfiumFontManager::GetFreeTypeLibrary() const {
  return static_cast<FT_Library>(sysfonts::FreeTypeLibrary());
}

PdfiumBuiltinFont CPdfiumFontManager::GetBuiltinFont(int number) { return CPdfiumStandardFonts::GetBuiltinFont(number); }

FT_Face CPdfiumFontManager::NewFixedMemoryFace(const uint8_t* data, size_t size, int index) {
  FT_Library library = GetFreeTypeLibrary();
  if (!library || !data || size == 0 || index < 0) return nullptr;
  FT_Face face = nullptr;
  std::lock_guard<std::mutex> lock(sysfonts::FreeTypeLibraryMutex());
  if (FT_New_Memory_Face(library, data, static_cast<FT_Long>(size), index, &face) != 0) return nullptr;
  sysfonts::FaceMadeLocked();
  return face;
}

void CPdfiumFontManager::ReleaseFace(FT_Face face) {
  if (!face) return;
  std::lock_guard<std::mutex> lock(sysfonts::FreeTypeLibraryMutex());
  sysfonts::DoneFaceLocked(face);
}

void CPdfiumFontManager::SetExternalMapper(IPdfiumFontMapper* mapper) {
  externalMapper_ = mapper;
  if (mapper) mapper->fontManager_ = this;
}

void CPdfiumFontManager::SetSystemFontInfo(IPdfiumSystemFontInfo* info) { builtinMapper_.SetSystemFontInfo(info); }

IPdfiumSystemFontInfo* CPdfiumFontManager::GetSystemFontInfo() const { return builtinMapper_.GetSystemFontInfo(); }

std::unique_ptr<CPdfiumFontFile> CPdfiumFontManager::FindSubstFont(const CPdfiumByteString& face, bool trueType,
                                                                   uint32_t flags, int32_t weight,
                                                                   int32_t italicAngle, int codePage) {
  // The mappers' face caches serve every document, on any thread.
  static std::recursive_mutex mutex;
  std::lock_guard<std::recursive_mutex> lock(mutex);
  if (externalMapper_ && GetFreeTypeLibrary()) {
    CPdfiumSubstFont subst;
    subst.charset = PdfiumCharsetFromCodePage(codePage);
    FT_Face found = externalMapper_->FindSubstFont(face, trueType ? 1 : 0, flags, weight, italicAngle,
                                                   static_cast<uint16_t>(codePage), &subst);
    if (found) {
      subst.flags |= CPdfiumSubstFont::kFlagExternalMapper;
      if (auto file = CPdfiumFontFile::CreateForFace(found, &subst)) return file;
    }
  }
  return builtinMapper_.FindSubstFont(face, trueType, flags, weight, italicAngle, codePage);
}
