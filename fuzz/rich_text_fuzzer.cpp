// Fuzzes the rich-text readers: the input is read as an XHTML rich-text
// body (written again and read back), as a CSS declaration list (through
// the declaration parser and into a run style, written again and read
// back), and as the RC of a free-text annotation whose first line is its
// DS, whose appearance is then drawn. Nothing may crash, hang or allocate
// without bound.
//
//   ./build.sh fuzz [SECONDS]   (or fuzz/run.sh build-fuzz SECONDS rich_text_fuzzer)

#include <cstddef>
#include <cstdint>
#include <string>

#include "fuzz/fuzz_platform.h"
#include "pdf/annot/richtext/css_style.h"
#include "pdf/annot/richtext/rich_free_text_appearance.h"
#include "pdf/annot/richtext/rich_text_document.h"
#include "pdf/annot/richtext/rich_text_style.h"
#include "pdf/annot/richtext/rich_text_xml.h"
#include "pdf/model/engine_document.h"
#include "platform/css/css_declaration_parser.h"
#include "platform/pdf/document/pdfium_document.h"
#include "platform/pdf/io/pdfium_buffer_file_read.h"
#include "platform/pdf/object/pdfium_dictionary.h"
#include "platform/pdf/object/pdfium_string.h"

namespace {

constexpr char kFreeText[] =
    "%PDF-1.7\n1 0 obj << /Type /Catalog /Pages 2 0 R >> endobj\n"
    "2 0 obj << /Type /Pages /Kids [3 0 R] /Count 1 >> endobj\n"
    "3 0 obj << /Type /Page /Parent 2 0 R /MediaBox [0 0 300 300] /Annots [4 0 R] >> endobj\n"
    "4 0 obj << /Type /Annot /Subtype /FreeText /Rect [10 10 250 150] /P 3 0 R /DA (/Helv 12 Tf 0 g) >> endobj\n"
    "trailer << /Root 1 0 R >>\n%%EOF\n";

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size > (1u << 16)) return 0;
  static bool ready = (fuzz::StartPlatform(), true);
  (void)ready;
  const std::string text(reinterpret_cast<const char*>(data), size);

  CRichTextDocument rich;
  if (ParseRichTextUtf8(&rich, text)) {
    CRichTextDocument again;
    ParseRichTextUtf8(&again, ComposeRichTextUtf8(rich));
  }

  ParseCssDeclarationList(text);
  CRichTextStyle style;
  ParseCssStyleUtf8(&style, text);
  CRichTextStyle styleAgain;
  ParseCssStyleUtf8(&styleAgain, ComposeCssStyleUtf8(style));
  ParseCssFloat(text);
  DecodeNameEscapes(text);

  CEngineDocument document;
  if (document.Load(new CPdfiumBufferFileRead(reinterpret_cast<const uint8_t*>(kFreeText), sizeof(kFreeText) - 1),
                    "", 0, true) != kEngineLoadSuccess) {
    return 0;
  }
  CPdfiumDocument* pdf = document.GetPdfDocument();
  CPdfiumObject* object = pdf ? pdf->GetOrParseIndirectObject(4) : nullptr;
  CPdfiumDictionary* annot = object ? object->AsDictionary() : nullptr;
  if (annot == nullptr) return 0;
  annot->SetNewFor<CPdfiumString>("DS", CPdfiumByteString(text.substr(0, text.find('\n'))));
  annot->SetNewFor<CPdfiumString>("RC", CPdfiumByteString(text));
  GenerateRichFreeTextAppearance(pdf, annot);
  return 0;
}
