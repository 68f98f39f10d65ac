#pragma once

// CPageContentRef: a handle on one form XObject of a document: its BBox
// and Matrix, its blend mode and opacity, and the export and import of
// its stream through the object archive. Blend mode and opacity are set in
// the least intrusive way the form allows: by editing an ExtGState
// resource it has, by editing the graphics state of its first object, or
// by wrapping its whole content into a transparency group:
// form -> object with the blend and alpha -> group form -> object -> a
// copy of the old content with its resources.
//
// The form keeps its Matrix when wrapped (the copy of its content takes
// none): form objects on this platform hold the form's Matrix in their
// own matrix, which stays right that way.

#include <cstdint>
#include <memory>
#include <string_view>
#include <vector>

#include "platform/pdf/base/pdfium_matrix.h"
#include "platform/pdf/base/pdfium_rect.h"

class CPdfiumDictionary;
class CPdfiumDocument;
class CPdfiumForm;

// Blend modes the form handle reads and writes.
inline constexpr int32_t kFormBlendNormal = 0;
inline constexpr int32_t kFormBlendMultiply = 1;
inline constexpr int32_t kFormBlendOther = -2;

class CPageContentRef {
 public:
  // A handle on `form` of `document` (neither owned; the form must not be
  // null).
  CPageContentRef(CPdfiumForm* form, CPdfiumDocument* document) : form_(form), document_(document) {}

  CPdfiumRect GetBBox() const;
  // Stores BBox; a group-wrapped form passes it on to the two forms inside.
  void SetBBox(const CPdfiumRect& box);
  CPdfiumMatrix GetMatrix() const;
  void SetMatrix(const CPdfiumMatrix& matrix);
  uint32_t GetObjectNumber() const;
  void EnsureParsed();

  // 0 Normal, 1 Multiply, -2 another or no mode.
  int32_t GetBlendMode();
  // The opacity: the ExtGState's CA, else the first object's stroke alpha;
  // 1 without either.
  float GetAlpha();
  // Each false when the content cannot be regenerated.
  bool SetBlendMode(int32_t mode);
  bool SetAlpha(float alpha);
  bool IsGroupWrapped();

  // The form's stream written as an object record; null when it cannot be.
  std::unique_ptr<std::vector<uint8_t>> ExportArchive() const;
  // Reads one object record and makes the form's stream (same number) hold
  // it, in place: the form, its document's caches and whoever else points
  // at the stream keep a valid object. The form's parsed content goes. True
  // when an object was read.
  bool ImportArchive(const uint8_t* bytes, uint32_t size);

  // The ExtGState resource to edit for `key` ("BM" or "CA"): the one that
  // holds the key when exactly one does, or the only one when there is one
  // and none holds it; null otherwise.
  CPdfiumDictionary* FindExtGState(std::string_view key) const;

 private:
  bool SetBlendAndAlpha(int32_t mode, float alpha);
  bool SetFirstObjectBlendAndAlpha(int32_t mode, float alpha);
  bool WrapInTransparencyGroup(int32_t mode, float alpha);

  CPdfiumForm* form_;
  CPdfiumDocument* document_;
};

// Makes `stream` (an indirect object of a document) hold what `source`
// holds: its dictionary entries and its stored data; `stream` keeps its
// identity and number.
class CPdfiumStream;
void ReplaceStreamContent(CPdfiumStream* stream, const CPdfiumStream& source);
