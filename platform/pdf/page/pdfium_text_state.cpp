#include "platform/pdf/page/pdfium_text_state.h"

#include <algorithm>
#include <iterator>

#include "platform/pdf/page/pdfium_page_data_cache.h"

CPdfiumTextStateData::CPdfiumTextStateData(const CPdfiumTextStateData& other)
    : font(other.font),
      fontSize(other.fontSize),
      charSpace(other.charSpace),
      wordSpace(other.wordSpace),
      renderMode(other.renderMode) {
  std::copy(std::begin(other.matrix), std::end(other.matrix), matrix);
  std::copy(std::begin(other.ctm), std::end(other.ctm), ctm);
  CPdfiumPageDataCache::AcquireFontReference(font);
}

CPdfiumTextStateData& CPdfiumTextStateData::operator=(const CPdfiumTextStateData& other) {
  if (this == &other) return *this;
  CPdfiumPageDataCache::AcquireFontReference(other.font);
  CPdfiumPageDataCache::ReleaseFontReference(font);
  font = other.font;
  fontSize = other.fontSize;
  charSpace = other.charSpace;
  wordSpace = other.wordSpace;
  renderMode = other.renderMode;
  std::copy(std::begin(other.matrix), std::end(other.matrix), matrix);
  std::copy(std::begin(other.ctm), std::end(other.ctm), ctm);
  return *this;
}

CPdfiumTextStateData::~CPdfiumTextStateData() { CPdfiumPageDataCache::ReleaseFontReference(font); }

void CPdfiumTextStateData::SetFont(CPdfiumFont* newFont) {
  if (newFont == font) return;
  CPdfiumPageDataCache::ReleaseFontReference(font);
  font = newFont;
}

void CPdfiumTextStateData::SetMatrix(const CPdfiumMatrix& m) {
  matrix[0] = m.a;
  matrix[1] = m.c;
  matrix[2] = m.b;
  matrix[3] = m.d;
}

void CPdfiumTextStateData::SetCTM(const CPdfiumMatrix& m) {
  ctm[0] = m.a;
  ctm[1] = m.b;
  ctm[2] = m.c;
  ctm[3] = m.d;
}
