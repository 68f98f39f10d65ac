#include "platform/pdf/text/pdfium_text_collector.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <functional>
#include <unordered_map>
#include <vector>

#include "platform/pdf/base/limits.h"
#include "platform/pdf/font/pdfium_cid_font.h"
#include "platform/pdf/font/pdfium_font.h"
#include "platform/pdf/object/pdfium_nesting_chain.h"
#include "platform/pdf/page/pdfium_form.h"
#include "platform/pdf/page/pdfium_form_object.h"
#include "platform/pdf/page/pdfium_page_objects.h"
#include "platform/pdf/page/pdfium_text_object.h"
#include "platform/pdf/render/pdfium_oc_context.h"
#include "platform/pdf/text/pdfium_text_flow.h"

namespace {

// Ascent and descent in thousandths of the em used when the font's are
// missing or make no sense.
constexpr int kDefaultAscent = 800;
constexpr int kDefaultDescent = -200;

// The font's ascent and descent, in ems, with fallbacks for fonts whose
// values are missing, reversed or far outside the em.
void FontExtent(const CPdfiumFont* font, float* ascent, float* descent) {
  int a = font ? font->GetTypeAscent() : kDefaultAscent;
  int d = font ? font->GetTypeDescent() : kDefaultDescent;
  if (d > 0) d = -d;
  if (a <= d || a > 2000 || d < -2000 || (a == 0 && d == 0)) {
    a = kDefaultAscent;
    d = kDefaultDescent;
  }
  *ascent = a / 1000.0f;
  *descent = d / 1000.0f;
}

// Distinct codes whose Unicode, width and extent one walk keeps; the
// cache starts over when it is full.
constexpr size_t kMaxCachedGlyphs = 65536;

// What a code of a font gives the text page, in thousandths of the em.
struct GlyphFacts {
  CPdfiumWideString unicode;
  float width = 0;
  // The glyph's ink from bottom to top, or the font's descent and ascent
  // when the glyph has none or is unknown.
  float bottom = 0;
  float top = 0;
};

struct GlyphKey {
  const CPdfiumFont* font;
  uint32_t code;
  bool operator==(const GlyphKey& other) const = default;
};

struct GlyphKeyHash {
  size_t operator()(const GlyphKey& key) const {
    return std::hash<const void*>()(key.font) ^ (static_cast<size_t>(key.code) * 0x9E3779B97F4A7C15ull);
  }
};

class Walker {
 public:
  Walker(CPdfiumOcContext* context, CPdfiumTextFlow* flow) : context_(context), flow_(flow) {}

  // False once the flow is full.
  bool Walk(const CPdfiumPageObjects* holder, const CPdfiumMatrix& toPage) {
    for (PdfiumObjectPosition pos = holder->GetHeadPosition(); pos; pos = CPdfiumPageObjects::GetNextPosition(pos)) {
      const CPdfiumPageObject* object = CPdfiumPageObjects::GetObjectAt(pos);
      if (!object) continue;
      if (context_ && !context_->CheckObjectVisible(object)) continue;
      if (const CPdfiumTextObject* text = object->AsText()) {
        if (!AddText(text, toPage)) return false;
      } else if (const CPdfiumFormObject* form = object->AsForm()) {
        if (!form->GetForm()) continue;
        CPdfiumNestingChain::Scope scope(chain_, form->GetForm()->GetStream());
        if (scope && !Walk(form->GetForm(), form->formMatrix * toPage)) return false;
      }
    }
    return true;
  }

 private:
  const GlyphFacts& Facts(CPdfiumFont* font, uint32_t code, float ascent, float descent) {
    GlyphKey key{font, code};
    auto found = glyphs_.find(key);
    if (found != glyphs_.end()) return found->second;
    if (glyphs_.size() >= kMaxCachedGlyphs) glyphs_.clear();
    GlyphFacts facts;
    facts.bottom = descent * 1000.0f;
    facts.top = ascent * 1000.0f;
    if (font) {
      facts.unicode = font->UnicodeFromCharCode(code);
      facts.width = static_cast<float>(font->GetCharWidthF(code));
      CPdfiumIntRect ink = font->GetCharBBox(code);
      if (ink.top > ink.bottom) {
        facts.bottom = static_cast<float>(ink.bottom);
        facts.top = static_cast<float>(ink.top);
      }
    }
    return glyphs_.emplace(key, facts).first->second;
  }

  bool AddText(const CPdfiumTextObject* text, const CPdfiumMatrix& toPage) {
    CPdfiumFont* font = text->GetFont();
    const float size = text->GetFontSize();
    const CPdfiumMatrix matrix = text->GetTextMatrix() * toPage;
    CPdfiumCIDFont* cid = font ? font->AsCIDFont() : nullptr;
    const bool vertical = cid && cid->IsVertWriting();
    float ascent = 0;
    float descent = 0;
    FontExtent(font, &ascent, &descent);

    // The matrix without the font size, for the drawn character's record.
    CPdfiumTextDrawnChar drawn;
    drawn.fontSize = size * (vertical ? matrix.GetXUnit() : matrix.GetYUnit());
    drawn.matrix = matrix;
    drawn.vertical = vertical;
    drawn.textObject = text;

    const std::vector<uint32_t>& codes = text->GetCharCodes();
    const std::vector<float>& positions = text->GetCharPositions();
    for (size_t i = 0; i < codes.size(); ++i) {
      const uint32_t code = codes[i];
      if (code == CPdfiumTextObject::kCharKerning) continue;
      const float position = i == 0 ? 0.0f : (i - 1 < positions.size() ? positions[i - 1] : 0.0f);
      const GlyphFacts& facts = Facts(font, code, ascent, descent);
      const float width = facts.width * size / 1000.0f;
      // The advance is the glyph's width alone: character and word spacing
      // show as gaps, which some producers use in place of spaces.
      CPdfiumTextObject::ItemInfo item = text->GetItemInfo(i);
      CPdfiumRect box;
      if (vertical) {
        uint16_t cidValue = static_cast<uint16_t>(cid->CIDFromCharCode(code));
        float advance = cid->GetVertWidth(cidValue) * size / 1000.0f;
        drawn.origin = matrix.Transform(CPdfiumPoint(0, position));
        drawn.end = matrix.Transform(CPdfiumPoint(0, position + advance));
        box = CPdfiumRect::FromLRBT(item.x, item.x + width, item.y + descent * size, item.y + ascent * size);
      } else {
        drawn.origin = matrix.Transform(CPdfiumPoint(position, 0));
        drawn.end = matrix.Transform(CPdfiumPoint(position + width, 0));
        box = CPdfiumRect::FromLRBT(position, position + width, facts.bottom * size / 1000.0f,
                                    facts.top * size / 1000.0f);
      }
      box.Normalize();
      drawn.box = matrix.TransformRect(box);
      drawn.charCode = code;
      drawn.unicode = facts.unicode;
      if (!flow_->Add(drawn)) return false;
    }
    return true;
  }

  CPdfiumOcContext* context_;
  CPdfiumTextFlow* flow_;
  std::unordered_map<GlyphKey, GlyphFacts, GlyphKeyHash> glyphs_;
  CPdfiumNestingChain chain_;
};

}  // namespace

void CPdfiumTextCollector::Collect(const CPdfiumPageObjects* holder, CPdfiumOcContext* context,
                                   CPdfiumTextFlow* flow) {
  if (!holder || !flow) return;
  Walker walker(context, flow);
  walker.Walk(holder, CPdfiumMatrix());
}
