#pragma once

// Document dates as the OOXML writers store them: a PDF date string
// ("D:YYYYMMDDHHmmSSOHH'mm'", every field after the year optional) turned
// into the W3CDTF text of the core properties, in UTC.

#include <optional>
#include <string>
#include <string_view>

// "2017-09-30T08:42:00Z" for "D:20170930164200+08'00'"; a date without a
// time zone is taken as UTC. Nothing for a text that is not such a date
// (missing year, a field out of range, other characters after it).
std::optional<std::wstring> PdfDateToW3cdtf(std::string_view pdfDate);
