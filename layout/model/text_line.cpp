#include "layout/model/text_line.h"

CTextLine::~CTextLine() = default;
