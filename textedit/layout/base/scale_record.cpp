/*
 * Fills records with the ascent and descent fractions of a font and turns them into points around
 * a character origin. The plain initialisers set just the mode and the two fractions;
 * GetCharExtentPointsCached also needs the font and the defaults, so its record must come from one
 * of the cached initialisers. It re-reads metrics when the font pointer changes, then shares the
 * point computation with GetCharExtentPoints.
 */
#include "textedit/layout/base/scale_record.h"

#include "platform/pdf/font/pdfium_font.h"

namespace textedit {

namespace {

// Steps 2 to 4 of reading a horizontal font, with its fallbacks.
void ReadHorizontalMetrics(CScaleRecord* record, const CPdfiumFont* font, float fallbackAscent,
                           float fallbackDescent) {
  // A metric of 0 counts as absent and falls back on its own, while the other one is kept.
  float ascent = font->GetTypeAscent() != 0 ? font->GetTypeAscent() / 1000.0f : fallbackAscent;
  float descent = font->GetTypeDescent() != 0 ? -font->GetTypeDescent() / 1000.0f : fallbackDescent;
  if (ascent > 1.5f) ascent = fallbackAscent;
  if (descent > 1.0f) descent = fallbackDescent;
  // Both are replaced together, even if only one caused the bad sum: 0.3 and 0.1 give 0.4, below
  // 0.5.
  if (ascent + descent > 1.5f || ascent + descent < 0.5f) {
    ascent = fallbackAscent;
    descent = fallbackDescent;
  }
  record->ascent = ascent;
  record->descent = descent;
}

}  // namespace

bool IsVerticalScaleFont(const CPdfiumFont* font) { return font && font->IsCIDFont() && font->IsVertWriting(); }

void InitScaleRecord(CScaleRecord* record, bool vertical, float vVert, float vHorz) {
  record->vertical = vertical ? 1 : 0;
  const float v = vertical ? vVert : vHorz;
  record->ascent = 1.0f - v;
  record->descent = 1.0f - v;
}

void InitScaleRecordFromFont(CScaleRecord* record, const CPdfiumFont* font, float vVert, float vHorz) {
  // A vertical font's metrics are not read: vVert 0.5, for one, gives an even split of 0.5 on each
  // side.
  if (IsVerticalScaleFont(font)) {
    record->vertical = 1;
    record->ascent = 1.0f - vVert;
    record->descent = vVert;
    return;
  }
  record->vertical = 0;
  if (!font) {
    record->ascent = 1.0f - vHorz;
    record->descent = vHorz;
    return;
  }
  ReadHorizontalMetrics(record, font, 1.0f - vHorz, vHorz);
}

void InitCachedScaleRecord(CScaleRecord* record, bool vertical, float vVert, float vHorz) {
  const float v = vertical ? vVert : vHorz;
  record->vertical = vertical ? 1 : 0;
  record->ascent = 1.0f - v;
  record->descent = 1.0f - v;
  record->font = nullptr;
  record->defaultAscent = 1.0f - v;
  record->defaultDescent = v;
}

void InitCachedScaleRecordFromFont(CScaleRecord* record, const CPdfiumFont* font, float vVert, float vHorz) {
  const bool vertical = IsVerticalScaleFont(font);
  const float v = vertical ? vVert : vHorz;
  record->defaultAscent = 1.0f - v;
  record->defaultDescent = v;
  record->font = font;
  record->vertical = vertical ? 1 : 0;
  if (!font) {
    record->ascent = 1.0f - v;
    record->descent = 1.0f - v;
  } else if (vertical) {
    record->ascent = record->defaultAscent;
    record->descent = record->defaultDescent;
  } else {
    ReadHorizontalMetrics(record, font, record->defaultAscent, record->defaultDescent);
  }
}

void GetCharExtentPoints(const CScaleRecord& record, const CPdfiumMatrix& m, const CPdfiumPoint& origin,
                         CPdfiumPoint* descentPoint, CPdfiumPoint* ascentPoint, float size, float scale) {
  // With size 10, scale 1, ascent 0.88 and descent 0.12, origin (5, 100) gives (5, 108.8) and (5,
  // 98.8) before m; a vertical record moves x instead.
  const float k = size * scale;
  const CPdfiumPoint direction = record.vertical ? CPdfiumPoint(1, 0) : CPdfiumPoint(0, 1);
  const CPdfiumPoint up(origin.x + record.ascent * k * direction.x, origin.y + record.ascent * k * direction.y);
  const CPdfiumPoint down(origin.x - record.descent * k * direction.x, origin.y - record.descent * k * direction.y);
  // Either output may be null, and both points are ready before the first write, so an output may
  // share storage with origin.
  if (ascentPoint) *ascentPoint = m.Transform(up);
  if (descentPoint) *descentPoint = m.Transform(down);
}

void GetCharExtentPointsCached(CScaleRecord* record, const CPdfiumFont* font, const CPdfiumMatrix& m,
                               const CPdfiumPoint& origin, CPdfiumPoint* descentPoint, CPdfiumPoint* ascentPoint,
                               float size, float scale) {
  // Only the pointer is compared, so a run of characters in one font reads its metrics once.
  if (font != record->font) {
    record->font = font;
    if (font) {
      record->vertical = IsVerticalScaleFont(font) ? 1 : 0;
      if (record->vertical) {
        // The defaults stay those chosen at initialisation, even when the new font changes the
        // writing mode.
        record->ascent = record->defaultAscent;
        record->descent = record->defaultDescent;
      } else {
        ReadHorizontalMetrics(record, font, record->defaultAscent, record->defaultDescent);
      }
    } else {
      const float value = 1.0f - (record->vertical ? record->defaultAscent : record->defaultDescent);
      record->ascent = value;
      record->descent = value;
    }
  }
  GetCharExtentPoints(*record, m, origin, descentPoint, ascentPoint, size, scale);
}

}  // namespace textedit
