#include <cstdio>
#include <string>

#include "platform/ocr/ocr_export.h"
#include "platform/ocr/ocr_text.h"
#include "platform/pdf/codec/flate_encoder.h"
#include "platform/pdf/creator/pdfium_creator.h"
#include "platform/pdf/document/pdfium_document.h"
#include "platform/pdf/io/pdfium_path_file_write.h"
#include "platform/pdf/object/pdfium_array.h"
#include "platform/pdf/object/pdfium_dictionary.h"
#include "platform/pdf/object/pdfium_name.h"
#include "platform/pdf/object/pdfium_number.h"
#include "platform/pdf/object/pdfium_stream.h"
#include "platform/pdf/object/pdfium_string.h"

namespace ocr {

namespace {

void SetName(CPdfiumDictionary* dict, const char* key, const char* name) {
  dict->SetNewFor<CPdfiumName>(key, CPdfiumByteString(std::string(name)));
}

void SetStreamData(CPdfiumStream* stream, const std::string& data) {
  stream->SetData(reinterpret_cast<const uint8_t*>(data.data()), data.size(), false);
}

std::string Number(double value) {
  char text[32];
  std::snprintf(text, sizeof(text), "%.3f", value);
  std::string out = text;
  while (!out.empty() && out.back() == '0') out.pop_back();
  if (!out.empty() && out.back() == '.') out.pop_back();
  return out.empty() || out == "-" ? "0" : out;
}

// The font every word is written in: a font without glyphs whose codes are
// the characters' UTF-16 units, every glyph half an em wide, with the
// codes as their own Unicode values so that the text can be extracted.
CPdfiumDictionary* MakeTextFont(CPdfiumDocument* document) {
  auto* descriptor = document->NewIndirect<CPdfiumDictionary>();
  SetName(descriptor, "Type", "FontDescriptor");
  SetName(descriptor, "FontName", "GlyphLessFont");
  descriptor->SetNewFor<CPdfiumNumber>("Flags", 5);
  descriptor->SetRectFor("FontBBox", CPdfiumRect::FromLRBT(0, 500, 0, 1000));
  descriptor->SetNewFor<CPdfiumNumber>("ItalicAngle", 0);
  descriptor->SetNewFor<CPdfiumNumber>("Ascent", 1000);
  descriptor->SetNewFor<CPdfiumNumber>("Descent", 0);
  descriptor->SetNewFor<CPdfiumNumber>("CapHeight", 1000);
  descriptor->SetNewFor<CPdfiumNumber>("StemV", 80);

  auto* cidFont = document->NewIndirect<CPdfiumDictionary>();
  SetName(cidFont, "Type", "Font");
  SetName(cidFont, "Subtype", "CIDFontType2");
  SetName(cidFont, "BaseFont", "GlyphLessFont");
  auto* system = cidFont->SetNewFor<CPdfiumDictionary>("CIDSystemInfo");
  system->SetNewFor<CPdfiumString>("Registry", CPdfiumByteString(std::string("Adobe")));
  system->SetNewFor<CPdfiumString>("Ordering", CPdfiumByteString(std::string("Identity")));
  system->SetNewFor<CPdfiumNumber>("Supplement", 0);
  cidFont->SetFor("FontDescriptor", descriptor, document);
  cidFont->SetNewFor<CPdfiumNumber>("DW", 500);
  SetName(cidFont, "CIDToGIDMap", "Identity");

  auto* toUnicode = document->NewIndirect<CPdfiumStream>();
  SetStreamData(toUnicode,
                "/CIDInit /ProcSet findresource begin\n12 dict begin\nbegincmap\n"
                "/CIDSystemInfo << /Registry (Adobe) /Ordering (UCS) /Supplement 0 >> def\n"
                "/CMapName /Adobe-Identity-UCS def\n/CMapType 2 def\n"
                "1 begincodespacerange\n<0000> <FFFF>\nendcodespacerange\n"
                "1 beginbfrange\n<0000> <FFFF> <0000>\nendbfrange\n"
                "endcmap\nCMapName currentdict /CMap defineresource pop\nend\nend\n");

  auto* font = document->NewIndirect<CPdfiumDictionary>();
  SetName(font, "Type", "Font");
  SetName(font, "Subtype", "Type0");
  SetName(font, "BaseFont", "GlyphLessFont");
  SetName(font, "Encoding", "Identity-H");
  auto* descendants = font->SetNewFor<CPdfiumArray>("DescendantFonts");
  descendants->Append(cidFont, document);
  font->SetFor("ToUnicode", toUnicode, document);
  return font;
}

// The words of one block (with its table cells), as text operators.
void AppendWords(const OcrBlockModel& block, double sx, double sy, double pageHeight, std::string* ops) {
  if (block.type == kOcrBlockTable) {
    for (const OcrBlockModel& cell : block.cells) AppendWords(cell, sx, sy, pageHeight, ops);
    return;
  }
  if (block.type != kOcrBlockText) return;
  for (const OcrParagraphModel& paragraph : block.paragraphs) {
    size_t word = 0;
    for (const OcrLineModel& line : paragraph.lines) {
      int32_t end = line.firstChar + line.charCount;
      for (; word < paragraph.words.size() && paragraph.words[word].firstChar < end; ++word) {
        const OcrWordModel& w = paragraph.words[word];
        if (w.text.empty() || w.box.right <= w.box.left || w.box.bottom <= w.box.top) continue;
        // The lines of a vertical block run down the image: their words are
        // written downwards, glyph tops to the right (a line of a page
        // turned a quarter clockwise), the box's width as the text size.
        const bool vertical = block.layout == 2;
        double width = vertical ? (w.box.bottom - w.box.top) * sy : (w.box.right - w.box.left) * sx;
        double size = vertical ? (w.box.right - w.box.left) * sx : (w.box.bottom - w.box.top) * sy;
        std::string hex;
        size_t units = 0;
        for (wchar_t c : w.text) {
          uint32_t value = static_cast<uint32_t>(c);
          if (value > 0xFFFF || (value >= 0xD800 && value <= 0xDFFF)) value = 0xFFFD;
          char unit[5];
          std::snprintf(unit, sizeof(unit), "%04X", value);
          hex += unit;
          ++units;
        }
        double scale = 100.0 * width / (static_cast<double>(units) * 0.5 * size);
        std::string matrix;
        if (vertical) {
          // The baseline a descender's depth in from the box's left side.
          const double x = (w.box.left + 0.2 * (w.box.right - w.box.left)) * sx;
          const double y = pageHeight - w.box.top * sy;
          matrix = "0 -1 1 0 " + Number(x) + " " + Number(y);
        } else {
          const double x = w.box.left * sx;
          const double y = pageHeight - line.baseline * sy;
          matrix = "1 0 0 1 " + Number(x) + " " + Number(y);
        }
        *ops += "/F0 " + Number(size) + " Tf " + Number(scale) + " Tz " + matrix + " Tm <" + hex + "> Tj\n";
      }
    }
  }
}

// One page: the image over the whole page and the words over it.
bool AddPage(CPdfiumDocument* document, CPdfiumDictionary* font, const OcrExportPage& page, int index,
             std::wstring* error) {
  OcrGrayImage pixels;
  if (!page.source || page.source->Load(&pixels, error) < 0 || pixels.Empty()) {
    if (error && error->empty()) *error = L"the page image cannot be read again";
    return false;
  }
  page.source->Drop();
  std::vector<uint8_t> rows;
  rows.reserve(static_cast<size_t>(pixels.width) * pixels.height);
  for (int32_t y = 0; y < pixels.height; ++y) {
    const uint8_t* row = pixels.Pixels() + static_cast<size_t>(y) * pixels.stride;
    rows.insert(rows.end(), row, row + pixels.width);
  }
  std::vector<uint8_t> compressed;
  if (!PdfiumFlateEncode(rows.data(), rows.size(), &compressed)) {
    if (error) *error = L"the page image cannot be compressed";
    return false;
  }
  rows.clear();
  rows.shrink_to_fit();

  double sx = 72.0 / (pixels.xDpi > 0 ? pixels.xDpi : 300);
  double sy = 72.0 / (pixels.yDpi > 0 ? pixels.yDpi : 300);
  double width = pixels.width * sx;
  double height = pixels.height * sy;

  CPdfiumDictionary* dict = document->CreateNewPage(index);
  if (!dict) {
    if (error) *error = L"the page cannot be made";
    return false;
  }
  dict->SetRectFor("MediaBox", CPdfiumRect::FromLRBT(0, static_cast<float>(width), 0, static_cast<float>(height)));
  auto* image = document->NewIndirect<CPdfiumStream>();
  image->SetData(compressed.data(), compressed.size(), true);
  CPdfiumDictionary* imageDict = image->GetDict();
  SetName(imageDict, "Type", "XObject");
  SetName(imageDict, "Subtype", "Image");
  imageDict->SetNewFor<CPdfiumNumber>("Width", pixels.width);
  imageDict->SetNewFor<CPdfiumNumber>("Height", pixels.height);
  SetName(imageDict, "ColorSpace", "DeviceGray");
  imageDict->SetNewFor<CPdfiumNumber>("BitsPerComponent", 8);
  SetName(imageDict, "Filter", "FlateDecode");
  auto* resources = dict->SetNewFor<CPdfiumDictionary>("Resources");
  resources->SetNewFor<CPdfiumDictionary>("XObject")->SetFor("Im0", image, document);
  resources->SetNewFor<CPdfiumDictionary>("Font")->SetFor("F0", font, document);

  std::string ops = "q " + Number(width) + " 0 0 " + Number(height) + " 0 0 cm /Im0 Do Q\nBT 3 Tr\n";
  if (page.model) {
    for (const OcrBlockModel& block : page.model->blocks) AppendWords(block, sx, sy, height, &ops);
  }
  ops += "ET\n";
  auto* contents = document->NewIndirect<CPdfiumStream>();
  SetStreamData(contents, ops);
  dict->SetFor("Contents", contents, document);
  return true;
}

}  // namespace

OcrResult ExportOcrPdf(const std::vector<OcrExportPage>& pages, const std::string& path,
                       const OcrExportProgress& progress, std::wstring* error) {
  CPdfiumDocument document;
  document.CreateNewDoc();
  CPdfiumDictionary* font = MakeTextFont(&document);
  for (size_t i = 0; i < pages.size(); ++i) {
    if (!AddPage(&document, font, pages[i], static_cast<int>(i), error)) {
      if (error) *error = L"page " + std::to_wstring(i + 1) + L": " + *error;
      return kOcrFail;
    }
    if (OcrExportCancelled(progress, i, pages.size(), error)) return kOcrAborted;
  }
  PdfiumFileWritePtr writer = CPdfiumPathFileWrite::Create(path);
  if (!writer) {
    if (error) *error = L"the output file cannot be made";
    return kOcrFail;
  }
  CPdfiumCreator creator(&document);
  int result = creator.Start(writer.get(), kPdfiumCreatorNoSourceCopy) ? 1 : -1;
  while (result == 1) result = creator.Continue(nullptr);
  writer.reset();
  if (result != 0) {
    std::remove(path.c_str());
    if (error) *error = L"the output file cannot be written";
    return kOcrFail;
  }
  return kOcrOk;
}

}  // namespace ocr
