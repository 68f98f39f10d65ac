/*
 * Opens the face on the first GetFace call and keeps it in face_ until the destructor closes it,
 * with both steps under the FreeType library mutex.
 */
#include "fonts/system/font_file_entry.h"

#include <ft2build.h>
#include FT_FREETYPE_H

#include <mutex>

#include "fonts/system/wide_text.h"
#include "platform/sysfonts/freetype_library.h"

std::shared_ptr<CFontFileEntry> CFontFileEntry::Create(const std::wstring& path, int32_t faceIndex) {
  return std::shared_ptr<CFontFileEntry>(new CFontFileEntry(path, faceIndex));
}

CFontFileEntry::~CFontFileEntry() {
  if (!face_) return;
  std::lock_guard<std::mutex> lock(sysfonts::FreeTypeLibraryMutex());
  sysfonts::DoneFaceLocked(face_);
}

FT_FaceRec_* CFontFileEntry::GetFace() {
  if (face_) return face_;
  // FreeType takes a negative index as a request to probe the file, not to open a face.
  if (faceIndex_ < 0) return nullptr;
  const std::string path = Utf8FromWide(path_);
  auto library = static_cast<FT_Library>(sysfonts::FreeTypeLibrary());
  if (path.empty() || !library) return nullptr;
  FT_Face face = nullptr;
  {
    std::lock_guard<std::mutex> lock(sysfonts::FreeTypeLibraryMutex());
    if (FT_New_Face(library, path.c_str(), faceIndex_, &face) != 0) return nullptr;
    sysfonts::FaceMadeLocked();
  }
  faceCount_ = static_cast<uint32_t>(face->num_faces);
  // Width 0 means the same as the height.
  FT_Set_Pixel_Sizes(face, 0, 64);
  face_ = face;
  return face_;
}
