#include "platform/pdf/form/pdfium_free_text_appearance.h"

#include <algorithm>
#include <cmath>
#include <memory>
#include <string>

#include "platform/pdf/base/pdfium_real_format.h"
#include "platform/pdf/document/pdfium_document.h"
#include "platform/pdf/font/pdfium_font.h"
#include "platform/pdf/form/pdfium_variable_text.h"
#include "platform/pdf/object/pdfium_dictionary.h"
#include "platform/pdf/object/pdfium_name.h"
#include "platform/pdf/object/pdfium_serializer.h"
#include "platform/pdf/object/pdfium_stream.h"
#include "platform/pdf/page/pdfium_page_data_cache.h"

namespace {

constexpr float kPadding = 2.0f;
constexpr std::string_view kFontTag = "FT0";

std::string Num(float value) { return std::string(PdfiumRealToString(value).AsView()); }

std::string Content(const CPdfiumFont* font, float width, float height, const PdfiumFreeTextLook& look) {
  CPdfiumVariableText text(const_cast<CPdfiumFont*>(font));
  text.SetPlateRect(CPdfiumRect::FromLRBT(kPadding, width - kPadding, kPadding, height - kPadding));
  text.SetFontSize(look.fontSize);
  text.SetAlignment(look.alignment);
  text.SetMultiLine(true);
  text.SetAutoWrap(true);
  text.SetText(look.text);
  text.Layout();
  const std::string ops = text.GenerateTextOperators();
  if (ops.empty()) return std::string();
  std::string tag;
  PdfiumAppendName(kFontTag, &tag);
  std::string color;
  for (float component : look.rgb) color += Num(std::clamp(component, 0.0f, 1.0f)) + " ";
  return "q\n" + Num(kPadding) + " " + Num(kPadding) + " " + Num(width - 2 * kPadding) + " " +
         Num(height - 2 * kPadding) + " re W n\nBT\n" + tag + " " + Num(text.GetFontSize()) + " Tf\n" + color +
         "rg\n" + ops + "ET\nQ\n";
}

}  // namespace

bool CPdfiumFreeTextAppearance::Generate(CPdfiumDocument* document, CPdfiumDictionary* annot,
                                         const PdfiumFreeTextLook& look) {
  if (!document || !annot || !annot->KeyExist("Rect")) return false;
  CPdfiumRect rect = annot->GetRectFor("Rect");
  const float width = std::fabs(rect.right - rect.left);
  const float height = std::fabs(rect.top - rect.bottom);
  if (!std::isfinite(width) || !std::isfinite(height) || width <= 2 * kPadding || height <= 2 * kPadding) return false;
  CPdfiumPageDataCache* cache = CPdfiumPageDataCache::Get(document);
  CPdfiumFont* font = cache ? cache->GetStandardFont(look.fontName, PdfiumStandardFontEncoding::kWinAnsi) : nullptr;
  if (!font) return false;
  const std::string content = Content(font, width, height, look);
  auto resources = std::make_unique<CPdfiumDictionary>();
  CPdfiumDictionary* fonts = resources->SetNewFor<CPdfiumDictionary>("Font");
  CPdfiumDictionary* fontDict = font->GetFontDict();
  if (!fontDict) {
    cache->ReleaseFont(font);
    return false;
  }
  // A direct font dictionary is copied; an indirect one is referred to.
  if (fontDict->IsDirect()) {
    fonts->SetFor(kFontTag, fontDict->Clone());
  } else {
    fonts->SetFor(kFontTag, fontDict, document);
  }
  cache->ReleaseFont(font);

  CPdfiumDictionary* ap = annot->GetDictFor("AP");
  if (!ap) ap = annot->SetNewFor<CPdfiumDictionary>("AP");
  CPdfiumStream* stream = ap->GetStreamFor("N");
  if (!stream || stream->IsDirect()) {
    stream = document->NewIndirect<CPdfiumStream>();
    if (!stream) return false;
    ap->SetFor("N", stream, document);
  }
  CPdfiumDictionary* dict = stream->GetDict();
  dict->SetNewFor<CPdfiumName>("Type", "XObject");
  dict->SetNewFor<CPdfiumName>("Subtype", "Form");
  dict->SetRectFor("BBox", CPdfiumRect::FromLRBT(0, width, 0, height));
  dict->SetFor("Resources", std::move(resources));
  stream->SetData(reinterpret_cast<const uint8_t*>(content.data()), content.size(), false);
  return true;
}
