/*
 * Answers the PDF platform's font mapper from the installed fonts. EnumFontList registers the
 * names and remembers the mapper, and MapFont later asks that same mapper whether a name is
 * installed before it falls back on fixed faces by charset. Fonts travel as opaque handles that
 * Wrap allocates, FontOf reads and DeleteFont frees.
 */
#include "fonts/system/mac_system_font_info.h"

#include <ft2build.h>
#include FT_FREETYPE_H

#include <cstring>
#include <memory>
#include <mutex>
#include <string>
#include <string_view>
#include <vector>

#include "fonts/system/core_text_font_helpers.h"
#include "fonts/system/limits.h"
#include "fonts/system/scoped_free_type_face.h"
#include "platform/pdf/font/pdfium_font_mapper.h"
#include "platform/sysfonts/freetype_library.h"

namespace {

CTFontRef FontOf(void* handle) { return handle ? *static_cast<CTFontRef*>(handle) : nullptr; }

// A null font gets no allocation, so a null handle means there is no font and any other handle
// holds one.
void* Wrap(CTFontRef font) { return font ? new CTFontRef(std::move(font)) : nullptr; }

struct StandardSubstitute {
  const char* requested;
  const char* substitute;
};

constexpr StandardSubstitute kStandardSubstitutes[] = {
    {"Courier", "Courier New"},
    {"Courier-Bold", "Courier New Bold"},
    {"Courier-BoldOblique", "Courier New Bold Italic"},
    {"Courier-Oblique", "Courier New Italic"},
    {"Helvetica", "Arial"},
    {"Helvetica-Bold", "Arial Bold"},
    {"Helvetica-BoldOblique", "Arial Bold Italic"},
    {"Helvetica-Oblique", "Arial Italic"},
    {"Times-Roman", "Times New Roman"},
    {"Times-Bold", "Times New Roman Bold"},
    {"Times-BoldItalic", "Times New Roman Bold Italic"},
    {"Times-Italic", "Times New Roman Italic"},
};

constexpr int32_t kFixedPitch = 0x1;
constexpr int32_t kRoman = 0x10;

// The ASCII prefix of a name: cut before its first character outside ASCII.
std::string AsciiPrefix(std::string_view name) {
  std::string out;
  for (char c : name) {
    // The cast matters where char is signed: bytes from 0x80 up would be negative and pass the
    // test. Stopping at the first one leaves no partial UTF-8 sequence.
    if (static_cast<unsigned char>(c) >= 0x80) break;
    out.push_back(c);
  }
  return out;
}

bool IsAscii(std::string_view name) { return AsciiPrefix(name).size() == name.size(); }

}  // namespace

bool CMacSystemFontInfo::EnumFontList(CPdfiumFontMapper* mapper) {
  // A null mapper is stored too, after which MapFont treats no name as installed.
  mapper_ = mapper;
  if (!mapper) return true;
  for (const std::string& name : CopyAvailablePostScriptNames()) {
    if (name.empty() || name[0] == '.') continue;
    mapper->AddInstalledFont(CPdfiumByteString(AsciiPrefix(name)), 0);
  }
  return true;
}

void* CMacSystemFontInfo::MapFont(int32_t weight, bool, int32_t charset, int32_t pitchFamily, const char* face,
                                  int32_t* exact) {
  std::string name = face ? face : "";
  for (const StandardSubstitute& row : kStandardSubstitutes) {
    if (name == row.requested) {
      name = row.substitute;
      // Written only when a row matches; otherwise the caller's value stays.
      if (exact) *exact = 1;
      break;
    }
  }
  if (mapper_ && !mapper_->MatchInstalledFonts(CPdfiumByteString(name)).IsEmpty()) return GetFont(face);
  // This must precede the next line, which ends the search for charset 0.
  if (charset == 0 && (pitchFamily & kFixedPitch)) return GetFont("Courier New");
  if (charset == 0 || charset == 2) return nullptr;
  switch (charset) {
    case 128:
      // Weight 700 without the roman bit gives the sans face, weight 700 with it the Mincho face;
      // a name containing "Gothic" gives the sans face at any weight.
      if (name.find("Gothic") != std::string::npos || (weight >= 401 && !(pitchFamily & kRoman))) {
        name = "HiraginoSans-W6";
      } else {
        name = "HiraMinProN-W6";
      }
      break;
    case 129:
      name = "AppleMyungjo";
      break;
    case 134:
      name = "STSong";
      break;
    case 136:
      name = "LiSongPro";
      break;
    default:
      break;
  }
  return GetFont(name.c_str());
}

void* CMacSystemFontInfo::GetFont(const char* face) { return Wrap(CreateCTFontFromName(face, 0)); }

uint32_t CMacSystemFontInfo::GetFontData(void* handle, uint32_t table, uint8_t* buffer, uint32_t size) {
  CTFontRef font = FontOf(handle);
  if (!font) return 0;
  uint64_t length = 0;
  if (table != 0) {
    std::optional<std::vector<uint8_t>> data = CopyFontData(font, table);
    length = data ? data->size() : 0;
  } else {
    length = GetFontFileLength(font);
  }
  if (length > UINT32_MAX) return 0;
  // Lets a caller ask for the length first: with 5000 bytes of data and a size of 100, or no
  // buffer, the answer is 5000 and nothing is written.
  if (length == 0 || length > size || !buffer) return static_cast<uint32_t>(length);
  std::optional<std::vector<uint8_t>> data = CopyFontData(font, table);
  // The data is read anew here, so its size must equal the length checked against the buffer, or
  // the copy could overrun it.
  if (!data || data->size() != length) return 0;
  std::memcpy(buffer, data->data(), data->size());
  return static_cast<uint32_t>(length);
}

bool CMacSystemFontInfo::GetFaceName(void* handle, CPdfiumByteString* name) {
  const std::string postScriptName = CopyFacePostScriptName(FontOf(handle));
  if (name && !postScriptName.empty() && IsAscii(postScriptName)) *name = CPdfiumByteString(postScriptName);
  return true;
}

bool CMacSystemFontInfo::GetFontCharset(void*, int32_t*) { return true; }

int32_t CMacSystemFontInfo::GetFaceIndex(void* handle) {
  CTFontRef font = FontOf(handle);
  if (!font) return 0;
  std::optional<std::vector<uint8_t>> bytes = CopyFontData(font, 0);
  if (!bytes) return 0;
  const std::string wanted = AsciiPrefix(CopyFacePostScriptName(font));
  int32_t index = 0;
  for (FT_Long i = 0;; ++i) {
    CScopedFreeTypeFace face(*bytes, i);
    if (!face.get()) break;
    // Remembers the last face that opened, the answer when no name matches. In a file of four
    // faces a match on the third gives 2, no match gives 3.
    index = static_cast<int32_t>(i);
    const char* name = FT_Get_Postscript_Name(face.get());
    const FT_Long faces = std::min<FT_Long>(face.get()->num_faces, fonts_system_limits::kMaxFacesPerFile);
    if ((name && wanted == name) || i + 1 >= faces) break;
  }
  return index;
}

void CMacSystemFontInfo::DeleteFont(void* handle) { delete static_cast<CTFontRef*>(handle); }
