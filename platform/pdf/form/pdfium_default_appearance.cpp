#include "platform/pdf/form/pdfium_default_appearance.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <string>
#include <string_view>
#include <vector>

#include "platform/pdf/base/pdfium_real_format.h"
#include "platform/pdf/object/pdfium_serializer.h"
#include "platform/pdf/object/pdfium_syntax_chars.h"
#include "platform/pdf/object/pdfium_syntax_parser.h"

namespace {

enum class TokenKind { kName, kNumber, kOther, kOperator };

struct Token {
  TokenKind kind;
  std::string_view text;
};

bool IsNumberText(std::string_view text) {
  bool digit = false;
  for (char c : text) {
    if (c >= '0' && c <= '9') {
      digit = true;
    } else if (c != '+' && c != '-' && c != '.') {
      return false;
    }
  }
  return digit;
}

// Splits content-stream text into tokens. Strings, arrays and dictionary
// brackets become kOther operands, so that they keep operators from
// counting them as numbers or names.
std::vector<Token> Tokenize(std::string_view text) {
  std::vector<Token> tokens;
  size_t i = 0;
  const size_t n = text.size();
  while (i < n) {
    uint8_t c = static_cast<uint8_t>(text[i]);
    if (PdfiumIsWhiteSpace(c)) {
      ++i;
    } else if (c == '%') {
      while (i < n && text[i] != '\r' && text[i] != '\n') ++i;
    } else if (c == '(') {
      size_t start = i++;
      int depth = 1;
      while (i < n && depth > 0) {
        if (text[i] == '\\') {
          i += 2;
          continue;
        }
        if (text[i] == '(') ++depth;
        if (text[i] == ')') --depth;
        ++i;
      }
      tokens.push_back({TokenKind::kOther, text.substr(start, std::min(i, n) - start)});
    } else if (c == '<' || c == '>' || c == '[' || c == ']' || c == '{' || c == '}' || c == ')') {
      size_t start = i++;
      if (c == '<' && i < n && text[i] != '<') {
        while (i < n && text[i] != '>') ++i;
        if (i < n) ++i;
      } else if ((c == '<' || c == '>') && i < n && text[i] == c) {
        ++i;
      }
      tokens.push_back({TokenKind::kOther, text.substr(start, i - start)});
    } else if (c == '/') {
      size_t start = i++;
      while (i < n && PdfiumIsRegular(static_cast<uint8_t>(text[i]))) ++i;
      tokens.push_back({TokenKind::kName, text.substr(start, i - start)});
    } else {
      size_t start = i;
      while (i < n && PdfiumIsRegular(static_cast<uint8_t>(text[i]))) ++i;
      std::string_view word = text.substr(start, i - start);
      tokens.push_back({IsNumberText(word) ? TokenKind::kNumber : TokenKind::kOperator, word});
    }
  }
  return tokens;
}

float ToFloat(std::string_view text) { return std::strtof(std::string(text).c_str(), nullptr); }

uint32_t Channel(float value) { return static_cast<uint32_t>(std::lround(std::clamp(value, 0.0f, 1.0f) * 255.0f)); }

uint32_t PackColor(PdfiumMKColorType type, const float* c) {
  float r = 0, g = 0, b = 0;
  switch (type) {
    case PdfiumMKColorType::kTransparent:
      return 0;
    case PdfiumMKColorType::kGray:
      r = g = b = c[0];
      break;
    case PdfiumMKColorType::kRGB:
      r = c[0];
      g = c[1];
      b = c[2];
      break;
    case PdfiumMKColorType::kCMYK:
      r = (1 - c[0]) * (1 - c[3]);
      g = (1 - c[1]) * (1 - c[3]);
      b = (1 - c[2]) * (1 - c[3]);
      break;
  }
  return 0xFF000000u | Channel(r) << 16 | Channel(g) << 8 | Channel(b);
}

CPdfiumByteString RgbOperator(uint32_t argb, const char* op) {
  CPdfiumByteString text;
  for (int shift : {16, 8, 0}) {
    text += PdfiumRealToString(static_cast<float>((argb >> shift) & 0xFF) / 255.0f);
    text += " ";
  }
  text += op;
  return text;
}

// The operator of a colour of `count` components: G, RG or K, in lower case
// for the fill; empty for another count.
CPdfiumByteString ComponentOperator(const float* components, int count, bool stroke) {
  const char* op = nullptr;
  switch (count) {
    case 1: op = stroke ? "G" : "g"; break;
    case 3: op = stroke ? "RG" : "rg"; break;
    case 4: op = stroke ? "K" : "k"; break;
    default: return CPdfiumByteString();
  }
  CPdfiumByteString text;
  for (int i = 0; i < count; ++i) {
    text += PdfiumRealToString(components[i]);
    text += " ";
  }
  text += op;
  return text;
}

}  // namespace

struct CPdfiumDefaultAppearance::Parsed {
  struct Color {
    PdfiumMKColorType type = PdfiumMKColorType::kTransparent;
    float components[4] = {0, 0, 0, 0};
    CPdfiumByteString text;
  };
  CPdfiumByteString fontText;
  CPdfiumByteString fontName;
  float fontSize = 0;
  Color stroke;
  Color fill;
  CPdfiumByteString matrixText;
  CPdfiumMatrix matrix;
  bool hasMatrix = false;
};

CPdfiumDefaultAppearance::Parsed CPdfiumDefaultAppearance::Parse() const {
  Parsed parsed;
  std::vector<Token> tokens = Tokenize(da_.AsView());
  size_t operandStart = 0;
  for (size_t i = 0; i < tokens.size(); ++i) {
    if (tokens[i].kind != TokenKind::kOperator) continue;
    std::string_view op = tokens[i].text;
    size_t available = i - operandStart;
    auto operandsAre = [&](size_t count, bool nameFirst) {
      if (available < count) return false;
      for (size_t k = 0; k < count; ++k) {
        TokenKind want = (nameFirst && k == 0) ? TokenKind::kName : TokenKind::kNumber;
        if (tokens[i - count + k].kind != want) return false;
      }
      return true;
    };
    auto textOf = [&](size_t count) {
      CPdfiumByteString text;
      for (size_t k = i - count; k <= i; ++k) {
        if (!text.IsEmpty()) text += " ";
        text += tokens[k].text;
      }
      return text;
    };
    auto readColor = [&](Parsed::Color* color, size_t count, PdfiumMKColorType type) {
      if (!operandsAre(count, false)) return;
      color->type = type;
      for (size_t k = 0; k < 4; ++k) color->components[k] = k < count ? ToFloat(tokens[i - count + k].text) : 0;
      color->text = textOf(count);
    };
    if (op == "Tf") {
      if (operandsAre(2, true)) {
        parsed.fontName = CPdfiumSyntaxParser::DecodeName(tokens[i - 2].text.substr(1));
        parsed.fontSize = ToFloat(tokens[i - 1].text);
        parsed.fontText = textOf(2);
      }
    } else if (op == "G" || op == "g") {
      readColor(op == "G" ? &parsed.stroke : &parsed.fill, 1, PdfiumMKColorType::kGray);
    } else if (op == "RG" || op == "rg") {
      readColor(op == "RG" ? &parsed.stroke : &parsed.fill, 3, PdfiumMKColorType::kRGB);
    } else if (op == "K" || op == "k") {
      readColor(op == "K" ? &parsed.stroke : &parsed.fill, 4, PdfiumMKColorType::kCMYK);
    } else if (op == "Tm") {
      if (operandsAre(6, false)) {
        float m[6];
        for (size_t k = 0; k < 6; ++k) m[k] = ToFloat(tokens[i - 6 + k].text);
        parsed.matrix = CPdfiumMatrix(m[0], m[1], m[2], m[3], m[4], m[5]);
        parsed.hasMatrix = true;
        parsed.matrixText = textOf(6);
      }
    }
    operandStart = i + 1;
  }
  return parsed;
}

void CPdfiumDefaultAppearance::Rebuild(Part part, CPdfiumByteString text) {
  Parsed parsed = Parse();
  CPdfiumByteString parts[4] = {parsed.fontText, parsed.stroke.text, parsed.fill.text, parsed.matrixText};
  parts[static_cast<int>(part)] = std::move(text);
  CPdfiumByteString rebuilt;
  for (const CPdfiumByteString& piece : parts) {
    if (piece.IsEmpty()) continue;
    if (!rebuilt.IsEmpty()) rebuilt += " ";
    rebuilt += piece;
  }
  da_ = rebuilt;
}

bool CPdfiumDefaultAppearance::HasFont() const { return !Parse().fontText.IsEmpty(); }

CPdfiumByteString CPdfiumDefaultAppearance::GetFontName() const { return Parse().fontName; }

float CPdfiumDefaultAppearance::GetFontSize() const { return Parse().fontSize; }

void CPdfiumDefaultAppearance::SetFont(const CPdfiumByteString& name, float size) {
  std::string text;
  PdfiumAppendName(name.AsView(), &text);
  text += " ";
  text += PdfiumRealToString(size).AsView();
  text += " Tf";
  Rebuild(Part::kFont, CPdfiumByteString(text));
}

bool CPdfiumDefaultAppearance::HasStrokeColor() const {
  return Parse().stroke.type != PdfiumMKColorType::kTransparent;
}

bool CPdfiumDefaultAppearance::HasFillColor() const { return Parse().fill.type != PdfiumMKColorType::kTransparent; }

uint32_t CPdfiumDefaultAppearance::GetStrokeColor() const {
  Parsed parsed = Parse();
  return PackColor(parsed.stroke.type, parsed.stroke.components);
}

uint32_t CPdfiumDefaultAppearance::GetFillColor() const {
  Parsed parsed = Parse();
  return PackColor(parsed.fill.type, parsed.fill.components);
}

PdfiumMKColorType CPdfiumDefaultAppearance::GetFillColorComponents(float components[4]) const {
  Parsed parsed = Parse();
  std::copy(parsed.fill.components, parsed.fill.components + 4, components);
  return parsed.fill.type;
}

PdfiumMKColorType CPdfiumDefaultAppearance::GetStrokeColorComponents(float components[4]) const {
  Parsed parsed = Parse();
  std::copy(parsed.stroke.components, parsed.stroke.components + 4, components);
  return parsed.stroke.type;
}

void CPdfiumDefaultAppearance::SetStrokeColor(uint32_t argb) { Rebuild(Part::kStroke, RgbOperator(argb, "RG")); }

void CPdfiumDefaultAppearance::SetFillColor(uint32_t argb) { Rebuild(Part::kFill, RgbOperator(argb, "rg")); }

bool CPdfiumDefaultAppearance::SetStrokeColorComponents(const float* components, int count) {
  CPdfiumByteString text = components ? ComponentOperator(components, count, true) : CPdfiumByteString();
  if (text.IsEmpty()) return false;
  Rebuild(Part::kStroke, std::move(text));
  return true;
}

bool CPdfiumDefaultAppearance::SetFillColorComponents(const float* components, int count) {
  CPdfiumByteString text = components ? ComponentOperator(components, count, false) : CPdfiumByteString();
  if (text.IsEmpty()) return false;
  Rebuild(Part::kFill, std::move(text));
  return true;
}

CPdfiumByteString CPdfiumDefaultAppearance::GetFillColorText() const { return Parse().fill.text; }

bool CPdfiumDefaultAppearance::HasTextMatrix() const { return Parse().hasMatrix; }

CPdfiumMatrix CPdfiumDefaultAppearance::GetTextMatrix() const { return Parse().matrix; }

void CPdfiumDefaultAppearance::SetTextMatrix(const CPdfiumMatrix& matrix) {
  CPdfiumByteString text;
  for (float value : {matrix.a, matrix.b, matrix.c, matrix.d, matrix.e, matrix.f}) {
    text += PdfiumRealToString(value);
    text += " ";
  }
  text += "Tm";
  Rebuild(Part::kMatrix, text);
}
