#include "hostapi/base/pdf_font_file.h"

#include <algorithm>
#include <new>
#include <string>
#include <utility>

#include "api/last_error.h"
#include "api/public/pdf_error_code.h"
#include "api/std_wide_string.h"
#include "pdf/model/stream_file_reader.h"
#include "platform/pdf/font/pdfium_font_file.h"
#include "platform/pdf/font/pdfium_font_manager.h"
#include "hostapi/base/private_ids.h"

namespace {

IPdfFontFile* Wrap(std::unique_ptr<CPdfiumFontFile> font, bool embedded, CStreamFileReader* reader) {
  auto* object = new (std::nothrow) CPdfFontFile(std::move(font), embedded, reader);
  if (!object) SetPdfLastError(PdfErrorCode::kOutOfMemory);
  return object;
}

IPdfByteString* NewByteString(const std::string& text) {
  auto* result = new (std::nothrow) CStdByteString(text);
  if (!result) SetPdfLastError(PdfErrorCode::kOutOfMemory);
  return result;
}

}  // namespace

CPdfFontFile::CPdfFontFile(std::unique_ptr<CPdfiumFontFile> font, bool embedded, CStreamFileReader* reader)
    : font_(std::move(font)), embedded_(embedded), reader_(reader) {}

CPdfFontFile::~CPdfFontFile() {
  if (!ownsFont_) (void)font_.release();
  font_.reset();
  delete reader_;
}

IPdfFontFile* NewFontFileView(CPdfiumFontFile* font, bool embedded) {
  if (!font) return nullptr;
  auto* object = new (std::nothrow) CPdfFontFile(nullptr, embedded, nullptr);
  if (!object) {
    SetPdfLastError(PdfErrorCode::kOutOfMemory);
    return nullptr;
  }
  object->ownsFont_ = false;
  object->font_.reset(font);
  return object;
}

IPdfFontFile* NewFontFileByName(std::string_view name, bool isTrueType, uint32_t flags, int32_t weight,
                                int32_t italicAngle, int32_t codePage, bool) {
  CPdfiumFontManager* manager = CPdfiumFontManager::Get();
  std::unique_ptr<CPdfiumFontFile> font =
      manager ? manager->FindSubstFont(CPdfiumByteString(std::string(name)), isTrueType, flags, weight, italicAngle,
                                       codePage)
              : nullptr;
  if (!font || !font->GetFace()) {
    SetPdfLastError(PdfErrorCode::kNotFound);
    return nullptr;
  }
  return Wrap(std::move(font), false, nullptr);
}

IPdfFontFile* NewFontFileFromMemory(const uint8_t* data, uint32_t size) {
  std::unique_ptr<CPdfiumFontFile> font = CPdfiumFontFile::LoadFromMemory(data, size);
  if (!font || !font->GetFace()) {
    SetPdfLastError(PdfErrorCode::kLoadFailed);
    return nullptr;
  }
  return Wrap(std::move(font), true, nullptr);
}

IPdfFontFile* NewFontFileFromStream(IPdfStream* stream, int32_t faceIndex, int32_t* faceCount) {
  CStreamFileReader* reader = NewStreamFileReader(stream);
  if (!reader) return nullptr;
  int count = 0;
  std::unique_ptr<CPdfiumFontFile> font =
      faceIndex >= 0 ? CPdfiumFontFile::LoadFromReader(reader, faceIndex, &count) : nullptr;
  if (faceIndex < 0) CPdfiumFontFile::LoadFromReader(reader, 0, &count);
  if (faceCount) *faceCount = count;
  if (!font || !font->GetFace()) {
    font.reset();
    delete reader;
    SetPdfLastError(PdfErrorCode::kLoadFailed);
    return nullptr;
  }
  IPdfFontFile* result = Wrap(std::move(font), false, reader);
  if (!result) delete reader;
  return result;
}

CPdfiumFontFile* GetEngineFontFile(IPdfUnknown* font) {
  void* out = nullptr;
  if (!font || !font->QueryInterface(kPdfFontFileId, &out)) return nullptr;
  return static_cast<CPdfiumFontFile*>(out);
}

bool CPdfFontFile::QueryInterface(const PdfInterfaceId& id, void** out) {
  if (!(id == kPdfFontFileId)) return false;
  if (out) *out = font_.get();
  return true;
}

CPdfiumFontFile* CPdfFontFile::Font() {
  SetPdfLastError(PdfErrorCode::kSuccess);
  return font_ && font_->GetFace() ? font_.get() : nullptr;
}

int32_t CPdfFontFile::GetAscent() {
  CPdfiumFontFile* font = Font();
  return font ? font->GetAscent() : 0;
}

int32_t CPdfFontFile::GetDescent() {
  CPdfiumFontFile* font = Font();
  return font ? font->GetDescent() : 0;
}

IPdfByteString* CPdfFontFile::GetFaceName() {
  CPdfiumFontFile* font = Font();
  return NewByteString(font ? font->GetFaceName().ToStdString() : std::string());
}

IPdfByteString* CPdfFontFile::GetFamilyName() {
  CPdfiumFontFile* font = Font();
  if (!font) return NewByteString(std::string());
  const CPdfiumSubstFont* subst = font->GetSubstFont();
  return NewByteString(subst ? subst->family.ToStdString() : font->GetFamilyName().ToStdString());
}

bool CPdfFontFile::GetGlyphBox(uint32_t glyph, PdfRect* box) {
  CPdfiumFontFile* font = Font();
  if (!font || !box) return false;
  std::optional<CPdfiumIntRect> measured = font->GetGlyphBBox(glyph);
  if (!measured) return false;
  box->left = static_cast<float>(std::min(measured->left, measured->right));
  box->right = static_cast<float>(std::max(measured->left, measured->right));
  box->bottom = static_cast<float>(std::min(measured->bottom, measured->top));
  box->top = static_cast<float>(std::max(measured->bottom, measured->top));
  return true;
}

int32_t CPdfFontFile::GetGlyphWidth(uint32_t glyph) {
  CPdfiumFontFile* font = Font();
  return font ? font->GetGlyphWidth(glyph) : 0;
}

IPdfWideString* CPdfFontFile::GetPostScriptName() {
  CPdfiumFontFile* font = Font();
  const std::string name = font ? font->GetPostScriptName().ToStdString() : std::string();
  std::wstring wide;
  for (unsigned char c : name) wide.push_back(static_cast<wchar_t>(c));
  auto* result = new (std::nothrow) CStdWideString(wide);
  if (!result) SetPdfLastError(PdfErrorCode::kOutOfMemory);
  return result;
}

bool CPdfFontFile::IsEmbedded() {
  Font();
  return embedded_;
}

bool CPdfFontFile::IsItalic() {
  CPdfiumFontFile* font = Font();
  return font && font->IsItalic();
}

bool CPdfFontFile::IsBold() {
  CPdfiumFontFile* font = Font();
  return font && font->IsBold();
}

bool CPdfFontFile::IsFixedPitch() {
  CPdfiumFontFile* font = Font();
  return font && font->IsFixedWidth();
}

bool CPdfFontFile::IsTrueType() {
  CPdfiumFontFile* font = Font();
  return font && font->IsSfnt();
}
