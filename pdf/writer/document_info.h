#pragma once

// The document information dictionary of a written file and the PDF date
// text: "D:", the local date and time, and the local offset from
// universal time as "+HH'MM" or "-HH'MM" (a zero offset is "+00'00").
// The entries are reached through the typed keys of info_keys (dict_keys.h).

#include <ctime>

#include "pdf/writer/writer_object.h"

// A new information dictionary holding CreationDate and ModDate, both the
// date text of the moment it is made; "bad allocation" when no object
// results.
CWriterObject NewInfoDictionary();
// A new string object with the date text of the current moment.
CWriterObject MakeCurrentDateText();
// A new string object with the date text of `moment` (seconds since 1970)
// in the process's local time zone. "bad exception" when the C library
// cannot split the moment into calendar fields or its year is below 0;
// "bad allocation" when no object results.
CWriterObject MakeDateText(time_t moment);
