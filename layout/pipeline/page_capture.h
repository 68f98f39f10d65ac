#pragma once

// IPageCapture: what element extraction leaves behind for one page once it
// has filled the layout page: the text page's glyphs without usable
// Unicode values, which the pipeline turns into pictures measured on a
// page image, and the count of text objects it drew as pictures.

#include <cstdint>
#include <string>
#include <vector>

class CPdfiumPageObject;

class IPageCapture {
 public:
  virtual ~IPageCapture() = default;
  // True when the text page holds glyph regions without usable Unicode.
  virtual bool HasUnmappedGlyphs() const = 0;
  // Turns those regions into raster elements of the layout page, measured
  // on the page image at `imagePath` (a BMP), and lists the text objects
  // concerned in `*objects`. False when the capture has no text page or
  // the text page fails.
  virtual bool RasterizeGlyphRegions(const std::wstring& imagePath, std::vector<CPdfiumPageObject*>* objects) = 0;
  // Text objects the capture turned into raster elements.
  virtual uint32_t GetRasterizedTextCount() const = 0;
};
