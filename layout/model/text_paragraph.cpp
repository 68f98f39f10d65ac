/*
 * Defines the paragraph's out-of-line destructor, which releases its lines.
 */
#include "layout/model/text_paragraph.h"

CTextParagraph::~CTextParagraph() = default;
