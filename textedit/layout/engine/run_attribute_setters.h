#pragma once

// The attribute setters of one run: font size, font, font and size,
// character and word spacing, colours, render mode, script position,
// bold and italic, underline and strike-through over run characters
// first..last (last -1 or beyond the run: to its end). Each brings the
// range onto segment and text-object boundaries first, then changes the
// range's segments from the last to the first: a text object is never
// changed in place, a changed copy is swapped into the page and a new
// segment into the run, so that undoing the edit's group restores the
// old objects and segments exactly. The run is item `elementIndex` of
// `line`; every change is recorded in `group`.

#include <cstdint>

class CFontSubstitution;
class CPdfiumColor;
class CPdfiumFont;

namespace textedit {

class CEditLine;
class CTextEditPage;
class CTextRun;
class CUndoGroup;

// Script text is this fraction of the normal size, raised or lowered by
// these fractions of the normal size.
float GetScriptSizeFactor();
float GetSuperscriptShift();
float GetSubscriptShift();

// Script positions of SetRunScript.
enum class ScriptPosition : int32_t { kNormal = 0, kSuperscript = 1, kSubscript = 2 };
// Operations of SetRunDecoration.
enum class DecorationOperation : int32_t {
  kNone = 0,
  kUnderlineOn = 1,
  kUnderlineOff = 2,
  kStrikeThroughOn = 3,
  kStrikeThroughOff = 4,
};

// The font arguments of a font change: the new font, whether names may
// match, the page model and the document's substitution (may be null:
// then stretches the new font cannot encode keep their own font).
struct CFontChange {
  CPdfiumFont* font = nullptr;
  bool nameMatching = false;
  CTextEditPage* model = nullptr;
  CFontSubstitution* substitution = nullptr;
};

// The wanted effective (on-page) font size; glyph positions follow.
void SetRunFontSize(CTextRun* run, int32_t first, int32_t last, float size, CUndoGroup* group, CEditLine* line,
                    int32_t elementIndex);
// The text redrawn in the new font: each segment's object replaced by one
// object per stretch (text the font cannot draw may keep its
// own font), all at the old object's position until the line is laid out
// again. A segment whose text gives no stretch stays as it is.
void SetRunFont(CTextRun* run, int32_t first, int32_t last, const CFontChange& font, CUndoGroup* group,
                CEditLine* line, int32_t elementIndex);
void SetRunFontAndSize(CTextRun* run, int32_t first, int32_t last, const CFontChange& font, float size,
                       CUndoGroup* group, CEditLine* line, int32_t elementIndex);
void SetRunCharSpacing(CTextRun* run, int32_t first, int32_t last, float spacing, CUndoGroup* group,
                       CEditLine* line, int32_t elementIndex);
void SetRunWordSpacing(CTextRun* run, int32_t first, int32_t last, float spacing, CUndoGroup* group,
                       CEditLine* line, int32_t elementIndex);
// Null colours stay as they are.
void SetRunColor(CTextRun* run, int32_t first, int32_t last, const CPdfiumColor* fill, const CPdfiumColor* stroke,
                 CUndoGroup* group, CEditLine* line, int32_t elementIndex);
// Render modes 0 to 7; others change nothing.
void SetRunRenderMode(CTextRun* run, int32_t first, int32_t last, int32_t mode, CUndoGroup* group, CEditLine* line,
                      int32_t elementIndex);
// Scales and moves each segment from its current script position to the
// wanted one; segments already there are left alone.
void SetRunScript(CTextRun* run, int32_t first, int32_t last, ScriptPosition script, CUndoGroup* group,
                  CEditLine* line, int32_t elementIndex);
// Bold and italic by StyleNewTextObject; a segment it refuses stays as it
// is. Underlines and strike-throughs thicken or thin by 1.5 with the
// boldness.
void SetRunStyle(CTextRun* run, int32_t first, int32_t last, bool bold, bool italic, bool nameMatching,
                 CTextEditPage* model, CFontSubstitution* substitution, CUndoGroup* group, CEditLine* line,
                 int32_t elementIndex);
void SetRunDecoration(CTextRun* run, int32_t first, int32_t last, DecorationOperation operation,
                      CUndoGroup* group, CEditLine* line, int32_t elementIndex);

}  // namespace textedit
