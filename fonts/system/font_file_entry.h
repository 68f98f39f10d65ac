#pragma once

// CFontFileEntry: one face of one font file, with its FreeType face opened
// on first use and closed when the last reference goes. Faces handed out
// may be kept longer by whoever takes its own FreeType reference on them
// (the PDF platform's font files do), so closing here never pulls a face
// from under a document that still draws with it.

#include <cstdint>
#include <memory>
#include <string>

struct FT_FaceRec_;

class CFontFileEntry {
 public:
  // An entry for face `faceIndex` (-1: no face) of the file at `path`;
  // nothing is opened yet.
  static std::shared_ptr<CFontFileEntry> Create(const std::wstring& path, int32_t faceIndex);

  ~CFontFileEntry();
  CFontFileEntry(const CFontFileEntry&) = delete;
  CFontFileEntry& operator=(const CFontFileEntry&) = delete;

  // The FreeType face (an FT_Face), opened on first use at 64 pixels; null
  // when the file does not open as a font. A failed open is tried again on
  // the next call.
  FT_FaceRec_* GetFace();

  const std::wstring& GetPath() const { return path_; }
  int32_t GetFaceIndex() const { return faceIndex_; }
  // Faces in the file; 0 until the face is opened.
  uint32_t GetFaceCount() const { return faceCount_; }

 private:
  CFontFileEntry(const std::wstring& path, int32_t faceIndex) : path_(path), faceIndex_(faceIndex) {}

  FT_FaceRec_* face_ = nullptr;
  std::wstring path_;
  int32_t faceIndex_;
  uint32_t faceCount_ = 0;
};
