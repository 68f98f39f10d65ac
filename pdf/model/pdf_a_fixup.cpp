#include "pdf/model/pdf_a_fixup.h"

CPdfAFixup::~CPdfAFixup() = default;
