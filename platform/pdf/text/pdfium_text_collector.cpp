#include "platform/pdf/text/pdfium_text_collector.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "platform/pdf/base/limits.h"
#include "platform/pdf/font/pdfium_cid_font.h"
#include "platform/pdf/font/pdfium_font.h"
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

class Walker {
 public:
  Walker(CPdfiumOcContext* context, CPdfiumTextFlow* flow) : context_(context), flow_(flow) {}

  // False once the flow is full.
  bool Walk(const CPdfiumPageObjects* holder, const CPdfiumMatrix& toPage, int depth) {
    for (PdfiumObjectPosition pos = holder->GetHeadPosition(); pos; pos = CPdfiumPageObjects::GetNextPosition(pos)) {
      const CPdfiumPageObject* object = CPdfiumPageObjects::GetObjectAt(pos);
      if (!object) continue;
      if (context_ && !context_->CheckObjectVisible(object)) continue;
      if (const CPdfiumTextObject* text = object->AsText()) {
        if (!AddText(text, toPage)) return false;
      } else if (const CPdfiumFormObject* form = object->AsForm()) {
        if (!form->GetForm() || depth + 1 >= pdfium_limits::kMaxFormNesting) continue;
        if (!Walk(form->GetForm(), form->formMatrix * toPage, depth + 1)) return false;
      }
    }
    return true;
  }

 private:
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
      const float width = font ? font->GetCharWidthF(code) * size / 1000.0f : 0.0f;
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
        box = CPdfiumRect::FromLRBT(position, position + width, descent * size, ascent * size);
      }
      box.Normalize();
      drawn.box = matrix.TransformRect(box);
      drawn.charCode = code;
      drawn.unicode = font ? font->UnicodeFromCharCode(code) : CPdfiumWideString();
      if (!flow_->Add(drawn)) return false;
    }
    return true;
  }

  CPdfiumOcContext* context_;
  CPdfiumTextFlow* flow_;
};

}  // namespace

void CPdfiumTextCollector::Collect(const CPdfiumPageObjects* holder, CPdfiumOcContext* context,
                                   CPdfiumTextFlow* flow) {
  if (!holder || !flow) return;
  Walker walker(context, flow);
  walker.Walk(holder, CPdfiumMatrix(), 0);
}
