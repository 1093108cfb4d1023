#pragma once

#include <cstddef>
#include <string>

namespace engine {

/// What one HTTP GET brought back. `error` is empty when a reply came; `status` is the HTTP code.
struct HttpReply {
    std::string error;
    long status = 0;
    std::string body;
};

/// Limits of one request: a reply larger than maxBytes is cut off and reported as an error.
struct HttpLimits {
    std::size_t maxBytes = 64 * 1024;
    long timeoutMs = 5000;
};

/// A blocking GET of a plain http:// or https:// address; run it on a worker, never the main
/// thread. Redirects are not followed, so a reply comes only from the host asked.
HttpReply httpGet(const std::string& url, const HttpLimits& limits = {});

} // namespace engine
