#pragma once

// Form fields found in a page's drawing (text lines, boxes, combs, radio
// groups) made real form fields through the page's public widget list.

#include <cstdint>

#include "api/public/pdf_page.h"

class CEngineDocument;
class CEnginePage;

// Parses the page's content, runs the recogniser over it and creates one
// field widget per recognised record: the number made, or -1 when the
// content cannot be parsed or the widget list cannot be had (last error
// 0x80131509, or the widget list's own).
int32_t RecognizePageFormFields(IPdfPage* page, CEngineDocument* document, CEnginePage* enginePage);
