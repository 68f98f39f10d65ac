#pragma once

// CDirectionVisitor: what the right-to-left pass does to each paragraph
// of a frame. The angle is the frame's turn against the page; only
// unturned frames (angle 0) are reordered, and the paragraphs of turned
// frames keep mark 0, since their text is left as it is.

#include <cstdint>

class CTextLine;
class CTextParagraph;

class CDirectionVisitor {
 public:
  virtual ~CDirectionVisitor() = default;

  // Reorders a right-to-left paragraph and writes its mark.
  virtual void Visit(CTextParagraph* paragraph) = 0;
  // Reorders one line not yet set into paragraphs (a frame's raw lines,
  // as the spreadsheet outputs read them) when it is right to left on its
  // own, its words mirrored within the line's own extent.
  virtual void VisitLine(CTextLine* line) = 0;
  void SetAngle(uint32_t degrees) { angle_ = degrees; }
  uint32_t GetAngle() const { return angle_; }

 private:
  uint32_t angle_ = 0;
};

// The character pass: every word of each line of a right-to-left
// paragraph is reordered; mark 1.
class CCharDirectionVisitor : public CDirectionVisitor {
 public:
  void Visit(CTextParagraph* paragraph) override;
  void VisitLine(CTextLine* line) override;
};

// The word pass: leading left-to-right and number words of the
// paragraph's first line with other words keep their places; mark 2.
class CWordDirectionVisitor : public CDirectionVisitor {
 public:
  void Visit(CTextParagraph* paragraph) override;
  void VisitLine(CTextLine* line) override;
};
