#pragma once

// The family factories and name lists, generated from tools/sprm_table.txt
// (sprm_classes.cpp). A factory takes a raw sprm and returns an object of
// the code's class, after ParseOperand, or an empty reference for a code
// outside the family or without a class; the exception of ParseOperand
// passes to the caller. A name list answers the sprm name of a code the
// family has a class for, else null.

#include <cstdint>
#include <memory>

#include "writers/office97/doc/sprm/sprm.h"

namespace doc97 {

std::shared_ptr<CSprm> CreateCharacterSprm(const RawSprm& raw);
std::shared_ptr<CSprm> CreateParagraphSprm(const RawSprm& raw);
std::shared_ptr<CSprm> CreatePictureSprm(const RawSprm& raw);
std::shared_ptr<CSprm> CreateSectionSprm(const RawSprm& raw);
std::shared_ptr<CSprm> CreateTableSprm(const RawSprm& raw);

const char* CharacterSprmName(uint16_t code);
const char* ParagraphSprmName(uint16_t code);
const char* PictureSprmName(uint16_t code);
const char* SectionSprmName(uint16_t code);
const char* TableSprmName(uint16_t code);

}  // namespace doc97
