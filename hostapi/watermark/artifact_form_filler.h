#pragma once

// Fills an artefact form from a watermark source: a produced text, a page
// of a PDF file or an existing form's objects, an image (or a bitmap made
// into one), or a filled path (the page rectangle for backgrounds). On
// success the form gets a resource dictionary, its transparency group, the
// simulated styles its fonts lack, and a content stream written from its
// objects.

#include <cstdint>
#include <memory>
#include <string>

class CEngineDocument;
class CFontSubstitution;
class IPdfBitmapObject;
class IPdfFormXObject;
class IPdfImage;
class IPdfImageXObject;
class IPdfObjectFactory;
class IPdfPage;
class IPdfWatermarkSource;

// What a fill needs beyond the form and the source. `text` is the text a
// text source shows on this page (its fields already filled in);
// `document` and `matcher` serve the text's fonts.
struct ArtifactFillContext {
  IPdfObjectFactory* factory = nullptr;
  IPdfPage* page = nullptr;
  uint32_t contentType = 0;
  uint32_t position = 0;
  const std::wstring* text = nullptr;
  CEngineDocument* document = nullptr;
  std::shared_ptr<CFontSubstitution> matcher;
  // The text will be shown turned by an angle that is not a multiple of
  // 90 degrees: each text object then carries its text as ActualText, which
  // text extraction reads whole where the glyphs' baselines climb.
  bool turned = false;
};

// Draws the source into the form; false (the form without group or new
// content stream) for a source it cannot draw.
bool FillArtifactFormFromSource(IPdfFormXObject* form, IPdfWatermarkSource* source, const ArtifactFillContext& context);

// A new image of the maker's document holding the bitmap's pixels (RGB
// bitmaps, with or without a fourth byte, as 8-bit RGB), with the bitmap's
// alpha mask as its soft mask when `withMask`; null when none can be made.
IPdfImageXObject* CreateImageFromBitmap(IPdfBitmapObject* bitmap, IPdfImage* maker, bool withMask);
