#include "platform/pdf/form/pdfium_variable_text.h"

#include <algorithm>
#include <cmath>

#include "platform/pdf/base/limits.h"
#include "platform/pdf/base/pdfium_real_format.h"
#include "platform/pdf/font/pdfium_font.h"
#include "platform/pdf/object/pdfium_serializer.h"

namespace {

void AppendNumber(float value, std::string* out) {
  out->append(PdfiumRealToString(value).AsView());
  out->push_back(' ');
}

}  // namespace

std::vector<CPdfiumVariableText::Glyph> CPdfiumVariableText::Encode() const {
  std::vector<Glyph> glyphs;
  if (!font_) return glyphs;
  const size_t length = std::min(text_.GetLength(), pdfium_limits::kMaxAppearanceTextChars);
  uint32_t passwordCode = CPdfiumFont::kInvalidCharCode;
  if (passwordChar_) passwordCode = font_->CharCodeFromUnicode(passwordChar_);
  size_t kept = 0;
  for (size_t i = 0; i < length; ++i) {
    wchar_t ch = text_[i];
    if (ch == L'\r' || ch == L'\n') {
      if (ch == L'\r' && i + 1 < length && text_[i + 1] == L'\n') ++i;
      if (multiLine_) glyphs.push_back({0, false, true});
      continue;
    }
    if (limit_ > 0 && kept >= static_cast<size_t>(limit_)) break;
    uint32_t code = passwordChar_ ? passwordCode : font_->CharCodeFromUnicode(ch);
    if (code == CPdfiumFont::kInvalidCharCode) continue;
    glyphs.push_back({code, !passwordChar_ && ch == L' ', false});
    ++kept;
  }
  return glyphs;
}

bool CPdfiumVariableText::CanEncodeText() const {
  if (!font_) return false;
  if (passwordChar_) return font_->CharCodeFromUnicode(passwordChar_) != CPdfiumFont::kInvalidCharCode;
  for (wchar_t ch : text_) {
    if (ch == L'\r' || ch == L'\n') continue;
    if (font_->CharCodeFromUnicode(ch) == CPdfiumFont::kInvalidCharCode) return false;
  }
  return true;
}

float CPdfiumVariableText::WidthOf(uint32_t code, float size) const {
  return font_ ? static_cast<float>(font_->GetCharWidthF(code)) * size / 1000.0f : 0.0f;
}

float CPdfiumVariableText::Ascent(float size) const {
  int ascent = font_ ? font_->GetTypeAscent() : 0;
  int descent = font_ ? font_->GetTypeDescent() : 0;
  if (ascent <= descent) ascent = 800;
  return static_cast<float>(ascent) * size / 1000.0f;
}

float CPdfiumVariableText::Descent(float size) const {
  int ascent = font_ ? font_->GetTypeAscent() : 0;
  int descent = font_ ? font_->GetTypeDescent() : 0;
  if (ascent <= descent) descent = -200;
  return static_cast<float>(std::min(descent, 0)) * size / 1000.0f;
}

std::vector<CPdfiumVariableText::Line> CPdfiumVariableText::Wrap(const std::vector<Glyph>& glyphs, float size,
                                                               float width) const {
  std::vector<Line> lines(1);
  bool wrap = multiLine_ && autoWrap_;
  size_t lastBlank = 0;  // index in the line's characters after the last blank, 0 for none
  for (const Glyph& glyph : glyphs) {
    if (glyph.lineBreak) {
      lines.emplace_back();
      lastBlank = 0;
      continue;
    }
    Line* line = &lines.back();
    Char ch{glyph.code, line->width, WidthOf(glyph.code, size)};
    if (wrap && !line->chars.empty() && line->width + ch.width > width && !glyph.blank) {
      Line next;
      if (lastBlank > 0 && lastBlank < line->chars.size()) {
        next.chars.assign(line->chars.begin() + static_cast<std::ptrdiff_t>(lastBlank), line->chars.end());
        line->chars.resize(lastBlank);
      }
      // The blanks that end the broken line take no room.
      float kept = 0;
      for (const Char& c : line->chars) kept += c.width;
      line->width = kept;
      float x = 0;
      for (Char& c : next.chars) {
        c.x = x;
        x += c.width;
      }
      next.width = x;
      lines.push_back(std::move(next));
      line = &lines.back();
      lastBlank = 0;
      ch.x = line->width;
    }
    line->chars.push_back(ch);
    line->width += ch.width;
    if (glyph.blank) lastBlank = line->chars.size();
  }
  for (Line& line : lines) {
    // Trailing blanks do not count for alignment.
    float width = line.width;
    for (auto it = line.chars.rbegin(); it != line.chars.rend() && it->code == font_->CharCodeFromUnicode(L' ');
         ++it) {
      width -= it->width;
    }
    line.width = std::max(width, 0.0f);
  }
  return lines;
}

void CPdfiumVariableText::Place(std::vector<Line>* lines, float size) const {
  const float width = plate_.Width();
  const float ascent = Ascent(size);
  const float lineHeight = LineHeight(size);
  for (size_t i = 0; i < lines->size(); ++i) {
    Line& line = (*lines)[i];
    if (multiLine_) {
      line.baseline = plate_.top - ascent - static_cast<float>(i) * lineHeight;
    } else {
      line.baseline = plate_.bottom + (plate_.Height() - lineHeight) / 2.0f - Descent(size);
    }
    float offset = 0;
    if (alignment_ == 1) offset = (width - line.width) / 2.0f;
    if (alignment_ == 2) offset = width - line.width;
    line.left = plate_.left + offset;
    for (Char& ch : line.chars) ch.x += line.left;
  }
}

void CPdfiumVariableText::Layout() {
  lines_.clear();
  std::vector<Glyph> glyphs = Encode();
  const float width = std::max(plate_.Width(), 0.0f);
  const float height = std::max(plate_.Height(), 0.0f);
  if (cells_ > 0 && !multiLine_) {
    const float cell = width / static_cast<float>(cells_);
    float size = fontSize_;
    if (size <= 0) {
      size = height / std::max(LineHeight(1.0f), 0.001f);
      for (const Glyph& glyph : glyphs) {
        float w = WidthOf(glyph.code, 1.0f);
        if (w > 0) size = std::min(size, cell / w);
      }
      size = std::max(size, 1.0f);
    }
    usedSize_ = size;
    Line line;
    line.baseline = plate_.bottom + (height - LineHeight(size)) / 2.0f - Descent(size);
    line.left = plate_.left;
    size_t count = std::min(glyphs.size(), static_cast<size_t>(cells_));
    for (size_t i = 0; i < count; ++i) {
      float w = WidthOf(glyphs[i].code, size);
      line.chars.push_back({glyphs[i].code, plate_.left + cell * static_cast<float>(i) + (cell - w) / 2.0f, w});
    }
    line.width = width;
    lines_.push_back(std::move(line));
    return;
  }
  float size = fontSize_;
  if (size <= 0 && !multiLine_) {
    size = height / std::max(LineHeight(1.0f), 0.001f);
    float textWidth = 0;
    for (const Glyph& glyph : glyphs) textWidth += WidthOf(glyph.code, 1.0f);
    if (textWidth > 0) size = std::min(size, width / textWidth);
    size = std::max(size, 1.0f);
  } else if (size <= 0) {
    size = kDefaultMultiLineFontSize;
    while (size > kMinAutoFontSize) {
      std::vector<Line> trial = Wrap(glyphs, size, width);
      if (static_cast<float>(trial.size()) * LineHeight(size) <= height) break;
      size -= 1.0f;
    }
  }
  usedSize_ = size;
  lines_ = Wrap(glyphs, size, width);
  Place(&lines_, size);
}

std::string CPdfiumVariableText::GenerateTextOperators() const {
  std::string out;
  if (!font_) return out;
  float x = 0, y = 0;
  auto move = [&](float toX, float toY) {
    AppendNumber(toX - x, &out);
    AppendNumber(toY - y, &out);
    out.append("Td\n");
    x = toX;
    y = toY;
  };
  auto show = [&](const std::vector<Char>& chars, size_t from, size_t to) {
    CPdfiumByteString bytes;
    for (size_t i = from; i < to; ++i) font_->AppendChar(&bytes, chars[i].code);
    PdfiumAppendString(bytes.AsView(), false, &out);
    out.append(" Tj\n");
  };
  for (const Line& line : lines_) {
    if (line.chars.empty()) continue;
    if (cells_ > 0 && !multiLine_) {
      for (size_t i = 0; i < line.chars.size(); ++i) {
        move(line.chars[i].x, line.baseline);
        show(line.chars, i, i + 1);
      }
      continue;
    }
    move(line.left, line.baseline);
    show(line.chars, 0, line.chars.size());
  }
  return out;
}
