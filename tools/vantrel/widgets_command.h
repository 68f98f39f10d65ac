#pragma once

// vantrel widgets INPUT [--json] [--password TEXT]: each page's form
// widgets through the page's annotation collection and the widgets'
// property objects, one line each: page, field kind, rectangle, the font
// the widget's appearance names, and the field type's own setting (text
// quadding, check style, push-button caption). --json prints them as an
// array of {page, kind, rect, font, detail}.

#include "tools/vantrel/host_library.h"

int ListWidgets(const HostLibrary& library, int argc, char** argv);
