/*
 * Defines the paragraph node's destructor out of line.
 */
#include "layout/text/layout_paragraph.h"

CLayoutParagraph::~CLayoutParagraph() = default;
