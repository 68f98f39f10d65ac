#pragma once

// CPdfFontFile: the public font-file object over a platform font file (a
// FreeType face), found by name through the font manager's substitution,
// opened from bytes in memory, or read from a host stream through a
// stream reader that lives as long as the face. QueryInterface answers
// kPdfFontFileId with the platform font file.

#include <cstdint>
#include <memory>
#include <string_view>

#include "api/pdf_ref_counted.h"
#include "api/public/pdf_font_file.h"
#include "api/public/pdf_stream.h"
#include "hostapi/base/private_ids.h"

class CPdfiumFontFile;
class CStreamFileReader;

class CPdfFontFile final : public CPdfRefCounted<IPdfFontFile> {
 public:
  CPdfFontFile(std::unique_ptr<CPdfiumFontFile> font, bool embedded, CStreamFileReader* reader);

  bool QueryInterface(const PdfInterfaceId& id, void** out) override;
  int32_t GetAscent() override;
  int32_t GetDescent() override;
  IPdfByteString* GetFaceName() override;
  IPdfByteString* GetFamilyName() override;
  bool GetGlyphBox(uint32_t glyph, PdfRect* box) override;
  int32_t GetGlyphWidth(uint32_t glyph) override;
  IPdfWideString* GetPostScriptName() override;
  bool IsEmbedded() override;
  bool IsItalic() override;
  bool IsBold() override;
  bool IsFixedPitch() override;
  bool IsTrueType() override;

 private:
  // Destroys the face first, then releases the stream reader (and with it
  // the host stream).
  ~CPdfFontFile() override;
  // The platform font after clearing the last error; null without a face.
  CPdfiumFontFile* Font();

  friend IPdfFontFile* NewFontFileView(CPdfiumFontFile* font, bool embedded);

  std::unique_ptr<CPdfiumFontFile> font_;
  // False for a view of a program that belongs to a PDF font.
  bool ownsFont_ = true;
  bool embedded_;
  CStreamFileReader* reader_;
};

// The factory's three ways to a font file. Each answers null with the last
// error set: 0x80070002 when no font of that name can be found, 0x80131501
// when the bytes are no font, 0x8007000e when memory runs out.
IPdfFontFile* NewFontFileByName(std::string_view name, bool isTrueType, uint32_t flags, int32_t weight,
                                int32_t italicAngle, int32_t codePage, bool vertical);
IPdfFontFile* NewFontFileFromMemory(const uint8_t* data, uint32_t size);
// Face `faceIndex` of a font file read from `stream`; the file's face count
// goes to `faceCount` (when not null) also when the face does not open.
IPdfFontFile* NewFontFileFromStream(IPdfStream* stream, int32_t faceIndex, int32_t* faceCount);
// A font file over a program that belongs to someone else (a PDF font's
// loaded program); it never frees it. Null for null, null with 0x8007000e.
IPdfFontFile* NewFontFileView(CPdfiumFontFile* font, bool embedded);
// The platform font file of a public font file; null otherwise.
CPdfiumFontFile* GetEngineFontFile(IPdfUnknown* font);
