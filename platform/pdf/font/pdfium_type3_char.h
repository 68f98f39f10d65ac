#pragma once

// CPdfiumType3Char: one glyph of a Type 3 font: its glyph procedure (a
// content stream) with the resources it is parsed with, its width and box
// (from d0 or d1, mapped through the font matrix), and the parsed form the
// page stage attaches to it.

#include <cstdint>
#include <memory>

#include "platform/pdf/base/pdfium_rect.h"

class CPdfiumDictionary;
class CPdfiumStream;

// The page stage's parsed glyph content, owned by the glyph record.
class IPdfiumType3Form {
 public:
  virtual ~IPdfiumType3Form() = default;
};

class CPdfiumType3Char {
 public:
  CPdfiumType3Char(CPdfiumStream* charProc, CPdfiumDictionary* resources)
      : charProc_(charProc), resources_(resources) {}

  // The glyph procedure; never null.
  CPdfiumStream* GetCharProc() const { return charProc_; }
  // The font's Resources; null when the font has none (the resources of
  // the content that shows the glyph apply then).
  CPdfiumDictionary* GetResources() const { return resources_; }

  // The horizontal advance in thousandths of text space.
  int GetWidth() const { return width_; }
  void SetWidth(int width) { width_ = width; }
  // The glyph's box in thousandths of text space; all zeros when the
  // procedure gives none.
  const CPdfiumIntRect& GetBBox() const { return bbox_; }
  void SetBBox(const CPdfiumIntRect& bbox) { bbox_ = bbox; }
  // True when the procedure starts with d0 (it sets its own colours); d1
  // glyphs are shapes filled with the text's colour.
  bool IsColored() const { return colored_; }
  void SetColored(bool colored) { colored_ = colored; }

  // The parsed content; null until the page stage attaches it.
  IPdfiumType3Form* GetForm() const { return form_.get(); }
  void SetForm(std::unique_ptr<IPdfiumType3Form> form) { form_ = std::move(form); }

 private:
  CPdfiumStream* charProc_;
  CPdfiumDictionary* resources_;
  int width_ = 0;
  CPdfiumIntRect bbox_;
  bool colored_ = false;
  std::unique_ptr<IPdfiumType3Form> form_;
};
