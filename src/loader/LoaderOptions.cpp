#include "loader/LoaderOptions.h"

namespace quadrel {

long LoaderOptions::sConnectMs = platform::HttpOptions{}.connectTimeoutMs;
long LoaderOptions::sTotalMs = platform::HttpOptions{}.totalTimeoutMs;

platform::HttpOptions LoaderOptions::text() {
    platform::HttpOptions options;
    options.connectTimeoutMs = sConnectMs;
    options.totalTimeoutMs = sTotalMs;
    options.maxBodyBytes = platform::HttpOptions::kTextCap;
    return options;
}

platform::HttpOptions LoaderOptions::picture() {
    platform::HttpOptions options = text();
    options.maxBodyBytes = platform::HttpOptions::kPictureCap;
    return options;
}

void LoaderOptions::setTimeouts(long connectMs, long totalMs) {
    sConnectMs = connectMs;
    sTotalMs = totalMs;
}

} // namespace quadrel
