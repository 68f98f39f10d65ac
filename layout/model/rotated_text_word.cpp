#include "layout/model/rotated_text_word.h"

CRotatedTextWord::~CRotatedTextWord() = default;
