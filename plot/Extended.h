#pragma once

// The extended type the plot computes in, chosen here and nowhere else. Where long double is the
// 80-bit format the hardware does the arithmetic; elsewhere, or when SURFACE_PORTABLE_EXTENDED is
// defined (the build option of the same name, for comparing the two on one machine), integer
// arithmetic does it. Both give the same bits for every operation.
#include "HardwareExtended.h"
#include "PortableExtended.h"

namespace plot {

#if LDBL_MANT_DIG == 64 && !defined(SURFACE_PORTABLE_EXTENDED)
using TExtended = THardwareExtended;
#else
using TExtended = TPortableExtended;
#endif

} // namespace plot
