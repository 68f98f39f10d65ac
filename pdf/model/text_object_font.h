#pragma once

// Font helpers of text page objects. A text state holds one reference on
// its font in the document's page-data font cache: copying the state takes
// one, replacing the font through SetTextFont gives the old one back, and
// AcquireFont takes one for a font about to be stored. Changing a text
// object's font therefore goes AcquireFont (its result is the font to
// store), then SetTextFont; a caller that drops an acquired font without
// storing it calls ReleaseFont.

class CPdfiumFont;
class CPdfiumPageObject;

// True when `font` is CID-keyed and writes vertically; false for null.
bool IsVerticalCIDFont(const CPdfiumFont* font);

// IsVerticalCIDFont of the text-state font of `textObject`; false for a
// null object or one without text state.
bool IsVerticalTextObject(const CPdfiumPageObject* textObject);

// Stores `font` in the object's text state (made private first), giving
// back the reference the old font held in its document's cache. No
// reference is taken on `font`. False, with nothing changed, when the
// object already uses this font or is null.
bool SetTextFont(CPdfiumPageObject* textObject, CPdfiumFont* font);

// SetTextFont when `font` is not null; nothing for a null font.
void SetTextFontChecked(CPdfiumPageObject* textObject, CPdfiumFont* font);

// Takes a reference on the cached font of `font`'s dictionary in its
// document's page-data cache and returns that font. Nothing is loaded:
// null for a null font, a font without document, or a dictionary the
// cache holds no font for.
CPdfiumFont* AcquireFont(CPdfiumFont* font);

// Gives back a reference taken by AcquireFont; when the count reaches 0
// the cached font is destroyed and its entry emptied. Nothing for a null
// font, a font without document, or one its cache does not hold.
void ReleaseFont(CPdfiumFont* font);
