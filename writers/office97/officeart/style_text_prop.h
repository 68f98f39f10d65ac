#pragma once

// The StyleTextPropAtom (0x0FA1): paragraph runs, then character runs, each
// covering characters of the text of the same record list. The record
// reader keeps the body raw; once the list is read ResolveStyleTextProp
// parses it against the text's length. A body that does not parse exactly
// stays raw and is written back unchanged.

#include <cstdint>
#include <memory>
#include <vector>

#include "writers/office97/officeart/record_framework.h"
#include "writers/office97/officeart/text_exceptions.h"

namespace ppt97 {

struct TextPFRun {
  uint32_t count = 0;
  uint16_t indentLevel = 0;
  TextPFException pf;
};

struct TextCFRun {
  uint32_t count = 0;
  TextCFException cf;
};

struct StyleTextPropAtom {
  OfficeArtRecordHeader rh;
  std::vector<TextPFRun> rgTextPFRun;
  std::vector<TextCFRun> rgTextCFRun;
  std::vector<uint8_t> rawBody;
};

void InitStyleTextPropAtom(StyleTextPropAtom& record);
void InitTextPFRun(TextPFRun& run);
void InitTextCFRun(TextCFRun& run);
// Strict; the body is kept raw.
void ReadStyleTextPropAtom(StyleTextPropAtom& record, const Stream& stream);
// The raw body when there are no runs, else the runs.
void WriteStyleTextPropAtom(StyleTextPropAtom& record, const Stream& stream);
void ReadTextPFRun(TextPFRun& run, const Stream& stream);
void ReadTextCFRun(TextCFRun& run, const Stream& stream);
void WriteTextPFRun(const TextPFRun& run, const Stream& stream);
void WriteTextCFRun(const TextCFRun& run, const Stream& stream);

// Parses the list's last StyleTextPropAtom against the length, in UTF-16
// code units, of its last TextCharsAtom or TextBytesAtom.
void ResolveStyleTextProp(const std::vector<std::shared_ptr<OfficeArtRecordHeader>>& records);
// `characters` is the text length + 1.
void ParseStyleTextRuns(StyleTextPropAtom& atom, int32_t characters);

}  // namespace ppt97
