#pragma once

// CCffFontSerializer: lays a CCffFont out (header, Name, Top DICT, String
// and Global Subr INDEXes, charset, FDSelect, CharStrings, FDArray, the
// Private DICTs and Local Subrs, in that order without gaps) and writes
// its bytes. Every offset of the Top DICT and the font DICTs is first
// replaced by a five-byte placeholder, the layout is computed, and the
// real offsets are written in the same five-byte form, so no DICT changes
// length. An INDEX whose offsets do not fit its offSize is written with a
// wider one. The serializer changes the model (DICT entries, INDEX
// offsets, the layout fields); it runs once per model.

#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

#include "fonts/cff/cff_font.h"

namespace cff {

class CCffFontSerializer {
 public:
  explicit CCffFontSerializer(CCffFont* font);
  CCffFontSerializer(const std::string& path, CCffFont* font);

  void SetPath(const std::string& path) { path_ = path; }

  // Serializes the font into the serializer's buffer: 0, or -1 without a
  // font or when the buffer cannot be had.
  int Serialize();
  // The bytes of the last Serialize (valid while the serializer lives, or
  // taken over with TakeData).
  const uint8_t* GetData() const { return data_.data(); }
  uint64_t GetSize() const { return data_.size(); }
  std::vector<uint8_t> TakeData() { return std::move(data_); }

  // The bytes Serialize makes, written to the file at the path; -1 when
  // it does not open (nothing in the model changes then).
  int SerializeToFile();
  // A diagnostic dump to the path: the sections as the model holds them,
  // no offset patched; -1 when the file does not open.
  int DumpToFile();

  // The path opened for writing in binary mode (the outcome logged);
  // null for an empty path (nothing logged) or when it does not open.
  static FILE* OpenOutputFile(const std::string& path);

 private:
  void MarkOffsetPlaceholders(CffDictEntries& entries) const;
  void MarkPrivatePlaceholders(CffDictEntries& entries) const;
  void RebuildIndexData(CffIndex& index) const;
  void ComputeSectionSizes();
  void ComputeSectionOffsets();
  void PatchOffsets();
  bool SetDictOffset(const std::string& name, uint64_t value, CffDictEntries& entries);
  // The sections in layout order.
  std::vector<uint8_t> WriteSections(bool withFdSelect, bool withFdArray) const;
  bool HasEntry(const char* name) const;

  CCffFont* font_;
  std::string path_;
  std::vector<uint8_t> data_;
};

}  // namespace cff
