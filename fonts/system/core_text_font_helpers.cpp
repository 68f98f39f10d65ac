#include "fonts/system/core_text_font_helpers.h"

#include <ft2build.h>
#include FT_FREETYPE_H
#include FT_MULTIPLE_MASTERS_H

#include <algorithm>
#include <cmath>
#include <mutex>
#include <string_view>

#include "fonts/system/limits.h"
#include "fonts/system/scoped_free_type_face.h"
#include "platform/sysfonts/font_lookup.h"
#include "platform/sysfonts/freetype_library.h"

namespace {

// One 16.16 step is 1/65536, about 0.000015, so this absorbs a difference of about six steps:
// 400.00005 agrees with 400 and 400.001 does not.
constexpr double kCoordinateTolerance = 0.0001;

FT_Library Library() { return static_cast<FT_Library>(sysfonts::FreeTypeLibrary()); }

// The font's coordinate on each of its axes (an axis the font gives no
// value keeps its default); empty when the font does not vary.
std::vector<double> AxisValues(const CTFontRef& font) {
  std::vector<sysfonts::VariationAxis> axes = font->VariationAxes();
  if (axes.empty()) return {};
  std::vector<sysfonts::VariationValue> variation = font->Variation();
  // Having axes is not enough: without variation values the result is empty, and FindNamedInstance
  // then returns -1 before it opens the file.
  if (variation.empty()) return {};
  std::vector<double> values;
  for (const sysfonts::VariationAxis& axis : axes) {
    // With axes wght (default 400) and wdth (default 100) and a variation of wght 700 alone, the
    // result is 700, 100, in axis order.
    double value = axis.defaultValue;
    for (const sysfonts::VariationValue& v : variation) {
      if (v.tag == axis.tag) {
        value = v.value;
        break;
      }
    }
    values.push_back(value);
  }
  return values;
}

// A 16.16 coordinate as FreeType reports it: its low 32 bits hold the
// signed value (negative ones may arrive without sign extension).
double FromFixed(FT_Fixed value) { return static_cast<int32_t>(static_cast<uint32_t>(value)) / 65536.0; }

bool Near(double a, double b) { return std::fabs(a - b) < kCoordinateTolerance; }

// The named instance of face `faceIndex` whose coordinates are `values`:
// its face index, or -1.
int32_t FindNamedInstance(const std::string& path, FT_Long faceIndex, const std::vector<double>& values) {
  if (values.empty()) return -1;
  CScopedFreeTypeFace face(path, faceIndex);
  if (!face.get()) return -1;
  FT_MM_Var* mm = nullptr;
  if (FT_Get_MM_Var(face.get(), &mm) != 0 || !mm) return -1;
  int32_t found = -1;
  // Coordinates are compared by position, so the counts must agree before values[a] is read, and
  // both lists must hold the axes in the same order.
  if (mm->num_axis == values.size()) {
    const FT_UInt instances = std::min<FT_UInt>(mm->num_namedstyles, fonts_system_limits::kMaxNamedInstances);
    for (FT_UInt k = 0; k < instances && found < 0; ++k) {
      const FT_Var_Named_Style& style = mm->namedstyle[k];
      bool agrees = true;
      for (FT_UInt a = 0; a < mm->num_axis && agrees; ++a) agrees = Near(FromFixed(style.coords[a]), values[a]);
      if (!agrees) continue;
      // The upper half holds the instance number counted from 1, since 0 there means the plain
      // face: k = 2 of face 1 gives 3 x 65536 + 1 = 196609.
      const FT_Long index = static_cast<FT_Long>(((k + 1) << 16) | static_cast<FT_ULong>(faceIndex));
      // The listed coordinates only nominate an instance. It counts once it opens and itself
      // reports the same coordinates; otherwise the search goes on with the next one.
      CScopedFreeTypeFace instance(path, index);
      if (!instance.get()) continue;
      std::vector<FT_Fixed> coords(mm->num_axis);
      if (FT_Get_Var_Design_Coordinates(instance.get(), mm->num_axis, coords.data()) != 0) continue;
      bool same = true;
      for (FT_UInt a = 0; a < mm->num_axis && same; ++a) same = Near(FromFixed(coords[a]), values[a]);
      if (same) found = static_cast<int32_t>(index);
    }
  }
  // The loop has no return of its own, so every outcome after FT_Get_MM_Var succeeds passes here
  // and mm is released once.
  std::lock_guard<std::mutex> lock(sysfonts::FreeTypeLibraryMutex());
  FT_Done_MM_Var(Library(), mm);
  return found;
}

}  // namespace

std::vector<std::string> CopyAvailablePostScriptNames() {
  std::vector<std::string> names = sysfonts::ListPostScriptNames();
  std::vector<std::string> standIns = sysfonts::ListStandInNames();
  names.insert(names.end(), standIns.begin(), standIns.end());
  // unique drops only neighbouring duplicates, so the names must be sorted first.
  std::sort(names.begin(), names.end());
  names.erase(std::unique(names.begin(), names.end()), names.end());
  return names;
}

CTFontRef CreateCTFontFromName(const char* name, int32_t codePage, double size) {
  if (!name) return nullptr;
  return sysfonts::FontByNameInCodePage(name, codePage, size);
}

CTFontRef CreateCTFontFromName(const std::string& utf8Name, double size) {
  return sysfonts::FontByName(utf8Name, size);
}

uint32_t CodePageToStringEncoding(int32_t codePage) {
  switch (codePage) {
    case 932:
      return 0x0420;
    case 936:
      return 0x0421;
    case 949:
      return 0x0422;
    case 950:
      return 0x0423;
    default:
      return 0;
  }
}

std::string CopyPostScriptName(const CTFontRef& font) {
  if (!font) return {};
  return font->StandsInFor() ? font->StandsInFor()->postScriptName : font->PostScriptName();
}

std::string CopyFamilyName(const CTFontRef& font) {
  if (!font) return {};
  return font->StandsInFor() ? font->StandsInFor()->familyName : font->FamilyName();
}

std::string CopyDisplayName(const CTFontRef& font) {
  if (!font) return {};
  return font->StandsInFor() ? font->StandsInFor()->fullName : font->FullName();
}

std::string CopyFacePostScriptName(const CTFontRef& font) { return font ? font->PostScriptName() : std::string(); }

uint64_t GetFontFileLength(const CTFontRef& font) { return font ? font->FileLength() : 0; }

std::optional<std::vector<uint8_t>> CopyFontData(const CTFontRef& font, uint32_t tag) {
  if (!font) return std::nullopt;
  if (tag != 0) return font->CopyTable(tag);
  std::vector<uint8_t> bytes = font->FileBytes();
  if (bytes.empty()) return std::nullopt;
  return bytes;
}

std::string CopyFontFilePath(const CTFontRef& font) { return font ? font->FilePath() : std::string(); }

bool HasPostScriptOutlines(const CTFontRef& font) { return font && font->HasPostScriptOutlines(); }

int32_t FindFreeTypeFaceIndex(const CTFontRef& font) {
  if (!font) return -1;
  const std::string path = font->FilePath();
  if (path.empty()) return -1;
  // The installed face's own names identify it inside its file.
  const std::string postScriptName = font->PostScriptName();
  const std::string familyName = font->FamilyName();
  std::vector<double> values;
  bool valuesRead = false;
  // Starts at 1 so that face 0 gets opened; its num_faces then sets the real count, up to the
  // limit.
  FT_Long faceCount = 1;
  for (FT_Long faceIndex = 0; faceIndex < faceCount; ++faceIndex) {
    CScopedFreeTypeFace face(path, faceIndex);
    if (!face.get()) return -1;
    if (faceIndex == 0) faceCount = std::min<FT_Long>(face.get()->num_faces, fonts_system_limits::kMaxFacesPerFile);
    const char* name = FT_Get_Postscript_Name(face.get());
    if (name && postScriptName == name) return static_cast<int32_t>(faceIndex);
    const char* family = face.get()->family_name;
    if (family && familyName == family) {
      // The flag marks the values as read because an empty list is a valid answer and could not
      // show it.
      if (!valuesRead) {
        values = AxisValues(font);
        valuesRead = true;
      }
      // An instance found here ends the search before later faces are looked at, even if one of
      // them has the PostScript name.
      int32_t instance = FindNamedInstance(path, faceIndex, values);
      if (instance >= 0) return instance;
    }
  }
  return -1;
}
