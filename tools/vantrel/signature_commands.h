#pragma once

// vantrel signatures INPUT [--password TEXT]: each signature field with
// whether it is signed, whether the digest of the bytes it signs still
// matches, and what changed after signing; vantrel sign-field INPUT OUTPUT
// NAME [--size N] [--page N] [--password TEXT]: a new signature field on
// page N (1 by default) with a placeholder value of N contents characters
// (8192 by default) and the form's SigFlags set, saved, and where the
// ByteRange and Contents values lie in OUTPUT (a failing run leaves OUTPUT
// as it was); vantrel copy-widget SOURCE FIELD
// TARGET OUTPUT [--page N] [--password TEXT]: the first widget of SOURCE's
// field FIELD copied through its transfer buffer onto page N of TARGET,
// into the field of that name (made when TARGET has none), saved as
// OUTPUT.

#include "tools/vantrel/host_library.h"

int ListSignatures(const HostLibrary& library, int argc, char** argv);
int AddSignatureField(const HostLibrary& library, int argc, char** argv);
int CopyWidget(const HostLibrary& library, int argc, char** argv);
