/*
 * Defines the text object's destructor, private in its class, out of line.
 */
#include "pdf/watermark/objects/pdf_text_object.h"

CPdfTextObject::~CPdfTextObject() = default;
