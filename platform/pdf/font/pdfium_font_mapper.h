#pragma once

// CPdfiumFontMapper: the font manager's built-in substitution for fonts a
// document does not embed, used when no external mapper is installed or
// the external mapper has no answer. It tries, in order:
//   1. the system-font source (IPdfiumSystemFontInfo), when one is set;
//   2. the standard 14 fonts built into the library, also under the names
//      files use for them (Arial, TimesNewRoman, CourierNew, ",Bold" ...);
//   3. for CJK charsets and CID fonts of the CJK collections, the Droid
//      Sans Fallback face of fonts-droid-fallback;
//   4. a standard font chosen by the descriptor flags: fixed pitch gives
//      Courier, serif gives Times, anything else Helvetica, in the style
//      the name and flags ask for.
// Faces are opened once and shared by the font files handed out.

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/pdf/base/pdfium_byte_string.h"
#include "platform/pdf/font/pdfium_font_file.h"
#include "platform/pdf/font/pdfium_font_flags.h"
#include "platform/pdf/font/pdfium_subst_font.h"

class CPdfiumFontManager;
class IPdfiumSystemFontInfo;

// What a base font name says about its family and style.
struct PdfiumFontNameParts {
  std::string family;  // the name without subset tag and style suffix
  bool bold = false;
  bool italic = false;
};

// Splits a base font name: a subset tag ("ABCDEF+") is dropped, and a
// style after a comma or hyphen ("Arial,BoldItalic", "Times-Roman",
// "Arial-BoldMT") gives bold and italic.
PdfiumFontNameParts PdfiumParseFontName(std::string_view name);

// The standard font (0 to 13) a name stands for, directly or through the
// names files use for the standard families (Arial, TimesNewRoman,
// CourierNew, their PostScript forms and style suffixes); `extraBold` and
// `extraItalic` add style the flags ask for. -1 for other names.
int PdfiumStandardFontFromName(std::string_view name, bool extraBold = false, bool extraItalic = false);

// The Windows charset of a Windows code page (0 -> 1 default, 42 -> 2
// symbol, 932 -> 128 ...); 1 for code pages without one.
int32_t PdfiumCharsetFromCodePage(int codePage);

class CPdfiumFontMapper {
 public:
  explicit CPdfiumFontMapper(CPdfiumFontManager* manager) : manager_(manager) {}
  // Releases the system-font source and the faces opened.
  ~CPdfiumFontMapper();
  CPdfiumFontMapper(const CPdfiumFontMapper&) = delete;
  CPdfiumFontMapper& operator=(const CPdfiumFontMapper&) = delete;

  // Installs the system-font source (owned from now on; null for none),
  // releasing the one held before. Its fonts are listed on first need.
  void SetSystemFontInfo(IPdfiumSystemFontInfo* info);
  IPdfiumSystemFontInfo* GetSystemFontInfo() const { return systemFontInfo_; }
  CPdfiumFontManager* GetFontManager() const { return manager_; }

  // Records one installed font name (the source's EnumFontList calls it).
  void AddInstalledFont(const CPdfiumByteString& name, int32_t charset);
  // The installed font name that matches `name`: the same name, else the
  // same letters ignoring case, spaces, hyphens and underscores; empty
  // when none. Lists the source's fonts first when that has not happened.
  CPdfiumByteString MatchInstalledFonts(const CPdfiumByteString& name);
  // The installed font names recorded so far.
  const std::vector<CPdfiumByteString>& GetInstalledFonts() const { return installed_; }

  // A substitute for the font `name` (arguments as for
  // IPdfiumFontMapper::FindSubstFont): a new font file over a shared face,
  // with its substitution record filled. Null only when not even a
  // built-in face can be opened.
  std::unique_ptr<CPdfiumFontFile> FindSubstFont(const CPdfiumByteString& name, bool trueType, uint32_t flags,
                                                 int32_t weight, int32_t italicAngle, int codePage);

  // The shared face of built-in font `number` (0 to 13), opened on first
  // use; null outside that range or when it does not open.
  CPdfiumFontFile* GetBuiltinFace(int number);

 private:
  // Lists the source's fonts once.
  void EnumerateOnce();
  // A face from the system-font source; null when it has none.
  std::unique_ptr<CPdfiumFontFile> FromSystemSource(const std::string& name, bool bold, bool italic,
                                                    int32_t weight, int32_t charset, uint32_t flags,
                                                    CPdfiumSubstFont* subst);
  CPdfiumFontFile* GetCjkFallbackFace();

  CPdfiumFontManager* manager_;
  IPdfiumSystemFontInfo* systemFontInfo_ = nullptr;
  bool enumerated_ = false;
  std::vector<CPdfiumByteString> installed_;
  std::unique_ptr<CPdfiumFontFile> builtin_[14];
  std::unique_ptr<CPdfiumFontFile> cjkFallback_;
  bool cjkFallbackTried_ = false;
  // Faces from the system-font source, by PostScript name and face index.
  std::map<std::string, std::unique_ptr<CPdfiumFontFile>> systemFaces_;
};
