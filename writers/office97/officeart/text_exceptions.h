#pragma once

// PowerPoint text property exceptions: a 32-bit mask, then only the fields
// whose mask bits are set, in a fixed order. Mask bits that guard no field
// stay in the mask and take no bytes. Readers zero the structure first, so
// fields whose bits are clear read as 0.

#include <cstdint>
#include <vector>

#include "writers/office97/officeart/record_framework.h"

namespace ppt97 {

struct TabStop {
  uint16_t position = 0;
  uint16_t type = 0;
};

// The count is held apart from the array and written as stored.
struct TabStops {
  uint16_t count = 0;
  std::vector<TabStop> rgTabStop;
};

struct SmartTags {
  uint32_t count = 0;
  std::vector<uint32_t> rgSmartTagIndex;
};

struct TextCFException {
  uint32_t masks = 0;
  uint16_t fontStyle = 0;
  uint16_t fontRef = 0;
  uint16_t oldEAFontRef = 0;
  uint16_t ansiFontRef = 0;
  uint16_t symbolFontRef = 0;
  uint16_t fontSize = 0;
  uint32_t color = 0;
  int16_t position = 0;
};

struct TextPFException {
  uint32_t masks = 0;
  uint16_t bulletFlags = 0;
  uint16_t bulletChar = 0;
  uint16_t bulletFontRef = 0;
  uint16_t bulletSize = 0;
  uint32_t bulletColor = 0;
  uint16_t textAlignment = 0;
  uint16_t lineSpacing = 0;
  uint16_t spaceBefore = 0;
  uint16_t spaceAfter = 0;
  uint16_t leftMargin = 0;
  uint16_t indent = 0;
  uint16_t defaultTabSize = 0;
  TabStops tabStops;
  uint16_t fontAlign = 0;
  uint16_t wrapFlags = 0;
  uint16_t textDirection = 0;
};

struct TextSIException {
  uint32_t masks = 0;
  uint16_t spellInfo = 0;
  uint16_t lid = 0;
  uint16_t altLid = 0;
  uint16_t bidi = 0;
  uint32_t pp10runid = 0;
  SmartTags smartTags;
};

struct TextRuler {
  uint32_t rulerMask = 0;
  uint16_t cLevels = 0;
  uint16_t defaultTabSize = 0;
  TabStops tabs;
  uint16_t leftMargin1 = 0;
  uint16_t indent1 = 0;
  uint16_t leftMargin2 = 0;
  uint16_t indent2 = 0;
  uint16_t leftMargin3 = 0;
  uint16_t indent3 = 0;
  uint16_t leftMargin4 = 0;
  uint16_t indent4 = 0;
  uint16_t leftMargin5 = 0;
  uint16_t indent5 = 0;
};

struct TextMasterStyleLevel {
  uint16_t level = 0;
  TextPFException pf;
  TextCFException cf;
};

void InitTextCFException(TextCFException& cf);
void InitTextPFException(TextPFException& pf);
void InitTabStops(TabStops& tabStops);
void InitTextRuler(TextRuler& ruler);
void InitSmartTags(SmartTags& smartTags);

void ReadTextCFException(TextCFException& cf, const Stream& stream);
void WriteTextCFException(const TextCFException& cf, const Stream& stream);
void ReadTextPFException(TextPFException& pf, const Stream& stream);
void WriteTextPFException(const TextPFException& pf, const Stream& stream);
// CFormatError when the entries cannot fit in the bytes left.
void ReadTabStops(TabStops& tabStops, const Stream& stream);
void WriteTabStops(const TabStops& tabStops, const Stream& stream);
void ReadTextSIException(TextSIException& si, const Stream& stream);
void WriteTextSIException(const TextSIException& si, const Stream& stream);
void ReadSmartTags(SmartTags& smartTags, const Stream& stream);
void WriteSmartTags(const SmartTags& smartTags, const Stream& stream);
void ReadTextRuler(TextRuler& ruler, const Stream& stream);
void WriteTextRuler(const TextRuler& ruler, const Stream& stream);
void ReadTextMasterStyleLevel(TextMasterStyleLevel& level, const Stream& stream, bool withLevel);
void WriteTextMasterStyleLevel(const TextMasterStyleLevel& level, const Stream& stream, bool withLevel);

}  // namespace ppt97
