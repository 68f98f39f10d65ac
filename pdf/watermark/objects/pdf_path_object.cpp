/*
 * Defines the path object's destructor, private in its class, out of line.
 */
#include "pdf/watermark/objects/pdf_path_object.h"

CPdfPathObject::~CPdfPathObject() = default;
