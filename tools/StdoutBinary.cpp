// Windows opens standard output in text mode, which would turn each line break of a trace or a
// PNG written to "-" into two bytes. surface-render's output is the same bytes on every platform,
// so the Windows build switches standard output to binary before main runs.

#include <cstdio>
#include <fcntl.h>
#include <io.h>

namespace {

const bool StdoutIsBinary = _setmode(_fileno(stdout), _O_BINARY) != -1;

} // namespace
