#pragma once

// CPdfOptimizer: makes a loaded document smaller in place, one operation
// at a time: unreachable objects found and removed, XMP metadata streams
// detached, page content rewritten compactly, page resources that are
// broken or unused pruned (with the font pass the caller hands in). The
// changes reach a file when the engine document is saved.

#include <cstdint>
#include <map>
#include <memory>
#include <set>
#include <vector>

// How one class of images (colour, greyscale, bilevel) is re-encoded.
struct ImageOptionSet {
  // 0 none, 1 subsample, 2 bilinear, 3 bicubic, other: the default stretch.
  uint32_t DownsampleMode = 0;
  // Dots per inch a downsampled image gets, and the resolution both axes
  // must exceed for it to be downsampled.
  uint32_t TargetResolution = 0;
  uint32_t ThresholdResolution = 0;
  // An ImageCompression (image_stream_encoder.h).
  uint32_t Compression = 0;
  // 0 to 4 (higher values count as 4).
  uint32_t Quality = 0;
};

class CEngineDocument;
class CPdfiumDocument;
class CPdfiumObject;
class CPdfiumPageObjects;
class CPdfiumPage;
class IEngineProgress;
struct CFontUsage;

// The font pass of OptimizeResources, which the font layer above provides
// (ResubsetDocumentFonts): over the usages the optimiser collected, drops
// from their Font dictionaries the fonts no content shows and, with
// `subsetGlyphs`, cuts embedded TrueType programs of CID fonts down to the
// glyphs shown.
using OptimizerFontPass = void (*)(CPdfiumDocument* document, const std::vector<CFontUsage>& usages,
                                   bool subsetGlyphs);

class CPdfOptimizer {
 public:
  // An optimiser of `document` (not owned, may be null: every operation
  // then does nothing).
  explicit CPdfOptimizer(CEngineDocument* document);
  ~CPdfOptimizer();
  CPdfOptimizer(const CPdfOptimizer&) = delete;
  CPdfOptimizer& operator=(const CPdfOptimizer&) = delete;

  // Lists the objects of the loaded file (numbers 1 to the parser's last)
  // that nothing reachable from the trailer or from the pages of the page
  // list refers to (a damaged tree's pages may be found without the
  // trailer reaching them); object and
  // cross-reference streams are never listed. Answers their count; 0 for
  // a document that was not loaded from a file.
  uint32_t FindUnusedObjects();
  const std::vector<uint32_t>& GetUnusedObjects() const { return unused_; }

  // Finds the unused objects again, destroys them and marks their numbers
  // free, so that a save writes none of them. Always true.
  bool RemoveUnusedObjects();

  // Detaches every "Metadata" entry of an object reachable from the
  // trailer that names an XML metadata stream (Type Metadata, Subtype
  // XML); the streams go with the next RemoveUnusedObjects.
  void StripMetadata();

  // Rewrites the parsed `page`'s content compactly; with `recurseForms`
  // the forms it draws too (each form once per optimiser). False when the
  // content could not be rewritten (it stays as it was).
  bool RewritePageContent(CPdfiumPage* page, bool recurseForms);

  // Prunes each page's own resources: Font and XObject entries that do not
  // resolve to a font dictionary or a stream, images and forms the content
  // never draws, and (through the font pass, when one is set) fonts no
  // text shows; a page whose content stops parsing early keeps its
  // entries. Reports the page index on `progress` over the range 0 to
  // twice the page count.
  void OptimizeResources(IEngineProgress* progress);

  // Re-encodes the images the parsed `page` draws (inside its forms too):
  // each is classed as colour, greyscale or bilevel and takes that set's
  // options: downsampled when shown above the threshold resolution on both
  // axes, then stored with the set's compression (Automatic: JPEG at
  // quality 84 for unfiltered and Flate images, others unchanged); with
  // `onlyIfSmaller` only where the new data is smaller. Compressions the
  // file's version does not allow count as Automatic. An image stream
  // re-encoded before by this optimiser is left as it is.
  void ReencodeImages(CPdfiumPage* page, bool onlyIfSmaller, const ImageOptionSet& color,
                      const ImageOptionSet& gray, const ImageOptionSet& bilevel);

  // The median of the resolutions (mean of both axes) at which the
  // document's pages show their images; 0 without images.
  float GetMedianImageResolution();
  // False only when `page` (loaded, parsed or not) draws no image: no image
  // XObject among the resources of the page and of the forms they reach,
  // and no inline image in their content. A page that may draw one needs
  // its content parsed to find its images; the others need no parse.
  static bool PageMayDrawImages(CPdfiumPage* page);

  // Whether OptimizeResources also cuts embedded TrueType programs down to
  // the glyphs shown.
  void SetSubsetGlyphs(bool subset) { subsetGlyphs_ = subset; }
  bool GetSubsetGlyphs() const { return subsetGlyphs_; }

  // The font pass OptimizeResources runs over the fonts it found; null (the
  // default) runs none, and every font that resolves stays.
  void SetFontPass(OptimizerFontPass pass) { fontPass_ = pass; }

 private:
  CEngineDocument* engine_;
  CPdfiumDocument* document_;
  std::vector<uint32_t> unused_;
  std::shared_ptr<std::set<uint32_t>> rewritten_;
  // Image streams already re-encoded: an image that several pages draw is
  // encoded once, not once more (and lossily again) per page.
  std::set<uint32_t> reencoded_;
  bool subsetGlyphs_ = false;
  OptimizerFontPass fontPass_ = nullptr;
};

// Rewrites the content of every form the objects draw, forms inside forms
// included (each once: `rewritten` lists the form streams done and
// receives the new ones), passing `recurseForms` on to each rewrite. False
// when a form object has no form stream or a rewrite fails.
bool RewriteFormContents(CPdfiumPageObjects* objects, bool recurseForms, std::vector<uint32_t>* rewritten);

// Counts, per object number, the references met walking from `object`
// (each object walked once, at its first reference).
void CountObjectReferences(const CPdfiumObject* object, std::map<uint32_t, uint32_t>* counts);
