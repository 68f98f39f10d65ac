/*
 * Draws one watermark source into a form through a content builder, then finishes the form's
 * engine object. FillArtifactFormFromSource picks a helper by source type; the helpers report
 * whether the source could be drawn, and nothing is finished after a false. The finishing steps
 * edit the form's dictionary and object list, so they run before GenerateContent writes the stream
 * from those objects. The text helper hands its missing styles and shown strings on to the two
 * steps that walk the text objects. Bitmaps become images in CreateImageFromBitmap, which calls
 * itself once for a separate alpha mask.
 */
#include "hostapi/watermark/artifact_form_filler.h"

#include <limits>
#include <new>
#include <memory>
#include <vector>

#include "api/public/pdf_color.h"
#include "api/public/pdf_content_builder.h"
#include "api/public/pdf_form_xobject.h"
#include "api/public/pdf_image.h"
#include "api/public/pdf_image_xobject.h"
#include "api/public/pdf_object_factory.h"
#include "api/public/pdf_page.h"
#include "api/public/pdf_path.h"
#include "api/public/pdf_ref.h"
#include "api/public/pdf_renderer.h"
#include "api/public/pdf_watermark_source.h"
#include "hostapi/watermark/artifact_text_drawing.h"
#include "hostapi/watermark/bitmap_data_stream.h"
#include "hostapi/pageobjects/pdf_form_xobject.h"
#include "hostapi/pageobjects/pdf_page_object_list.h"
#include "hostapi/pageobjects/pdf_path.h"
#include "platform/pdf/document/pdfium_document.h"
#include "platform/pdf/object/pdfium_boolean.h"
#include "platform/pdf/object/pdfium_dictionary.h"
#include "platform/pdf/object/pdfium_name.h"
#include "platform/pdf/object/pdfium_stream.h"
#include "platform/pdf/object/pdfium_string.h"
#include "platform/pdf/object/pdfium_text_string.h"
#include "platform/pdf/page/pdfium_form.h"
#include "platform/pdf/page/pdfium_form_object.h"
#include "platform/pdf/page/pdfium_page_object.h"
#include "platform/pdf/page/pdfium_path_data.h"
#include "textedit/layout/engine/synthetic_style.h"

namespace {

// The three bitmap flags lie above the low byte of the format, which holds the bits per pixel, so
// both can be read from one value: 0x220 gives 0x220 & 0xFF = 32 bits per pixel with the alpha
// flag set.
constexpr uint32_t kBitmapMaskFlag = 256;
constexpr uint32_t kBitmapCmykFlag = 1024;
constexpr uint32_t kBitmapAlphaFlag = 0x200;
constexpr uint32_t kFillNonzero = 2;
// The most pixels a bitmap may have to become an image.
constexpr uint64_t kMaxBitmapPixels = uint64_t{1} << 28;

// Gives the form a resource dictionary when it has none and its
// transparency group {K false, S /Transparency, Type /Group}.
void FinishFormDictionary(CPdfiumForm* form) {
  CPdfiumStream* stream = form->GetStream();
  CPdfiumDictionary* dict = stream ? stream->GetDict() : nullptr;
  CPdfiumDocument* document = form->GetDocument();
  if (!dict) return;
  if (!form->GetResources() && document) {
    // The new dictionary is stored both in the stream's dictionary, as a reference, and in the
    // form object, so that the saved form and the one in memory use the same resources.
    if (CPdfiumDictionary* resources = document->NewIndirect<CPdfiumDictionary>()) {
      dict->SetFor("Resources", resources, document);
      form->SetResources(resources);
    }
  }
  // Runs whether or not the form had resources, and replaces a Group entry that is already there.
  auto* group = dict->SetNewFor<CPdfiumDictionary>("Group");
  group->SetNewFor<CPdfiumBoolean>("K", false);
  group->SetNewFor<CPdfiumName>("S", "Transparency");
  group->SetNewFor<CPdfiumName>("Type", "Group");
}

// Makes every text object of the form draw the styles its font lacks.
void SimulateStyles(CPdfiumForm* form, const SyntheticStyles& styles) {
  if (!styles.bold && !styles.italic) return;
  for (auto pos = form->GetHeadPosition(); pos; pos = CPdfiumPageObjects::GetNextPosition(pos)) {
    CPdfiumPageObject* object = CPdfiumPageObjects::GetObjectAt(pos);
    if (!object || !object->IsText()) continue;
    if (styles.bold) {
      textedit::ApplySyntheticBold(object);
      // Set after the bold call, so a line width of 1 is what the object keeps.
      object->graphState.SetLineWidth(1.0f);
    }
    if (styles.italic) textedit::ApplySyntheticItalic(object);
  }
}

bool FillText(IPdfContentBuilder* builder, IPdfWatermarkSource* source, const ArtifactFillContext& context,
              SyntheticStyles* styles, std::vector<std::wstring>* shown) {
  // Without text nothing is drawn and the whole fill fails. Otherwise the result is true, and what
  // the drawing found out comes back only through `styles` and `shown`.
  if (!context.text || context.text->empty()) return false;
  *styles = DrawArtifactText(builder, context.document, context.matcher,
                             static_cast<IPdfWatermarkTextSource*>(source), *context.text, shown);
  return true;
}

// Puts each text object of the form, in order, in a Span whose ActualText
// is the text it shows.
void MarkActualTexts(CPdfiumForm* form, const std::vector<std::wstring>& shown) {
  // `next` moves on only at text objects, so the strings pair up with them by order alone: with a
  // path between two texts, the second text still gets shown[1]. The walk ends when either the
  // objects or the strings run out.
  size_t next = 0;
  for (auto pos = form->GetHeadPosition(); pos && next < shown.size(); pos = CPdfiumPageObjects::GetNextPosition(pos)) {
    CPdfiumPageObject* object = CPdfiumPageObjects::GetObjectAt(pos);
    if (!object || !object->IsText()) continue;
    CPdfiumDictionary properties;
    properties.SetNewFor<CPdfiumString>("ActualText", PdfiumEncodeTextString(shown[next++]));
    CPdfiumContentMarkItem item{CPdfiumByteString("Span")};
    item.SetDirectDictionary(properties);
    object->contentMarks.AddItem(std::move(item));
  }
}

// A page of the source's PDF file, or the objects of an existing form of
// this document, drawn as one form object.
bool FillForm(IPdfContentBuilder* builder, CPdfiumForm* target, IPdfWatermarkSource* source) {
  auto* formSource = static_cast<IPdfWatermarkFormSource*>(source);
  // A stream takes precedence over page objects: once there is one, its result is final and the
  // object list is not tried.
  if (PdfRef<IPdfStream> stream(formSource->GetStream()); stream) {
    PdfRef<IPdfByteString> password(formSource->GetPassword());
    const int64_t number = formSource->GetPageNumber();
    // Page numbers count from 1, and the upper bound keeps the cast to 32 bits from changing the
    // value.
    if (number < 1 || number > std::numeric_limits<int32_t>::max()) return false;
    return builder->DrawPageFromStream(stream.Get(), static_cast<int32_t>(number), password.Get(), PdfMatrix{});
  }
  PdfRef<IPdfPageObjectList> objects(formSource->GetPageObjects());
  CPdfiumPageObjects* holder = objects ? GetEnginePageObjectList(objects.Get()) : nullptr;
  CPdfiumStream* stream = holder ? holder->GetStream() : nullptr;
  // A page's own list is no form; a form of another document cannot be
  // drawn from this one.
  if (!stream || holder->GetDocument() != target->GetDocument()) return false;
  // The drawing is parsed afresh from the holder's stream into a form of its own, so the source's
  // object list is neither moved nor emptied.
  auto form = std::make_unique<CPdfiumForm>(holder->GetDocument(), holder->GetResources(), stream);
  form->ParseContent();
  const CPdfiumMatrix matrix = form->GetFormMatrix();
  auto* object = new CPdfiumFormObject(std::move(form), matrix);
  object->CalcBoundingBox();
  target->AddHead(object);
  return true;
}

bool FillImage(IPdfContentBuilder* builder, IPdfWatermarkSource* source, const ArtifactFillContext& context) {
  auto* imageSource = static_cast<IPdfWatermarkImageSource*>(source);
  PdfRef<IPdfImageXObject> image(imageSource->GetImage());
  // An image the source already has is used as it is; the bitmap is asked for only when there is
  // none.
  if (!image) {
    PdfRef<IPdfBitmapObject> bitmap(imageSource->GetBitmap());
    if (!bitmap || !context.factory) return false;
    PdfRef<IPdfUnknown> made(context.factory->CreateImage());
    if (!made) return false;
    image = PdfRef<IPdfImageXObject>(CreateImageFromBitmap(bitmap.Get(), static_cast<IPdfImage*>(made.Get()), true));
    if (!image) return false;
  }
  // One pixel becomes one form unit: a 640 x 480 image covers 640 x 480 units from the form's
  // origin.
  return builder->AddImage(image.Get(), 0, 0, static_cast<float>(image->GetWidth()),
                           static_cast<float>(image->GetHeight()));
}

bool FillPath(IPdfContentBuilder* builder, IPdfWatermarkSource* source, const ArtifactFillContext& context) {
  auto* pathSource = static_cast<IPdfWatermarkPathSource*>(source);
  PdfRef<IPdfPath> path(pathSource->GetPath());
  const bool background = context.contentType == 2;
  // The page rectangle is made only at position 0. There it stands in for a missing path, and for
  // a background it replaces even a path the source has.
  if (context.position != 0 && (!path || background)) return false;
  if (context.position == 0 && (!path || background)) {
    const PdfRect crop = context.page->GetCropBox();
    float width = crop.right - crop.left;
    float height = crop.top - crop.bottom;
    // Brings negative angles into 0 to 359 before the test: -90 gives (-90 + 360) % 360 = 270, so
    // a 600 x 800 crop box yields an 800 x 600 rectangle.
    const int32_t rotate = ((context.page->GetRotate() % 360) + 360) % 360;
    if (rotate == 90 || rotate == 270) std::swap(width, height);
    CPdfiumPath rectangle;
    rectangle.GetWritable()->AppendRect(0, 0, width, height);
    path = PdfRef<IPdfPath>(CreatePageObjectItemRef(rectangle));
    if (!path) return false;
    // The source keeps the rectangle as its path, so its GetPath no longer matches what the caller
    // set, if anything.
    pathSource->SetPath(path.Get());
  }
  if (PdfRef<IPdfColor> color(pathSource->GetColor()); color) {
    const int32_t count = color->GetComponentCount();
    float components[32] = {};
    // The array bounds the count at 32. A colour with no components or more than that sets no fill
    // colour, and the path is still added.
    if (count > 0 && count <= 32 && color->GetComponents(components)) {
      builder->SetFillColor(2, components, static_cast<uint32_t>(count));
    }
  }
  return builder->AddPath(kFillNonzero, path.Get());
}

}  // namespace

bool FillArtifactFormFromSource(IPdfFormXObject* form, IPdfWatermarkSource* source,
                                const ArtifactFillContext& context) {
  if (!context.factory || !form || !source || !context.page) return false;
  CPdfiumForm* engine = GetEngineFormXObject(form);
  PdfRef<IPdfContentBuilder> builder(form->CreateContentBuilder());
  if (!engine || !builder) return false;
  SyntheticStyles styles;
  std::vector<std::wstring> shown;
  bool drawn = false;
  // The source type is what makes the static_cast in each helper valid, so a case must call the
  // helper for its own interface.
  switch (source->GetSourceType()) {
    case kPdfTextSource: drawn = FillText(builder.Get(), source, context, &styles, &shown); break;
    case kPdfFormSource: drawn = FillForm(builder.Get(), engine, source); break;
    case kPdfImageSource: drawn = FillImage(builder.Get(), source, context); break;
    case kPdfPathSource: drawn = FillPath(builder.Get(), source, context); break;
    default: break;
  }
  if (!drawn) return false;
  FinishFormDictionary(engine);
  SimulateStyles(engine, styles);
  // For sources other than text `shown` is still empty, and the call leaves the objects alone.
  if (context.turned) MarkActualTexts(engine, shown);
  return form->GenerateContent();
}

// The result is a raw pointer; both calls in this code put it into a PdfRef at once.
IPdfImageXObject* CreateImageFromBitmap(IPdfBitmapObject* bitmap, IPdfImage* maker, bool withMask) {
  if (!bitmap || !maker) return nullptr;
  const uint32_t format = bitmap->GetFormat();
  const int32_t width = bitmap->GetWidth();
  const int32_t height = bitmap->GetHeight();
  const uint32_t pitch = bitmap->GetPitch();
  const uint8_t* buffer = bitmap->GetBuffer();
  if (!buffer || width <= 0 || height <= 0 || pitch == 0) return nullptr;
  // Multiplied in 64 bits so the product cannot wrap. 16384 x 16384 is exactly the limit and
  // passes; one more column fails.
  if (static_cast<uint64_t>(width) * static_cast<uint64_t>(height) > kMaxBitmapPixels) return nullptr;
  const uint32_t bitsPerPixel = format & 0xFFu;
  int32_t kind = kPdfImageRgb;
  uint32_t components = 3;
  // CMYK is tested first, so a format with both flags counts as four components.
  if (format & kBitmapCmykFlag) {
    kind = kPdfImageCmyk;
    components = 4;
  } else if (format & kBitmapMaskFlag) {
    kind = kPdfImageGray;
    components = 1;
  }
  const uint64_t size = static_cast<uint64_t>(pitch) * static_cast<uint64_t>(height);
  PdfRef<IPdfStream> samples;
  std::vector<uint8_t> rgb;
  // A fourth byte that is alpha becomes the image's soft mask.
  std::vector<uint8_t> alpha;
  // False for a mask's own conversion, which passes `withMask` as false; that also ends the
  // recursion after one level.
  const bool inlineAlpha = withMask && bitsPerPixel == 32 && (format & kBitmapAlphaFlag) != 0;
  int64_t stride = pitch;
  int32_t bits = static_cast<int32_t>(bitsPerPixel / components);
  if (kind == kPdfImageRgb && (bitsPerPixel == 24 || bitsPerPixel == 32)) {
    // Platform bitmaps keep blue, green, red (and a fourth byte): the image
    // gets red, green, blue of 8 bits.
    const uint32_t step = bitsPerPixel / 8;
    // A row must hold all its pixels, or the loop would read beyond it: 5 pixels of 3 bytes need
    // 15, so a pitch of 12 is refused.
    if (static_cast<uint64_t>(width) * step > pitch) return nullptr;
    try {
      rgb.resize(static_cast<size_t>(width) * 3 * static_cast<size_t>(height));
      if (inlineAlpha) alpha.resize(static_cast<size_t>(width) * static_cast<size_t>(height));
    } catch (const std::bad_alloc&) {
      return nullptr;
    }
    for (int32_t y = 0; y < height; ++y) {
      const uint8_t* row = buffer + static_cast<size_t>(y) * pitch;
      uint8_t* out = rgb.data() + static_cast<size_t>(y) * static_cast<size_t>(width) * 3;
      for (int32_t x = 0; x < width; ++x, row += step, out += 3) {
        // Bytes 10, 20, 30 in the bitmap are written as 30, 20, 10.
        out[0] = row[2];
        out[1] = row[1];
        out[2] = row[0];
        if (inlineAlpha) alpha[static_cast<size_t>(y) * static_cast<size_t>(width) + static_cast<size_t>(x)] = row[3];
      }
    }
    // The converted rows are packed, so the pitch no longer applies: 5 pixels take 15 bytes even
    // where the bitmap's rows took 16.
    stride = static_cast<int64_t>(width) * 3;
    bits = 8;
    samples = PdfRef<IPdfStream>(new CBitmapDataStream(rgb.data(), static_cast<int64_t>(rgb.size())));
  } else {
    // Other formats go in unconverted, with row padding included; the stride stays the pitch so
    // that rows are still found.
    samples = PdfRef<IPdfStream>(new CBitmapDataStream(buffer, static_cast<int64_t>(size)));
  }
  IPdfImageXObject* image = maker->AddRawImage(samples.Get(), false, stride, kind, width, height, bits);
  // Tests the collected bytes, not `inlineAlpha`: a 32-bit CMYK bitmap with the alpha flag sets
  // that but fills no alpha, and then takes the branch below. If the mask image cannot be made,
  // the image is still returned, without a soft mask.
  if (image && !alpha.empty()) {
    PdfRef<IPdfStream> maskSamples(new CBitmapDataStream(alpha.data(), static_cast<int64_t>(alpha.size())));
    PdfRef<IPdfImageXObject> soft(maker->AddRawImage(maskSamples.Get(), false, width, kPdfImageGray, width, height, 8));
    if (soft) image->SetSoftMask(soft.Get());
  } else if (image && withMask) {
    PdfRef<IPdfBitmapObject> mask(bitmap->GetAlphaMask());
    if (mask) {
      PdfRef<IPdfImageXObject> soft(CreateImageFromBitmap(mask.Get(), maker, false));
      if (soft) image->SetSoftMask(soft.Get());
    }
  }
  return image;
}
