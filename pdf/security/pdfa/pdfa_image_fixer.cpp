/*
 * Fits images and shadings to PDF/A by converting their colour spaces and, for images, dropping or
 * resetting dictionary entries. FixImage sorts inline images from image streams and passes both to
 * FixImageDictionary, which calls FixImage again for masks. Colour spaces go through
 * ConvertColorSpaceEntry, which reports to the walker when CMYK was replaced or inline content has
 * to be written again. The converter remembers which image numbers were already handled.
 */
#include "pdf/security/pdfa/pdfa_image_fixer.h"

#include <string_view>

#include "pdf/model/pdf_object_holder.h"
#include "pdf/security/pdfa/pdfa_color_space_entry_converter.h"
#include "pdf/security/pdfa/pdfa_content_walker.h"
#include "pdf/security/pdfa/pdfa_converter.h"
#include "platform/pdf/object/pdfium_boolean.h"
#include "platform/pdf/object/pdfium_dictionary.h"
#include "platform/pdf/object/pdfium_name.h"
#include "platform/pdf/object/pdfium_stream.h"

namespace {

bool IsKeptIntent(std::string_view intent) {
  return intent == "AbsoluteColorimetric" || intent == "RelativeColorimetric" || intent == "Saturation" ||
         intent == "Perceptual";
}

}  // namespace

bool ConvertColorSpaceEntry(CPdfAContentWalker* walker, CPdfiumDictionary* container, const char* key,
                            bool inlineImage) {
  if (!walker || !container || !key || !*key) return false;
  // Kept only to compare addresses after the conversion: a different object under the key means
  // that the entry was replaced.
  const CPdfiumObject* before = container->GetObjectFor(key);
  CPdfAColorSpaceEntryConverter converter(walker, container, key, inlineImage, container->GetObjNum());
  if (!converter.Process()) return false;
  const bool cmykReplaced = converter.GetHolder()->IsCmykReplaced();
  if (cmykReplaced) walker->SetCmykUsed();
  // An inline image lives in the content stream: a new colour space there
  // needs the content written again.
  if (inlineImage && (cmykReplaced || container->GetObjectFor(key) != before)) walker->SetContentModified();
  return true;
}

bool FixShadingDictionary(CPdfAContentWalker* walker, CPdfiumDictionary* shading) {
  return walker && shading && ConvertColorSpaceEntry(walker, shading, "ColorSpace", false);
}

bool FixImage(CPdfAConverter* converter, CPdfAContentWalker* walker, CPdfiumStream* stream, bool inlineImage) {
  if (!converter || !stream) return false;
  // An inline image has no object number to be remembered by, so it is fixed each time it is met.
  if (inlineImage) return FixImageDictionary(converter, walker, stream->GetDict(), true);
  const uint32_t number = stream->GetObjNum();
  if (number == 0) return false;
  // The number is marked before the dictionary is worked on. An image used on several pages is
  // thus fixed once, and a mask that leads back to its own image ends here instead of recursing
  // without end.
  if (!converter->MarkImageFixed(number)) return true;
  return FixImageDictionary(converter, walker, stream->GetDict(), false);
}

bool FixImageDictionary(CPdfAConverter* converter, CPdfAContentWalker* walker, CPdfiumDictionary* dict,
                        bool inlineImage) {
  if (!converter || !walker || !dict) return false;
  if (!ConvertColorSpaceEntry(walker, dict, "ColorSpace", inlineImage)) return false;
  dict->RemoveFor("Metadata");
  dict->RemoveFor("Alternates");
  dict->RemoveFor("OPI");
  const CPdfiumObject* interpolate = dict->GetDirectObjectFor("Interpolate");
  // Only a true value is rewritten; a missing entry already means false.
  if (interpolate && interpolate->IsBoolean() && dict->GetBooleanFor("Interpolate")) {
    dict->SetNewFor<CPdfiumBoolean>("Interpolate", false);
  }
  const CPdfiumObject* intent = dict->GetDirectObjectFor("Intent");
  const CPdfiumByteString intentText = intent && intent->IsName() ? intent->GetString() : CPdfiumByteString();
  // An unknown intent name is removed, so the image falls back to the intent of the graphics
  // state. An entry that is not a name gives an empty text and is left alone.
  if (!intentText.IsEmpty() && !IsKeptIntent(intentText.AsView())) dict->RemoveFor("Intent");
  if (CPdfiumStream* mask = dict->GetStreamFor("SMask")) {
    if (!FixImage(converter, walker, mask, false)) return false;
  }
  // Mask can also be an array of colour key ranges, which is no stream and so is passed over.
  if (CPdfiumStream* mask = dict->GetStreamFor("Mask")) {
    if (!FixImage(converter, walker, mask, false)) return false;
  }
  // An inline image names an indirect colour space by its resource key
  // where the resources hold it.
  if (inlineImage) {
    const CPdfiumObject* space = dict->GetObjectFor("ColorSpace");
    const CPdfiumObject* target = space ? space->GetDirect() : nullptr;
    // Content streams cannot hold indirect references, so a space with an object number has to be
    // named through the resources. A direct space, or one without a resource name, keeps its
    // entry.
    if (space && target && !target->IsDirect()) {
      const CPdfiumByteString name = walker->FindResourceName(target, "ColorSpace");
      if (!name.IsEmpty()) dict->SetNewFor<CPdfiumName>("ColorSpace", name);
    }
  }
  return true;
}
