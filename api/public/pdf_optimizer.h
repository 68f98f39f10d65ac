#pragma once

// The document's optimiser (IPdfDocument slot 23): unused objects,
// resources, page images, page content and metadata. Every operation but
// StripMetadata and RewritePageContent clears the last error first. The
// changes reach a file when the host saves the document. Header-only:
// hosts include it.

#include <cstdint>

#include "pdf_unknown.h"

class IPdfPage;
class IPdfProgress;

class IPdfOptimizer : public IPdfUnknown {
 public:
  // Slot 5. Finds the objects nothing reachable from the trailer refers to
  // and removes them. True.
  virtual bool RemoveUnusedObjects() = 0;
  // Slot 6. Prunes each page's broken and unused resources and the fonts
  // no text shows; progress over 0 to twice the page count.
  virtual void OptimizeResources(IPdfProgress* progress) = 0;
  // Slots 7 to 9. The settings of colour, greyscale and bilevel images:
  // resampling (0 none, 1 subsample, 2 bilinear, 3 bicubic), target and
  // threshold resolution (pixels per inch), compression (0 automatic,
  // 1 JPEG 2000, 2 JPEG, 3 Flate, 4 JBIG2, 5 unchanged), quality 0 to 4.
  virtual void SetColorImageOptions(uint32_t resampling, uint32_t target, uint32_t threshold, uint32_t compression,
                                    uint32_t quality) = 0;
  virtual void SetGrayImageOptions(uint32_t resampling, uint32_t target, uint32_t threshold, uint32_t compression,
                                   uint32_t quality) = 0;
  virtual void SetMonoImageOptions(uint32_t resampling, uint32_t target, uint32_t threshold, uint32_t compression,
                                   uint32_t quality) = 0;
  // Slot 10. Re-encodes the page's images with those settings, only where
  // the new data is smaller than the stored image (with `onlyIfSmaller` or
  // without it: an image is never made larger). 0x80131509 without a page.
  virtual void OptimizePageImages(IPdfPage* page, bool onlyIfSmaller) = 0;
  // Slot 11. The number of objects not reachable from the trailer.
  virtual uint32_t CountUnusedObjects() = 0;
  // Slot 12. The median resolution (pixels per inch) at which the pages
  // show their images; 0 without images.
  virtual float GetMedianImageResolution() = 0;
  // Slot 13. Detaches the XML metadata streams (removed with the next
  // RemoveUnusedObjects). True; the last error stays.
  virtual bool StripMetadata() = 0;
  // Slot 14. Rewrites the page's content compactly, with `recurseForms`
  // the forms it draws too. False with 0x80131509 when it cannot.
  virtual bool RewritePageContent(IPdfPage* page, bool recurseForms) = 0;
  // Slot 15. A switch kept for hosts; no pass reads it.
  virtual void SetUnusedSwitch(bool value) = 0;
  // Slot 16. Whether OptimizeResources also cuts embedded TrueType
  // programs down to the glyphs shown.
  virtual void SetTrueTypePass(bool value) = 0;
};
