#pragma once

// The text measuring the exporters rely on: the width of a text in a named
// font family, style and size ("." measured as ","; the size snapped to
// half points), and how many "," fit into a gap in a word's font. Both
// answer 0 for what cannot be measured.
//
// Until the extraction layer's measuring is built, the functions ask a
// measurer that the host of the exporters (for now: the tests) installs;
// without one every text measures 0.

#include <cstdint>
#include <string>

class CTextWord;

class IExportTextMeasure {
 public:
  virtual ~IExportTextMeasure() = default;
  virtual float TextWidth(const std::wstring& text, const std::wstring& fontName, bool bold, bool italic,
                          float size) const = 0;
  virtual int32_t CountCharFits(const CTextWord* word, float width) const = 0;
};

// Installs the measurer (not owned; null removes it).
void SetExportTextMeasure(const IExportTextMeasure* measure);

float GetTextWidth(const std::wstring& text, const std::wstring& fontName, bool bold, bool italic, float size);
int32_t CountCharFits(const CTextWord* word, float width);
