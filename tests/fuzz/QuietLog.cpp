// The diagnostic log of the fuzz targets: the readers log every refused
// input, and a log file growing by a line per run would only slow the runs.
#include "util/DiagnosticLog.h"

void writeLog(const std::string&)
{
}

void writeLog(const char*)
{
}
