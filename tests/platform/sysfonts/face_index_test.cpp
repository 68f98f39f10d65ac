// The face index of every installed font is fontconfig's, and the
// font-file search of the font layer (PostScript name per face, then the
// named instances of a variable face) finds the same index from the facts
// the font reports.

#include <ft2build.h>
#include FT_FREETYPE_H
#include FT_MULTIPLE_MASTERS_H
#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <mutex>
#include <sstream>

#include "platform/sysfonts/font_lookup.h"
#include "platform/sysfonts/freetype_library.h"
#include "tests/platform/sysfonts/pinned_fonts.h"
#include "tests/support/oracle.h"

namespace sysfonts_test {
namespace {

FT_Face OpenFace(const std::string& path, FT_Long index) {
  std::lock_guard<std::mutex> lock(sysfonts::FreeTypeLibraryMutex());
  FT_Face face = nullptr;
  if (FT_New_Face(static_cast<FT_Library>(sysfonts::FreeTypeLibrary()), path.c_str(), index, &face) != 0) return nullptr;
  return face;
}

void CloseFace(FT_Face face) {
  std::lock_guard<std::mutex> lock(sysfonts::FreeTypeLibraryMutex());
  FT_Done_Face(face);
}

bool Near(FT_Fixed coordinate, double value) { return std::fabs(coordinate / 65536.0 - value) < 0.0001; }

// The named instance of face `faceIndex` whose coordinates are the font's.
int FindNamedInstance(const sysfonts::Font& font, const std::string& path, FT_Long faceIndex) {
  std::vector<sysfonts::VariationAxis> axes = font.VariationAxes();
  if (axes.empty()) return -1;
  std::vector<double> values;
  for (const sysfonts::VariationAxis& axis : axes) values.push_back(axis.defaultValue);
  for (const sysfonts::VariationValue& v : font.Variation()) {
    for (size_t a = 0; a < axes.size(); ++a) {
      if (axes[a].tag == v.tag) {
        values[a] = v.value;
        break;
      }
    }
  }
  FT_Face face = OpenFace(path, faceIndex);
  if (!face) return -1;
  int found = -1;
  FT_MM_Var* mm = nullptr;
  if (FT_Get_MM_Var(face, &mm) == 0 && mm && mm->num_axis == axes.size()) {
    for (FT_UInt k = 0; k < mm->num_namedstyles && found < 0; ++k) {
      bool same = true;
      for (FT_UInt a = 0; a < mm->num_axis; ++a) {
        same = same && Near(static_cast<int32_t>(mm->namedstyle[k].coords[a]), values[a]);
      }
      if (!same) continue;
      FT_Long index = (static_cast<FT_Long>(k + 1) << 16) | faceIndex;
      if (FT_Face instance = OpenFace(path, index)) {
        std::vector<FT_Fixed> coords(mm->num_axis);
        if (FT_Get_Var_Design_Coordinates(instance, mm->num_axis, coords.data()) == 0) {
          bool agree = true;
          for (FT_UInt a = 0; a < mm->num_axis; ++a) agree = agree && Near(static_cast<int32_t>(coords[a]), values[a]);
          if (agree) found = static_cast<int>(index);
        }
        CloseFace(instance);
      }
    }
  }
  if (mm) FT_Done_MM_Var(static_cast<FT_Library>(sysfonts::FreeTypeLibrary()), mm);
  CloseFace(face);
  return found;
}

// Which face of its file FreeType must open to get this font; -1 when none.
int FindFreeTypeFaceIndex(const sysfonts::Font& font) {
  std::string path = font.FilePath();
  std::string ps = font.PostScriptName();
  FT_Long faces = 1;
  for (FT_Long i = 0; i < faces; ++i) {
    FT_Face face = OpenFace(path, i);
    if (!face) return -1;
    if (i == 0) faces = face->num_faces;
    const char* name = FT_Get_Postscript_Name(face);
    bool sameName = name && ps == name;
    bool sameFamily = face->family_name && font.FamilyName() == face->family_name;
    CloseFace(face);
    if (sameName) return static_cast<int>(i);
    if (sameFamily) {
      int instance = FindNamedInstance(font, path, i);
      if (instance >= 0) return instance;
    }
  }
  return -1;
}

TEST(FaceIndex, IsFontconfigsAndTheFileSearchFindsIt) {
  std::vector<std::string> argv = {"fc-scan", "--format", "%{postscriptname} %{index}\\n"};
  for (const std::string& path : PinnedPaths()) argv.push_back(path);
  vantrel::testing::ToolResult scan = vantrel::testing::RunTool(argv);
  ASSERT_EQ(scan.exitCode, 0);
  std::map<std::string, int> fcIndex;
  std::istringstream lines(scan.output);
  std::string name;
  int index = 0;
  while (lines >> name >> index) fcIndex.emplace(name, index);

  int collectionMembers = 0, instances = 0;
  for (const std::string& ps : sysfonts::ListPostScriptNames()) {
    std::shared_ptr<sysfonts::Font> font = sysfonts::FontByName(ps, 24);
    ASSERT_NE(font, nullptr) << ps;
    ASSERT_TRUE(fcIndex.count(ps)) << ps;
    EXPECT_EQ(font->FaceIndex(), fcIndex[ps]) << ps;
    EXPECT_EQ(FindFreeTypeFaceIndex(*font), font->FaceIndex()) << ps;
    collectionMembers += (font->FaceIndex() & 0xFFFF) != 0;
    instances += (font->FaceIndex() >> 16) != 0;
  }
  EXPECT_EQ(collectionMembers, 3);  // UMing HK, TW and TW MBE
  EXPECT_GT(instances, 10);
  EXPECT_EQ(sysfonts::FontByName("UMingTW", 0)->FaceIndex(), 2);
  EXPECT_EQ(sysfonts::FontByName("Inter_100wght", 0)->FaceIndex(), 1 << 16);
}

}  // namespace
}  // namespace sysfonts_test
