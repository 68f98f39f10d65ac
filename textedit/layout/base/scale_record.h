#pragma once

// CScaleRecord: the vertical extent of a font's characters as fractions of
// the font size, and the two points across the reading direction at which
// a character cell ends (caret lines, character boxes). The cached form
// remembers the font its values came from, so that one record serves the
// characters of a run in turn and reads the font only when it changes.

#include <cstdint>

#include "platform/pdf/base/pdfium_matrix.h"
#include "platform/pdf/base/pdfium_point.h"

class CPdfiumFont;

namespace textedit {

struct CScaleRecord {
  uint8_t vertical = 0;
  float ascent = 0.0f;
  float descent = 0.0f;
  // Cached form: the font the values were taken from (not owned) and the
  // fallbacks used when a font gives no usable metrics.
  const CPdfiumFont* font = nullptr;
  float defaultAscent = 0.0f;
  float defaultDescent = 0.0f;
};

// True for a CID font that writes vertically.
bool IsVerticalScaleFont(const CPdfiumFont* font);

// Without a font: ascent and descent both 1 - (vVert when vertical, else
// vHorz).
void InitScaleRecord(CScaleRecord* record, bool vertical, float vVert, float vHorz);
// From the font's ascent and descent (thousandths), with the fallbacks to
// (1 - vHorz, vHorz) for missing or implausible metrics; a vertical CID
// font takes (1 - vVert, vVert).
void InitScaleRecordFromFont(CScaleRecord* record, const CPdfiumFont* font, float vVert, float vHorz);
// The cached forms.
void InitCachedScaleRecord(CScaleRecord* record, bool vertical, float vVert, float vHorz);
void InitCachedScaleRecordFromFont(CScaleRecord* record, const CPdfiumFont* font, float vVert, float vHorz);

// The ends of the character cell at `origin` (text space): origin minus
// descent x size x scale and plus ascent x size x scale along text-space y
// (x for a vertical record), both mapped through `m`.
void GetCharExtentPoints(const CScaleRecord& record, const CPdfiumMatrix& m, const CPdfiumPoint& origin,
                         CPdfiumPoint* descentPoint, CPdfiumPoint* ascentPoint, float size, float scale);
// The same after refreshing the cached values when `font` differs from
// the cached one.
void GetCharExtentPointsCached(CScaleRecord* record, const CPdfiumFont* font, const CPdfiumMatrix& m,
                               const CPdfiumPoint& origin, CPdfiumPoint* descentPoint, CPdfiumPoint* ascentPoint,
                               float size, float scale);

}  // namespace textedit
