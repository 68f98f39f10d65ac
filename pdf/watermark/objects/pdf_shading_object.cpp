/*
 * Defines the shading object's destructor out of line with the default body.
 */
#include "pdf/watermark/objects/pdf_shading_object.h"

CPdfShadingObject::~CPdfShadingObject() = default;
