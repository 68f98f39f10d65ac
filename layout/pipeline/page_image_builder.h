#pragma once

// CPageImageBuilder: renders one document page through the PDF platform's
// renderer into a 24-bit image, at a resolution, with or without the
// page's text, or with only a chosen set of page objects, and makes
// picture elements from it: each knows its rectangle on the page and its
// pixel rectangle in the image, and encodes itself as BMP, JPEG, PNG, GIF
// or TIFF, cuts a further part of the image or reports a region's
// dominant colour. The builder also stores whole-page bitmaps in the
// layout page, dumps them into a debug folder, and renders page images
// into private temporary BMP files for OCR and glyph measuring.
//
// Page images are stored top down (the image kit's encoders write every
// image upright), so the render needs no flip matrix.

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "layout/model/page_element.h"
#include "platform/pdf/base/pdfium_matrix.h"
#include "platform/pdf/base/pdfium_rect.h"

namespace image {
class PixelImage;
}
class CEnginePage;
class CLayoutPage;
class CPdfiumBitmap;
class CPdfiumImage;
class CPdfiumPage;
class CPdfiumPageObject;
class CPdfiumPageObjects;
struct CPageRenderRecord;

class CPageImageBuilder : public std::enable_shared_from_this<CPageImageBuilder> {
 public:
  using TextRemoval = std::function<void(CPageRenderRecord& record)>;
  using ObjectRemoval = std::function<void(CPageRenderRecord& record, const std::vector<CPdfiumPageObject*>& objects)>;

  // Over `page` (may be null: nothing renders). The layer removals are
  // extraction's RemoveExtractedText and RemoveObjects, which edit the
  // render's own layer copies only.
  explicit CPageImageBuilder(std::shared_ptr<CEnginePage> page);
  ~CPageImageBuilder();

  // The text objects whose glyphs were rasterised: they go onto the render
  // context's keep list, so the text removal spares them. Text drawn as
  // pictures (Type 3 text unless `keepType3Text`, say) stays too.
  void SetObjectList(std::vector<CPdfiumPageObject*> objects) { objectList_ = std::move(objects); }
  void SetKeepType3Text(bool keep) { keepType3Text_ = keep; }
  const std::vector<CPdfiumPageObject*>& GetObjectList() const { return objectList_; }
  // Objects left out of the page renders (not owned; null for none).
  void SetExcludedObjects(const std::vector<CPdfiumPageObject*>* objects) { excluded_ = objects; }
  // Replaces the layer removals (empty ones keep the current ones).
  void SetLayerRemovals(TextRemoval removeText, ObjectRemoval removeObjects);
  // The layout page of the page being laid out (not owned, read while
  // rendering): once capture has made its run layers, page renders draw
  // those (the page's objects and annotation appearances as the stages
  // left them) in place of the page's own lists. Null for none.
  void SetLayoutPage(const CLayoutPage* page) { layoutPage_ = page; }

  // Tells the next renders that only the cuts of `rects` (page space, on
  // `page`, not owned) will be read from their images: glyph masks blended
  // straight into the pixels where no cut reaches are left out (glyphs
  // drawn through cairo may be drawn in full), while every pixel of each cut
  // stays as a full render makes it. Such an image is offered to no later
  // render.
  void LimitTextToCuts(std::vector<CPdfiumRect> rects, const CLayoutPage* page);

  // Renders the page with its annotations (widgets too, as on screen), or
  // the layout page's run layers, and, when `withText` is false, without
  // its text objects. The image is
  // trunc(W x r / 72) by trunc(r x H / 72) pixels for the displayed size W
  // by H points, r starting at `resolution` and lowered in steps of 5
  // until the 24-bit image fits the size limit. False when no image could
  // be made (r below 1, a page under one pixel, no memory); the image then
  // stays as it was. When `earlier` (may be null) last made its image with
  // this call, with or without text, drawing only objects of the page, and
  // drew the very objects this render draws, through the same matrices, at
  // the same resolution, its image is copied in place of drawing the page
  // again: a page without text to take out looks the same with and without
  // its text, and a page drawn twice without text looks the same twice.
  bool Render(bool withText, int32_t resolution, const CPageImageBuilder* earlier = nullptr);
  // Sizes the image that Render at `resolution` would make, without
  // drawing it, and lets go of the image: EmitPicture then appends
  // elements with the rectangles and pixel sizes a rendering's cuts would
  // have, holding no pixels (they encode, cut and probe nothing). For cuts
  // that are taken again from a later rendering of the same size. False
  // when Render would find no size.
  bool MeasureCuts(int32_t resolution);
  // Renders only `objects` (not owned), with their text and nothing else.
  bool RenderObjects(CPdfiumPageObjects* objects, int32_t resolution);
  // Renders with text and writes the image as BMP into a new file of the
  // process's private temporary folder (written through its descriptor).
  // The file's path, or empty when no file could be made or written (a
  // file made is then removed again). The caller deletes the file.
  std::wstring RenderToTempFile(int32_t resolution);

  // Appends to the page's picture elements one element for `rect` (page
  // space), clamped to the page, with `orderNumber` and `index`. Nothing
  // for an empty rectangle or without an image.
  void EmitPicture(const CPdfiumRect& rect, uint64_t orderNumber, CLayoutPage* page, int32_t index);
  // The element EmitPicture would append; null when it would append none.
  std::shared_ptr<CPageElement> MakePicture(const CPdfiumRect& rect, const CLayoutPage* page) const;

  // Saves the image as BMP at a UTF-8 path (through CBitmapDumpFile);
  // false without an image.
  bool SaveBitmap(const std::string& path) const;

  // Lets go of the page; the image and what was cut from it stay.
  void ReleasePage() { page_.reset(); }

  // The resolution of the last successful render (0 before).
  int32_t GetResolution() const { return resolution_; }
  // The image, for a caller that may write into it: once let go, it serves
  // a later render with every row written again.
  const std::shared_ptr<image::PixelImage>& GetImage() const;
  // The image for encoders, which write nothing into it (a GIF encoding
  // reduces it to 8 bits, which keeps it from serving a later render).
  const std::shared_ptr<image::PixelImage>& GetImageForEncoding() const { return image_; }
  const std::shared_ptr<CEnginePage>& GetPage() const { return page_; }

 private:
  // One layer as a render draws it: its matrix and its objects in order.
  struct DrawnLayer {
    CPdfiumMatrix matrix;
    std::vector<const CPdfiumPageObject*> objects;
    bool operator==(const DrawnLayer& other) const = default;
  };

  bool RenderInto(bool withText, CPdfiumPageObjects* specified, int32_t resolution, const CPageImageBuilder* earlier,
                  bool offer);
  // A JPEG of the source that a render draws as it is: whole and upright
  // inside the image, one image pixel a pixel of the render, unclipped,
  // opaque, with nothing drawn over it: its pixels {left, top, right,
  // bottom} in the render's image, and the image.
  struct DrawnJpeg {
    int left = 0;
    int top = 0;
    int right = 0;
    int bottom = 0;
    std::shared_ptr<CPdfiumImage> image;
  };
  // The record's JPEGs drawn as they are into an image of `width` by
  // `height` pixels (at most kMaxDrawnJpegsPerRender looked at).
  static std::vector<DrawnJpeg> FindDrawnJpegs(const CPageRenderRecord& record, int64_t width, int64_t height);
  // The bytes of the drawn JPEG whose pixels are `cut`'s (each edge within
  // a pixel); null when none is, or its data cannot be read as that JPEG.
  std::shared_ptr<const std::vector<uint8_t>> SourceJpegFor(int left, int top, int right, int bottom) const;

  // The layers that draw the page (or `specified`) at resolution `r`, with
  // the text and object removals made, into `record`.
  void PrepareRecord(CPdfiumPage* platform, int32_t r, double pageWidth, double pageHeight, bool withText,
                     CPdfiumPageObjects* specified, CPageRenderRecord* record);
  // Draws the record's layers into `bitmap`, its text only within
  // `textBoxes` (device pixels) when that is not null.
  static void DrawRecord(CPdfiumPage* platform, CPageRenderRecord& record, CPdfiumBitmap* bitmap,
                         const std::vector<CPdfiumIntRect>* textBoxes = nullptr);
  // What the record's layers draw.
  static std::vector<DrawnLayer> DrawnLayers(const CPageRenderRecord& record);
  // The resolution and pixel size of the image of a render at
  // `resolution`; false when there is none.
  bool ImageSize(int32_t resolution, int32_t* resolutionOut, int64_t* widthOut, int64_t* heightOut) const;
  // Four-byte pixels into the picture's three-byte rows of the same size,
  // leaving `words` white (every byte 0xFF) behind; `whiteRows` gets one
  // entry per row, 1 for a row left all white (padding too). `knownWhite`
  // holds one entry per row of a picture whose rows' padding is white,
  // non-zero for a row already all white (it is not written again), or
  // is empty.
  static void CopyWordsToRows(CPdfiumBitmap* words, image::PixelImage* picture,
                              const std::vector<uint8_t>& knownWhite, std::vector<uint8_t>* whiteRows);

  std::shared_ptr<CEnginePage> page_;
  int32_t resolution_ = 0;
  std::shared_ptr<image::PixelImage> image_;
  // The size MeasureCuts found (0 without one).
  int measuredWidth_ = 0;
  int measuredHeight_ = 0;
  std::vector<CPdfiumPageObject*> objectList_;
  const std::vector<CPdfiumPageObject*>* excluded_ = nullptr;
  const CLayoutPage* layoutPage_ = nullptr;
  bool keepType3Text_ = false;
  // The cuts LimitTextToCuts named, and the page they are on.
  bool textLimited_ = false;
  std::vector<CPdfiumRect> textCuts_;
  const CLayoutPage* textCutsPage_ = nullptr;
  // The layers of the last render when Render made it of the page's own
  // objects (a later render that draws the same may copy the image); empty
  // otherwise.
  std::vector<DrawnLayer> drawn_;
  bool offered_ = false;
  // The JPEGs the render of the image drew as they are.
  std::vector<DrawnJpeg> drawnJpegs_;
  // The image's rows the render left all white (one entry per row, top
  // first); empty when the render does not know them.
  std::vector<uint8_t> whiteRows_;
  TextRemoval removeText_;
  ObjectRemoval removeObjects_;
};

// The pixel rectangle {left, top, right, bottom} of `image` that encodes
// into `stream` as `type` at `resolution`: JPEG quality 100, GIF reduced to
// 8 bits per pixel with the fixed palette, TIFF uncompressed; any other
// type fails without writing.
bool EncodeRegion(const image::PixelImage& image, int left, int top, int right, int bottom, int32_t resolution,
                  IImageOutputStream* stream, PageImageType type);

// Bitmap modes of StorePageBitmap.
enum class PageBitmapMode { kWithText = 0, kWithoutText = 1, kSpecifiedObjects = 2 };

// Stores the builder's whole image as the page's bitmap with text (modes 0
// and 2) or without text (mode 1), replacing the one there, and, when
// `debugFolder` is not empty, dumps it as BMP into the folder
// ("with_text.bmp", "no_text.bmp", "specified_object.bmp"). Nothing without
// an image.
void StorePageBitmap(const std::shared_ptr<CPageImageBuilder>& builder, PageBitmapMode mode, CLayoutPage* page,
                     const std::wstring& debugFolder);

// Lets go of the oldest spare drawing bitmap and the oldest spare page
// image, where more than two of each are kept: a thread's share of the
// spares, on that thread, so that the memory its renders held goes back
// there, not at the exit.
void LetGoOfThreadSpares();
// Lets go of the calling thread's share of the spares (LetGoOfThreadSpares)
// when the thread ends, once at most however often it is called: for a
// thread that renders no more pages of a conversion (a layout lane that
// closes). A thread kept idle between conversions keeps its share for the
// next one, whatever that one's thread count, and lets go of it once it
// ends after idling.
void LetGoOfThreadSparesAtThreadEnd();
// The drawing bitmaps and page images kept as spares.
size_t SpareImageCount();

// Deletes the file at a wide path; false when it could not be removed.
bool DeleteFileAtPath(const std::wstring& path);
