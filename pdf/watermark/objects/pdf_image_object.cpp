/*
 * Defines the image object's destructor, private in its class, out of line.
 */
#include "pdf/watermark/objects/pdf_image_object.h"

CPdfImageObject::~CPdfImageObject() = default;
