/*
 * Defines the form object's destructor out of line with the default body.
 */
#include "pdf/watermark/objects/pdf_form_object.h"

CPdfFormObject::~CPdfFormObject() = default;
