#pragma once

// vantrel forms INPUT [--json] [--password TEXT]: the document's form
// fields through its form object, one line each (or, with --json, an array
// of {name, type, value}); vantrel forms INPUT --export OUT.xfdf|OUT.fdf
// [--annotations]: the values (with the pages' markup annotations) written
// through the form's XFDF or FDF export; vantrel forms INPUT --import
// DATA.xfdf|DATA.fdf OUTPUT: the file's values and annotations applied,
// then the document saved; vantrel fill INPUT OUTPUT NAME=VALUE...
// [--password TEXT]: each field (by full name, or #N for the Nth of the
// form's list) set to its value through its field object (check boxes and
// radio buttons by export value, list boxes and closed combo boxes by
// option, text within MaxLen), each of its widgets drawn again from the
// new value (NeedAppearances set only when one cannot be), and the
// document saved.

#include "tools/vantrel/host_library.h"

int ListFormFields(const HostLibrary& library, int argc, char** argv);
int FillFormFields(const HostLibrary& library, int argc, char** argv);
