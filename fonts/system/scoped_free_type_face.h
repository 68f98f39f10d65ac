#pragma once

// A FreeType face opened for one task and closed when it goes, from a font
// file or from bytes the caller keeps alive, on the FreeType library the
// installed-fonts layer and the PDF platform share.

#include <cstdint>
#include <string>
#include <vector>

struct FT_FaceRec_;

class CScopedFreeTypeFace {
 public:
  CScopedFreeTypeFace(const std::string& path, long index);
  CScopedFreeTypeFace(const std::vector<uint8_t>& bytes, long index);
  ~CScopedFreeTypeFace();
  CScopedFreeTypeFace(const CScopedFreeTypeFace&) = delete;
  CScopedFreeTypeFace& operator=(const CScopedFreeTypeFace&) = delete;

  // The face; null when it did not open.
  FT_FaceRec_* get() const { return face_; }

 private:
  FT_FaceRec_* face_ = nullptr;
};
