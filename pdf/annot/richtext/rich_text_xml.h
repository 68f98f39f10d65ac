#pragma once

// Rich text as an XHTML body: body > p > text, span, b and i. The reader
// takes only these elements and their style attributes; the writer writes
// one line with an XML declaration and a body in the XHTML and XFA
// namespaces.

#include <string>

#include "pdf/annot/richtext/rich_text_document.h"

// Replaces the document's paragraphs with those of the XHTML text; false
// (document unchanged) for an empty text, XML that does not parse or nests
// deeper than xfdf_limits::kMaxXmlDepth, and XML without a top-level body.
bool ParseRichText(CRichTextDocument* document, const std::wstring& text);
bool ParseRichTextUtf8(CRichTextDocument* document, const std::string& text);

// The XHTML text of the document's paragraphs.
std::wstring ComposeRichText(const CRichTextDocument& document);
std::string ComposeRichTextUtf8(const CRichTextDocument& document);

// UTF-8 element content: characters from 255 up as decimal references,
// tab, LF and CR as references, the five XML specials as entities.
std::string EscapeXmlText(const std::wstring& text);
