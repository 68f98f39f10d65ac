/*
 * Translates between CSS declaration text and CRichTextStyle. On reading, the text is split into
 * declarations and ApplyDeclaration passes each known one to a setter, which also marks the
 * property present; on writing, those presence flags decide what appears. The work is done in
 * UTF-8, and the wide-string functions only convert around it.
 */
#include "pdf/annot/richtext/css_style.h"

#include <cstdio>
#include <locale>
#include <sstream>
#include <string_view>

#include "api/utf8_conversion.h"
#include "pdf/annot/format/color_text.h"
#include "pdf/annot/format/hex_text.h"
#include "platform/css/css_declaration_parser.h"

namespace {

// Font weights in the order both weight rules search them.
constexpr const char* kWeights[] = {"100", "200", "300", "normal", "400", "500",
                                    "600", "bold", "700", "800", "900"};
// Must equal the length of kWeights. The two thresholds below are indexes into that table, not
// weights, so inserting an entry means adjusting them as well.
constexpr int kWeightCount = 11;
// The "font-weight" property counts "500" and heavier as bold, the "font"
// shorthand only "bold" and heavier.
constexpr int kFirstBoldWeight = 5;
constexpr int kFirstBoldShorthandWeight = 7;

std::wstring Wide(const std::string& text) {
  std::wstring out;
  Utf8ToWide(text.data(), text.size(), &out);
  return out;
}

std::string Narrow(const std::wstring& text) {
  std::string out;
  WideToUtf8(text.data(), text.size(), &out);
  return out;
}

// Stops at the first character that cannot belong to an integer, so "12.7" gives 12; text without
// a leading number, or with one too large for int, gives 0.
int ReadInteger(const std::string& text) {
  std::istringstream in(text);
  in.imbue(std::locale::classic());
  int value = 0;
  if (!(in >> value)) return 0;
  return value;
}

void EraseFirst(std::string* text, const std::string& word) {
  size_t at = text->find(word);
  if (at != std::string::npos) text->erase(at, word.size());
}

// Works by removal: weight, style and size are each cut out of the local copy w, and what is left
// is the family name. "bold italic 12pt Arial" loses "bold", then "italic", then " 12pt", and
// leaves "Arial" once the leading blanks are trimmed. The order of the steps matters, because a
// word not yet removed would end up in the family.
void ApplyFontShorthand(CRichTextStyle* style, std::string w) {
  int weight = 3;  // "normal"
  for (int i = 0; i < kWeightCount; ++i) {
    size_t at = w.find(kWeights[i]);
    if (at != std::string::npos) {
      weight = i;
      w.erase(at, std::string_view(kWeights[i]).size());
      break;
    }
  }
  uint32_t italic = 0;
  // The weight search may already have taken one "normal"; a further one is the style word, and
  // must go too so that it does not become part of the family name.
  if (w.find("normal") != std::string::npos) {
    EraseFirst(&w, "normal");
  } else if (w.find("italic") != std::string::npos) {
    italic = 1;
    EraseFirst(&w, "italic");
  }
  float size = 0.0f;
  size_t pt = w.size() >= 2 ? w.find("pt") : std::string::npos;
  if (pt != std::string::npos) {
    // The size runs from the last blank before "pt", or from the start of the text when there is
    // none. The blank is cut out with it, and ParseCssFloat skips it when reading.
    size_t blank = w.rfind(' ', pt);
    size_t start = blank == std::string::npos ? 0 : blank;
    size = ParseCssFloat(w.substr(start, pt - start));
    w.erase(start, pt + 2 - start);
  }
  size_t first = w.find_first_not_of(' ');
  if (first != std::string::npos) w.erase(0, first);
  // All four properties are set even when the shorthand leaves some out, so it replaces what
  // earlier declarations gave: without a size in "pt", the size becomes 0.
  style->SetFontStyle(italic);
  style->SetFontWeight(weight >= kFirstBoldShorthandWeight ? 1 : 0);
  style->SetFontSize(size);
  style->SetFontFamily(Wide(DecodeNameEscapes(w)));
}

void ApplyDeclaration(CRichTextStyle* style, const std::string& name, const std::string& value) {
  if (name == "text-align") {
    // An unknown value is stored as 0 (left) and still marks the property present, so it hides an
    // inherited alignment.
    uint32_t align = value == "right" ? 1 : value == "center" ? 2 : value == "justify" ? 3 : 0;
    style->SetTextAlign(align);
  } else if (name == "vertical-align") {
    size_t pt = value.find("pt");
    style->SetVerticalAlign(ReadInteger(pt == std::string::npos ? value : value.substr(0, pt)));
  } else if (name == "color") {
    style->SetColor(ParseCssColor(value));
  } else if (name == "font-size") {
    style->SetFontSize(ParseCssFloat(value));
  } else if (name == "font-weight") {
    // The whole value must match an entry here, while the shorthand searches for it inside the
    // text. "500" is index 5 and counts as bold here, but stays below the shorthand's threshold of
    // 7. An unknown value keeps -1 and gives 0.
    int position = -1;
    for (int i = 0; i < kWeightCount; ++i) {
      if (value == kWeights[i]) position = i;
    }
    style->SetFontWeight(position >= kFirstBoldWeight ? 1 : 0);
  } else if (name == "font-style") {
    style->SetFontStyle(value == "italic" ? 1 : 0);
  } else if (name == "font-family") {
    style->SetFontFamily(Wide(value));
  } else if (name == "text-decoration") {
    uint32_t decoration = 0;
    // Both spellings are stored as 1, which ComposeCssStyleUtf8 writes as "word"; the value 4,
    // written as "underline", never comes from this reader.
    if (value == "word" || value == "underline") {
      decoration = 1;
    } else if (value == "line-through") {
      decoration = 2;
    } else if (value == "word line-through" || value == "underline line-through") {
      decoration = 3;
    }
    style->SetTextDecoration(decoration);
  } else if (name == "font-stretch") {
    style->SetFontStretch(Wide(value));
  } else if (name == "font") {
    ApplyFontShorthand(style, value);
  }
}

std::string FormatGeneral(float value) {
  // %g writes at most six significant digits and drops trailing zeros (12 gives "12", 10.5 gives
  // "10.5"), so the buffer has ample room.
  char buffer[64];
  std::snprintf(buffer, sizeof buffer, "%g", static_cast<double>(value));
  return buffer;
}

}  // namespace

float ParseCssFloat(const std::string& text) {
  std::string number = text;
  if (text.size() >= 2) {
    size_t pt = text.find("pt");
    if (pt != std::string::npos) number = text.substr(0, pt);
  }
  std::istringstream in(number);
  in.imbue(std::locale::classic());
  float value = 0.0f;
  if (!(in >> value)) return 0.0f;
  return value;
}

std::string DecodeNameEscapes(const std::string& text) {
  if (text.find('#') == std::string::npos) return text;
  std::string out;
  out.reserve(text.size());
  for (size_t i = 0; i < text.size(); ++i) {
    // Two characters must follow the "#": "A#42" gives "AB", while the "#" of a final "#4" is
    // copied as it stands.
    if (text[i] == '#' && i + 2 < text.size()) {
      out.push_back(HexDecodeBytes(CPdfiumByteString(text.substr(i + 1, 2))).c_str()[0]);
      i += 2;
    } else {
      out.push_back(text[i]);
    }
  }
  return out;
}

void ParseCssStyleUtf8(CRichTextStyle* style, const std::string& text) {
  if (style == nullptr) return;
  for (const CssDeclaration& d : ParseCssDeclarationList(text)) ApplyDeclaration(style, d.name, d.value);
}

void ParseCssStyle(CRichTextStyle* style, const std::wstring& text) { ParseCssStyleUtf8(style, Narrow(text)); }

std::string ComposeCssStyleUtf8(const CRichTextStyle& style) {
  static constexpr const char* kAlign[] = {"left", "right", "center", "justify"};
  static constexpr const char* kDecoration[] = {"", "word", "line-through", "word line-through", "underline"};
  std::string out;
  auto add = [&](const char* name, const std::string& value) {
    out += name;
    out += ": ";
    out += value;
    out += ";";
  };
  // The setter stores any number, so the upper bound is what keeps the index inside kAlign; a
  // larger value is left out.
  if (style.IsPresent(kRichTextAlign) && style.GetTextAlign() <= kRichAlignJustify) {
    add("text-align", kAlign[style.GetTextAlign()]);
  }
  // A zero offset is not written even when present, so the property is absent after reading the
  // text back.
  if (style.IsPresent(kRichVerticalAlign) && style.GetVerticalAlign() != 0) {
    add("vertical-align", std::to_string(style.GetVerticalAlign()) + "pt");
  }
  if (style.IsPresent(kRichColor)) add("color", FormatColorHex(style.GetColor()));
  if (style.IsPresent(kRichFontSize)) add("font-size", FormatGeneral(style.GetFontSize()) + "pt");
  if (style.IsPresent(kRichFontWeight)) add("font-weight", style.GetFontWeight() != 0 ? "bold" : "normal");
  if (style.IsPresent(kRichFontStyle)) add("font-style", style.GetFontStyle() != 0 ? "italic" : "normal");
  if (style.IsPresent(kRichFontFamily)) add("font-family", Narrow(style.GetFontFamily()));
  uint32_t decoration = style.GetTextDecoration();
  // Leaves 1 to 4 as indexes into kDecoration. A present "none" is not written, so it does not
  // survive a round trip either.
  if (style.IsPresent(kRichTextDecoration) && decoration != 0 && decoration <= kRichDecorationUnderline) {
    add("text-decoration", kDecoration[decoration]);
  }
  if (style.IsPresent(kRichFontStretch) && !style.GetFontStretch().empty()) {
    add("font-stretch", Narrow(style.GetFontStretch()));
  }
  return out;
}

std::wstring ComposeCssStyle(const CRichTextStyle& style) { return Wide(ComposeCssStyleUtf8(style)); }
