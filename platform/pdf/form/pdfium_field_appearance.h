#pragma once

// CPdfiumFieldAppearance: writes the normal appearance (AP N) of a form
// widget from its field's kind and value:
//   - text fields (wrap, comb, password, alignment Q, automatic size,
//     MaxLen), combo boxes (the value or its option's label) and list
//     boxes (the options from TI, the selection highlighted), each inside
//     /Tx BMC ... EMC;
//   - check boxes and radio buttons: an "Off" state and the on-state with
//     the MK CA glyph in ZapfDingbats;
//   - push buttons: the MK CA caption.
// Backgrounds come from MK BG, borders from BS (or Border) and MK BC, the
// font and colour from the default appearance (DA, else the AcroForm's)
// with its font in DR or the page resources (Helvetica when none is
// found). Characters that font cannot encode are dropped. MK R rotates the
// appearance.

class CPdfiumDictionary;
class CPdfiumDocument;
class CPdfiumFormControl;

class CPdfiumFieldAppearance {
 public:
  // Generates the appearance of `control`'s widget. Buttons that already
  // have both their states keep them unless `force`. False when the widget
  // has no Rect, or its field is a signature or of no known type. With
  // `complete`, it is told whether the appearance shows the whole value
  // (false when the font could not encode some of its characters).
  static bool Generate(CPdfiumDocument* document, CPdfiumFormControl* control, bool force,
                       bool* complete = nullptr);
  // The same for a widget dictionary alone; its field's attributes are
  // read through Parent.
  static bool GenerateWidget(CPdfiumDocument* document, CPdfiumDictionary* widget, bool force);
};
