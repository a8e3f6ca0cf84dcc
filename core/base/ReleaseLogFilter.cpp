/*
 * Raises the log threshold to errors outside debug builds, which drops warnings.
 */
#include "core/base/ReleaseLogFilter.h"

#include "engine/log/Log.h"

void ReleaseLogFilter::Apply() {
    if (!Log::IsDebugBuild()) Log::SetLevel(LogLevel::Error);
}
