#pragma once

// CPdfResourceCache: the resources of one document that the editing
// operations share: the fonts and images found in the page tree, one font
// embedder per font that receives new glyphs, and the form XObjects and
// tiling patterns the editing code creates. The engine document makes it
// on first request and destroys it at Close.
//
// The font embedders belong to the font layer above, which keeps them per
// document (font_embedder_store.h); GetFontEmbedder forwards to that
// store.

#include <cstdint>
#include <map>
#include <memory>
#include <string_view>
#include <vector>

#include "platform/pdf/base/pdfium_rect.h"
#include "platform/pdf/base/pdfium_wide_string.h"

class CFontEmbedder;
class CPdfiumDictionary;
class CPdfiumDocument;
class CPdfiumFont;
class CPdfiumForm;
class CPdfiumImage;

class CPdfResourceCache {
 public:
  // A cache of `document` (not owned), with empty lists.
  explicit CPdfResourceCache(CPdfiumDocument* document);
  // Gives back the font references taken by GetFont and destroys the
  // embedders, images and forms.
  ~CPdfResourceCache();
  CPdfResourceCache(const CPdfResourceCache&) = delete;
  CPdfResourceCache& operator=(const CPdfResourceCache&) = delete;

  // "Font" refills the font list and "Image" the image list from the
  // Resources of every node of the page tree (and, for fonts, of the form
  // XObjects those resources name); any other name does nothing. Direct
  // font dictionaries are made indirect on the way.
  void CollectResources(std::string_view category);

  int GetFontCount() const { return static_cast<int>(fonts_.size()); }
  // The font of the dictionary at `index`, loaded through the document's
  // font cache (the cache keeps one reference until it goes); null out of
  // range or when the dictionary is no font.
  CPdfiumFont* GetFont(int index);
  // Removes the entry at `index`; indexes out of range are ignored.
  void RemoveFont(int index);
  // Appends the font's dictionary when it has one.
  void AddFont(CPdfiumFont* font);

  // The embedder of `font` with the characters of `text` added and the
  // font file embedded again, from the font layer's embedder store of the
  // document (IFontEmbedderStore::GetFontEmbedder). Null when the font
  // layer has made no store for the document yet.
  CFontEmbedder* GetFontEmbedder(CPdfiumFont* font, const CPdfiumWideString& text);

  int GetImageCount() const { return static_cast<int>(images_.size()); }
  // Null out of range.
  CPdfiumImage* GetImage(int index) const;
  // Destroys the image at `index`; indexes out of range are ignored.
  void RemoveImage(int index);
  // Appends an image, which the cache owns from then on.
  void AddImage(std::unique_ptr<CPdfiumImage> image);

  // A new form XObject of `document` (Type XObject, Subtype Form, BBox
  // `box`, empty Resources, no data) as an indirect stream, with a form
  // over it marked as a transparency group; kept in the form list. Null
  // without a document.
  CPdfiumForm* CreateFormXObject(CPdfiumDocument* document, const CPdfiumRect& box);
  // A new tiling pattern stream of `document` (Type Pattern, PatternType
  // 1, BBox, PaintType, TilingType, XStep and YStep as integers, empty
  // Resources) with a form over it, kept in the form list. Null without a
  // document.
  CPdfiumForm* CreateTilingPattern(CPdfiumDocument* document, const CPdfiumRect& box, float xStep, float yStep,
                                   int paintType, int tilingType);
  // Appends a form, which the cache owns from then on.
  void AddFormObject(std::unique_ptr<CPdfiumForm> form);
  int GetFormCount() const { return static_cast<int>(forms_.size()); }

 private:
  void CollectFonts();
  void CollectImages();
  CPdfiumForm* KeepForm(CPdfiumDocument* document, CPdfiumDictionary* dict);

  CPdfiumDocument* document_;
  std::vector<CPdfiumDictionary*> fonts_;
  std::vector<std::unique_ptr<CPdfiumImage>> images_;
  std::vector<std::unique_ptr<CPdfiumForm>> forms_;
  // The fonts GetFont took a reference on, by dictionary.
  std::map<CPdfiumDictionary*, CPdfiumFont*> loadedFonts_;
};
