#include "tests/platform/pdf/font/corpus_fonts.h"

#include <gtest/gtest.h>

#include <set>
#include <sstream>

#include "platform/pdf/font/font_limits.h"
#include "platform/pdf/font/pdfium_cid_font.h"
#include "platform/pdf/font/pdfium_font.h"
#include "platform/pdf/font/pdfium_type3_font.h"
#include "platform/pdf/io/pdfium_memory_file_read.h"
#include "platform/pdf/io/pdfium_path_file_read.h"
#include "platform/pdf/object/pdfium_array.h"
#include "platform/pdf/object/pdfium_dictionary.h"
#include "platform/pdf/object/pdfium_stream.h"
#include "platform/pdf/object/pdfium_string.h"
#include "platform/pdf/object/pdfium_syntax_parser.h"
#include "tests/platform/pdf/document/geometry_page.h"
#include "tests/support/oracle.h"
#include "tests/support/test_paths.h"

namespace fonttest {

namespace {

constexpr int kMaxFormDepth = 8;
constexpr int kMaxWalkDepth = 16;

// The encrypted files open with the user password "user", except those
// that only have an owner password.
bool NeedsPassword(const std::string& name) {
  return name.rfind("enc-", 0) == 0 && name.find("-owneronly") == std::string::npos;
}

OpenedPdf Open(IPdfiumFileRead* reader, bool withPassword) {
  OpenedPdf opened;
  opened.parser = std::make_unique<CPdfiumParser>();
  if (withPassword) opened.parser->SetPassword("user");
  opened.status = opened.parser->StartParse(reader, false, true);
  opened.document = CPdfiumDocument::FromParser(opened.parser.get());
  return opened;
}

// Walks resource dictionaries for fonts, as pdffonts does.
class FontWalker {
 public:
  void WalkResources(CPdfiumDictionary* resources, int depth) {
    if (!resources || depth > kMaxWalkDepth || !seen_.insert(resources).second) return;
    if (CPdfiumDictionary* fonts = resources->GetDictFor("Font")) {
      for (size_t i = 0; i < fonts->GetCount(); ++i) {
        CPdfiumObject* stored = fonts->GetValueAt(i);
        CPdfiumObject* direct = stored ? stored->GetDirect() : nullptr;
        CPdfiumDictionary* font = direct ? direct->AsDictionary() : nullptr;
        if (!font || !seenFonts_.insert(font).second) continue;
        found.push_back({font, direct->GetObjNum()});
        if (font->GetNameFor("Subtype") == "Type3") WalkResources(font->GetDictFor("Resources"), depth + 1);
      }
    }
    for (const char* kind : {"XObject", "Pattern"}) {
      CPdfiumDictionary* objects = resources->GetDictFor(kind);
      if (!objects) continue;
      for (size_t i = 0; i < objects->GetCount(); ++i) {
        CPdfiumObject* stored = objects->GetValueAt(i);
        CPdfiumObject* direct = stored ? stored->GetDirect() : nullptr;
        CPdfiumDictionary* dict = direct ? direct->GetDict() : nullptr;
        if (dict) WalkResources(dict->GetDictFor("Resources"), depth + 1);
      }
    }
  }

  // An appearance entry: a stream, or a dictionary of state streams.
  void WalkAppearance(CPdfiumObject* object, int depth) {
    CPdfiumObject* direct = object ? object->GetDirect() : nullptr;
    if (!direct || depth > 2) return;
    if (CPdfiumStream* stream = direct->AsStream()) {
      WalkResources(stream->GetDict()->GetDictFor("Resources"), 1);
    } else if (CPdfiumDictionary* states = direct->AsDictionary()) {
      for (size_t i = 0; i < states->GetCount(); ++i) WalkAppearance(states->GetValueAt(i), depth + 1);
    }
  }

  std::vector<FoundFont> found;

 private:
  std::set<const CPdfiumDictionary*> seen_;
  std::set<const CPdfiumDictionary*> seenFonts_;
};

// The shown strings of one content stream and the forms it draws.
class ContentScanner {
 public:
  ContentScanner(FontCache* fonts, std::vector<ShownCode>* out) : fonts_(fonts), out_(out) {}

  void Scan(const std::vector<uint8_t>& content, CPdfiumDictionary* resources, int depth) {
    CPdfiumSyntaxParser parser(content.data(), content.size());
    std::vector<std::unique_ptr<CPdfiumObject>> operands;
    CPdfiumFont* font = nullptr;
    while (!parser.IsAtEnd()) {
      CPdfiumSyntaxParser::State state = parser.SaveState();
      bool isNumber = false;
      CPdfiumByteString word = parser.GetNextWord(&isNumber);
      if (word.IsEmpty()) break;
      std::string_view text = word.AsView();
      if (isNumber || text == "(" || text == "<" || text == "<<" || text == "[" || text[0] == '/' ||
          text == "true" || text == "false" || text == "null") {
        parser.RestoreState(state);
        std::unique_ptr<CPdfiumObject> operand = parser.GetObject(nullptr);
        if (!operand) {
          parser.RestoreState(state);
          parser.GetNextWord();
          continue;
        }
        operands.push_back(std::move(operand));
        continue;
      }
      if (text == "Tf" && operands.size() >= 2 && operands[operands.size() - 2]->IsName()) {
        CPdfiumDictionary* fontDict =
            resources && resources->GetDictFor("Font")
                ? resources->GetDictFor("Font")->GetDictFor(operands[operands.size() - 2]->GetString().AsView())
                : nullptr;
        font = fontDict ? Acquire(fontDict) : nullptr;
      } else if ((text == "Tj" || text == "'") && !operands.empty()) {
        Show(font, operands.back().get());
      } else if (text == "\"" && operands.size() >= 3) {
        Show(font, operands.back().get());
      } else if (text == "TJ" && !operands.empty() && operands.back()->IsArray()) {
        const CPdfiumArray* array = operands.back()->AsArray();
        for (size_t i = 0; i < array->GetCount(); ++i) Show(font, array->GetObjectAt(i));
      } else if (text == "Do" && !operands.empty() && operands.back()->IsName() && depth < kMaxFormDepth) {
        CPdfiumDictionary* xobjects = resources ? resources->GetDictFor("XObject") : nullptr;
        CPdfiumStream* form = xobjects ? xobjects->GetStreamFor(operands.back()->GetString().AsView()) : nullptr;
        if (form && form->GetDict()->GetNameFor("Subtype") == "Form") {
          std::vector<uint8_t> data;
          if (form->GetDecodedData(pdfium_font_limits::kMaxGlyphStreamBytes, &data)) {
            CPdfiumDictionary* formResources = form->GetDict()->GetDictFor("Resources");
            Scan(data, formResources ? formResources : resources, depth + 1);
          }
        }
      } else if (text == "BI") {
        // Inline image data is binary: skip to its end.
        int64_t end = parser.FindKeyword("EI", parser.GetPos(), parser.GetSize());
        if (end < 0) break;
        parser.SetPos(end + 2);
      }
      operands.clear();
    }
  }

 private:
  CPdfiumFont* Acquire(CPdfiumDictionary* fontDict) { return fonts_->Get(fontDict); }

  void Show(CPdfiumFont* font, const CPdfiumObject* operand) {
    if (!font || !operand || !operand->IsString()) return;
    CPdfiumByteString bytes = operand->GetString();
    std::span<const uint8_t> text(bytes.raw(), bytes.GetLength());
    size_t offset = 0;
    while (offset < text.size()) {
      size_t before = offset;
      uint32_t code = font->GetNextChar(text, &offset);
      if (offset == before) break;
      out_->push_back({font, code});
    }
  }

  FontCache* fonts_;
  std::vector<ShownCode>* out_;
};

}  // namespace

CPdfiumFont* FontCache::Get(CPdfiumDictionary* fontDict) {
  if (!fontDict) return nullptr;
  auto found = fonts_.find(fontDict);
  if (found == fonts_.end()) found = fonts_.emplace(fontDict, CPdfiumFont::Create(document_, fontDict)).first;
  return found->second.get();
}

OpenedPdf OpenCorpusPdf(const std::string& name) {
  return Open(CPdfiumPathFileRead::Open(vantrel::testing::CorpusPath(name)).release(), NeedsPassword(name));
}

OpenedPdf OpenPdfBytes(const std::vector<uint8_t>& bytes) { return Open(new CPdfiumMemoryFileRead(bytes), true); }

SeededPdf OpenSeededPdf(const std::string& name) {
  SeededPdf seeded;
  seeded.opened = OpenCorpusPdf(name);
  std::vector<uint32_t> pages;
  if (seeded.opened.document && seeded.opened.document->GetWalkedPageNumbers(&pages))
    seeded.seed = seeded.opened.parser->MakeSeed(std::move(pages));
  return seeded;
}

std::vector<FoundFont> CollectFonts(CPdfiumDocument* document) {
  FontWalker walker;
  if (!document) return walker.found;
  for (int i = 0; i < document->GetPageCount(); ++i) {
    document_test::GeometryPage page;
    page.Load(document, document->GetPageDictionary(i));
    CPdfiumObject* resources = page.GetPageAttr("Resources");
    CPdfiumObject* direct = resources ? resources->GetDirect() : nullptr;
    walker.WalkResources(direct ? direct->AsDictionary() : nullptr, 0);
    CPdfiumDictionary* pageDict = document->GetPageDictionary(i);
    if (CPdfiumArray* annots = pageDict ? pageDict->GetArrayFor("Annots") : nullptr) {
      for (size_t a = 0; a < annots->GetCount(); ++a) {
        CPdfiumDictionary* annot = annots->GetDictAt(a);
        CPdfiumDictionary* appearance = annot ? annot->GetDictFor("AP") : nullptr;
        if (appearance) {
          for (const char* key : {"N", "R", "D"}) walker.WalkAppearance(appearance->GetObjectFor(key), 0);
        }
      }
    }
  }
  return walker.found;
}

std::vector<PdffontsRow> RunPdffonts(const std::string& name) {
  std::vector<std::string> argv = {"pdffonts"};
  if (NeedsPassword(name)) argv.insert(argv.end(), {"-upw", "user"});
  argv.push_back(vantrel::testing::CorpusPath(name));
  vantrel::testing::ToolResult result = vantrel::testing::RunTool(argv);
  std::vector<PdffontsRow> rows;
  std::istringstream lines(result.output);
  std::string line;
  static const char* const kTypes[] = {"CID TrueType (OT)", "CID Type 0C (OT)", "Type 1C (OT)", "TrueType (OT)",
                                       "CID TrueType", "CID Type 0C", "CID Type 0", "Type 1C", "Type 1",
                                       "Type 3", "TrueType", "unknown"};
  int header = 0;
  while (std::getline(lines, line)) {
    if (header < 2) {
      ++header;
      continue;
    }
    std::istringstream fields(line);
    std::vector<std::string> tokens;
    for (std::string token; fields >> token;) tokens.push_back(token);
    if (tokens.size() < 7) continue;
    PdffontsRow row;
    size_t n = tokens.size();
    row.objNum = static_cast<uint32_t>(std::stoul(tokens[n - 2]));
    row.unicode = tokens[n - 3] == "yes";
    row.subset = tokens[n - 4] == "yes";
    row.embedded = tokens[n - 5] == "yes";
    row.encoding = tokens[n - 6];
    std::string prefix;
    for (size_t i = 0; i + 6 < n; ++i) prefix += (i ? " " : "") + tokens[i];
    for (const char* type : kTypes) {
      std::string suffix = std::string(" ") + type;
      if (prefix.size() > suffix.size() && prefix.compare(prefix.size() - suffix.size(), suffix.size(), suffix) == 0) {
        row.type = type;
        row.name = prefix.substr(0, prefix.size() - suffix.size());
        break;
      }
    }
    rows.push_back(row);
  }
  return rows;
}

const RefusedFont* RefusedByPoppler(const std::string& file, uint32_t objNum) {
  for (const RefusedFont& font : kRefusedByPoppler) {
    if (file == font.file && objNum == font.objNum) return &font;
  }
  return nullptr;
}

std::string PdffontsType(CPdfiumFont& font) {
  PdfiumFontFileKind kind = font.GetFontFileKind();
  switch (font.GetFontType()) {
    case PdfiumFontType::kType3:
      return "Type 3";
    case PdfiumFontType::kType1:
      if (kind == PdfiumFontFileKind::kType1C) return "Type 1C";
      if (kind == PdfiumFontFileKind::kOpenType) return "Type 1C (OT)";
      if (kind == PdfiumFontFileKind::kTrueType) return "TrueType";
      return "Type 1";
    case PdfiumFontType::kTrueType:
      return kind == PdfiumFontFileKind::kOpenType ? "TrueType (OT)" : "TrueType";
    case PdfiumFontType::kCID: {
      CPdfiumCIDFont* cid = font.AsCIDFont();
      if (cid->IsCIDFontType0()) {
        if (kind == PdfiumFontFileKind::kOpenType) return "CID Type 0C (OT)";
        return kind == PdfiumFontFileKind::kNone ? "CID Type 0" : "CID Type 0C";
      }
      return kind == PdfiumFontFileKind::kOpenType ? "CID TrueType (OT)" : "CID TrueType";
    }
  }
  return "unknown";
}

std::vector<ShownCode> ScanPageText(CPdfiumDocument* document, int pageIndex, FontCache* fonts) {
  std::vector<ShownCode> codes;
  document_test::GeometryPage page;
  page.Load(document, document->GetPageDictionary(pageIndex));
  CPdfiumObject* resourcesObject = page.GetPageAttr("Resources");
  CPdfiumObject* direct = resourcesObject ? resourcesObject->GetDirect() : nullptr;
  CPdfiumDictionary* resources = direct ? direct->AsDictionary() : nullptr;
  CPdfiumObject* contents = page.GetPageDict() ? page.GetPageDict()->GetDirectObjectFor("Contents") : nullptr;
  std::vector<CPdfiumStream*> streams;
  if (contents && contents->IsStream()) {
    streams.push_back(contents->AsStream());
  } else if (const CPdfiumArray* array = contents ? contents->AsArray() : nullptr) {
    for (size_t i = 0; i < array->GetCount(); ++i) {
      if (CPdfiumStream* stream = array->GetStreamAt(i)) streams.push_back(stream);
    }
  }
  std::vector<uint8_t> joined;
  for (CPdfiumStream* stream : streams) {
    std::vector<uint8_t> data;
    if (!stream->GetDecodedData(pdfium_font_limits::kMaxFontProgramBytes, &data)) continue;
    joined.insert(joined.end(), data.begin(), data.end());
    joined.push_back('\n');
  }
  ContentScanner(fonts, &codes).Scan(joined, resources, 0);
  return codes;
}

}  // namespace fonttest
