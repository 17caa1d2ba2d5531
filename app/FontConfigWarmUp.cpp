#include "FontConfigWarmUp.h"

#if defined(SURFACE_HAVE_FONTCONFIG)

#include "ReadAhead.h"

#include <fontconfig/fontconfig.h>

namespace {

// fontconfig keeps the configuration it reads for the whole process and reads it at most once:
// the toolkit's own call finds it there. A second reader at the same time is safe, as fontconfig
// installs only the first configuration made and drops the other.
TReadAhead Reading([] { FcInit(); });

} // namespace

void AwaitFontConfiguration() {
    Reading.Wait();
}

#else

// Without fontconfig there is nothing to read ahead.
void AwaitFontConfiguration() {}

#endif
