#pragma once

// The writer objects text reaches: runs with their character properties,
// hyperlinks, paragraphs with their paragraph properties, stand-alone text
// lines, and the text frame of a page with its paragraphs and line boxes.
// Slots are listed in order; slots the exporters never call are declared
// with an empty default so that the numbering stays that of the writers.
// Objects may be answered empty wherever a shared pointer is returned.

#include <cstdint>
#include <memory>
#include <string>

#include "layout/export/layout_item.h"
#include "layout/export/list_label.h"

class ITableTarget;

// Character properties of one run.
class IRunProperties {
 public:
  // Slot 0.
  virtual void SetBold(int32_t on) = 0;
  // Slot 1: not called by the exporters.
  virtual void Reserved1() {}
  // Slots 2, 3: `kind` is always 0 here.
  virtual void SetColor(int32_t kind, uint8_t red, uint8_t green, uint8_t blue) = 0;
  virtual void SetBackgroundColor(int32_t kind, uint8_t red, uint8_t green, uint8_t blue) = 0;
  // Slots 4, 5.
  virtual void SetItalic(int32_t on) = 0;
  virtual void SetStrike(int32_t on) = 0;
  // Slot 6: not called.
  virtual void Reserved6() {}
  // Slot 7: a font family name.
  virtual void SetFontName(const std::wstring& name) = 0;
  // Slot 8: character spacing in text-spacing units.
  virtual void SetSpacing(int32_t spacing) = 0;
  // Slot 9: font-size units.
  virtual void SetFontSize(int32_t size) = 0;
  // Slot 10: 1 single underline.
  virtual void SetUnderline(int32_t kind) = 0;
  // Slot 11: not called.
  virtual void Reserved11() {}
  // Slot 12: not called by the exporters.
  virtual void SetVerticalAlign(int32_t) {}
  // Slot 13: the run's baseline raised (positive) or lowered (negative)
  // from its line's, in font-size units (Word 97: half-points; PowerPoint
  // 97: master units); called only for a shifted run.
  virtual void SetBaselineShift(int32_t) {}
  // Slot 14.
  virtual void SetShadow(int32_t on) = 0;
  // Slot 15: the run's text stays in the document, to be found and copied,
  // but is not painted (the text layer of a searchable scan over its page
  // image); called only for such a run. Writers without the means ignore it.
  virtual void SetInvisible(int32_t) {}
  // Slot 16: horizontal scale in percent.
  virtual void SetScale(int32_t percent) = 0;
  // Slots 17, 18.
  virtual ~IRunProperties() = default;
};

class IWriterRun {
 public:
  // Slot 0.
  virtual std::shared_ptr<IRunProperties> NewProperties() = 0;
  // Slot 1: the run's text; `flag` is always 1 here.
  virtual void SetText(const std::wstring& text, int32_t flag) = 0;
  // Slots 2, 3.
  virtual ~IWriterRun() = default;
};

// Link kinds passed on to a writer unchanged: the text stages' PageLinkKind
// values, and 1 for a web address found in the text.
class IWriterHyperlink : public ILayoutItem {
 public:
  // Slot 4: a run inside the hyperlink.
  virtual std::shared_ptr<IWriterRun> NewRun(int32_t enclosure) = 0;
  // Slot 5: not called by the exporters.
  virtual std::wstring GetTarget() { return {}; }
  // Slot 6: the link's target text and kind.
  virtual void SetTarget(const std::wstring& target, int32_t kind) = 0;
  // Slot 7: the link's text colour.
  virtual void SetColor(uint8_t red, uint8_t green, uint8_t blue) = 0;
  // Slots 8, 9.
  virtual ~IWriterHyperlink() = default;
};

// Paragraph properties. Spacing and indents come twice, against the frame
// rectangle (the presentation writers use them) and against the cursor
// box (the word-processing writers use them).
class IParagraphProperties {
 public:
  // Slot 0: 0 left, 1 centre, 2 right, 3 justified, 4 distributed, 5 Thai
  // distributed, 6 justified low.
  virtual void SetAlignment(int32_t alignment) = 0;
  // Slots 1 to 5: not called by the exporters.
  virtual void Reserved1() {}
  virtual void Reserved2() {}
  virtual void Reserved3() {}
  virtual void Reserved4() {}
  virtual void Reserved5() {}
  // Slot 6: exact line pitch in text-spacing units.
  virtual void SetFrameLineSpacing(int32_t spacing) = 0;
  // Slots 7, 8: text-spacing units.
  virtual void SetFrameSpaceBefore(int32_t space) = 0;
  virtual void SetBoxSpaceBefore(int32_t space) = 0;
  // Slot 9: not called.
  virtual void Reserved9() {}
  // Slot 10: exact line pitch in text-spacing units.
  virtual void SetBoxLineSpacing(int32_t spacing) = 0;
  // Slot 11: not called.
  virtual void Reserved11() {}
  // Slots 12 to 15: writer units.
  virtual void SetFrameLeftIndent(int32_t indent) = 0;
  virtual void SetBoxLeftIndent(int32_t indent) = 0;
  virtual void SetFrameRightIndent(int32_t indent) = 0;
  virtual void SetBoxRightIndent(int32_t indent) = 0;
  // Slot 16: 0 or 1.
  virtual void SetRightToLeft(int32_t rightToLeft) = 0;
  // Slot 17: writer units, negative for a hanging first line.
  virtual void SetFirstLineIndent(int32_t indent) = 0;
  // Slots 18, 19: true when the writer draws the label itself.
  virtual bool SetNumbering(std::shared_ptr<CNumberingLabel> label) = 0;
  virtual bool SetBullet(std::shared_ptr<CBulletLabel> label) = 0;
  // Slots 20, 21.
  virtual ~IParagraphProperties() = default;
  // Slot 22: a tab written after a word whose text ends (with half a
  // space) `from` writer units from the paragraph's left margin, to stop
  // where the next word starts, `to` units from it; `spaces` is the count
  // of spaces that come nearest to the gap, for a writer that cannot set
  // the stop. For a writer whose runs carry no spacing (the exporters call
  // it for PowerPoint 97 only); others ignore it.
  virtual void AddTab(int32_t, int32_t, int32_t) {}
};

class IWriterParagraph : public ILayoutItem {
 public:
  // Slot 4.
  virtual std::shared_ptr<IParagraphProperties> NewProperties() = 0;
  // Slot 5: a run with an enclosed-character code (0 none).
  virtual std::shared_ptr<IWriterRun> NewRun(int32_t enclosure) = 0;
  // Slot 6.
  virtual std::shared_ptr<IWriterHyperlink> NewHyperlink() = 0;
  // Slot 7: not called by the exporters.
  virtual std::wstring GetEndText() { return {}; }
  // Slot 8: completes the paragraph; the result is the writer's and is
  // dropped at once.
  virtual std::shared_ptr<void> Finish() = 0;
  // Slots 9, 10.
  virtual ~IWriterParagraph() = default;
};

// A stand-alone line of text (ILayoutPage::AddTextLine, ILayoutGroup::
// AddTextLine).
class ITextLineTarget : public ILayoutItem {
 public:
  // Slot 4.
  virtual std::shared_ptr<IWriterParagraph> NewParagraph() = 0;
  // Slot 5: not called by the exporters.
  virtual int32_t GetRotation() { return 0; }
  // Slot 6: degrees.
  virtual void SetRotation(int32_t degrees) = 0;
  // Slot 7: not called.
  virtual uint8_t IsVertical() { return 0; }
  // Slot 8.
  virtual void SetVertical(uint8_t vertical) = 0;
  // Slot 9.
  virtual void SetFillColor(uint8_t red, uint8_t green, uint8_t blue) = 0;
  // Slot 10: not called.
  virtual void SetFillOpacity(uint32_t) {}
  // Slots 11, 12: the rule drawn around the line.
  virtual void SetRuleColor(uint8_t red, uint8_t green, uint8_t blue) = 0;
  virtual void SetRuleWidth(float points) = 0;
  // Slot 13: called with 1 when every paragraph of the line holds one line
  // of the page, so that a reader whose substitute font is wider than the
  // page's never breaks it. Writers whose boxes do not wrap ignore it.
  virtual void SetSingleLine(uint8_t) {}
  // Slots 14, 15.
  virtual ~ITextLineTarget() = default;
};

// The writer box of one line (or piece of a line) inside a paragraph of a
// text frame.
class IBoxTarget : public ILayoutItem {
 public:
  // Slot 4: a new paragraph in the box.
  virtual std::shared_ptr<IWriterParagraph> NewParagraph() = 0;
  // Slots 5, 6: not called by the exporters.
  virtual void Reserved5() {}
  virtual void Reserved6() {}
  // Slot 7: a table in the box.
  virtual std::shared_ptr<ITableTarget> NewTable() = 0;
  // Slot 8: writer units left free after the line.
  virtual void SetTrailingSpace(int32_t space) = 0;
  // Slot 9.
  virtual void SetVertical(uint8_t vertical) = 0;
  // Slot 10: the extent of the line in writer units.
  virtual void SetLineExtent(int32_t extent) = 0;
  // Slot 11: called with 1, before the box's first paragraph, when each
  // word block of the piece is one line of the page (as for
  // ITextLineTarget::SetSingleLine). Writers whose boxes do not wrap ignore it.
  virtual void SetSingleLine(uint8_t) {}
  // Slots 12, 13.
  virtual ~IBoxTarget() = default;
};

// A paragraph of a writer text frame.
class IFrameParagraphTarget : public ILayoutItem {
 public:
  // Slot 4.
  virtual std::shared_ptr<IBoxTarget> NewLineBox() = 0;
  // Slots 5, 6.
  virtual ~IFrameParagraphTarget() = default;
};

// The text frame of a page (ILayoutPage::AddTextFrame).
class ITextFrameTarget : public ILayoutItem {
 public:
  // Slot 4.
  virtual std::shared_ptr<IFrameParagraphTarget> NewParagraph() = 0;
  // Slots 5, 6.
  virtual ~ITextFrameTarget() = default;
};
