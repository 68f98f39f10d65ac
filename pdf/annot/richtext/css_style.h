#pragma once

// Rich-text styles as CSS declaration lists. Only text-align,
// vertical-align, color, font-size, font-weight, font-style, font-family,
// text-decoration, font-stretch and the "font" shorthand are understood;
// other declarations are ignored. Neither direction fails.

#include <string>

#include "pdf/annot/richtext/rich_text_style.h"

// Applies the declarations of `text` on top of `style` (a later
// declaration of a property wins; absent properties stay absent).
void ParseCssStyle(CRichTextStyle* style, const std::wstring& text);
void ParseCssStyleUtf8(CRichTextStyle* style, const std::string& text);

// "name: value;" for each present property in index order, no blanks
// between declarations; empty when none is present.
std::wstring ComposeCssStyle(const CRichTextStyle& style);
std::string ComposeCssStyleUtf8(const CRichTextStyle& style);

// The number at the start of a CSS length ("12pt", "12px"); 0 when none.
float ParseCssFloat(const std::string& text);

// Replaces each "#" followed by two characters with the byte of those two
// hex digits (other characters count as 0).
std::string DecodeNameEscapes(const std::string& text);
