/*
 * Defines the out-of-line destructor of the text word.
 */
#include "layout/model/text_word.h"

CTextWord::~CTextWord() = default;
