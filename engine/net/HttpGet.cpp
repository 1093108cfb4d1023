/*
 * Runs one blocking GET through libcurl and returns either the body or an error text. httpGet
 * checks the scheme and prepares libcurl once per process, then curl_easy_perform feeds received
 * chunks to onData, which appends them to the reply through a Sink. A failed request ends with an
 * empty body, though its status may still be set.
 */
#include "engine/net/HttpGet.h"

#include <curl/curl.h>

#include <mutex>

namespace engine {

namespace {

struct Sink {
    std::string* body;
    std::size_t cap;
    bool overflow = false;
};

std::size_t onData(char* data, std::size_t size, std::size_t count, void* user) {
    auto* sink = static_cast<Sink*>(user);
    const std::size_t n = size * count;
    // The cap is inclusive: with a cap of 10 and 8 bytes held, a chunk of 2 is kept and one of 3
    // is refused whole.
    if (sink->body->size() + n > sink->cap) {
        sink->overflow = true;
        return 0; // stops the transfer
    }
    sink->body->append(data, n);
    return n;
}

void initOnce() {
    static std::once_flag once;
    std::call_once(once, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
}

} // namespace

HttpReply httpGet(const std::string& url, const HttpLimits& limits) {
    HttpReply reply;
    if (url.rfind("http://", 0) != 0 && url.rfind("https://", 0) != 0) {
        reply.error = "unsupported address";
        return reply;
    }
    initOnce();
    CURL* curl = curl_easy_init();
    if (!curl) {
        reply.error = "no HTTP handle";
        return reply;
    }
    Sink sink{&reply.body, limits.maxBytes};
    curl_easy_setopt(curl, CURLOPT_URL, url.c_str());
    curl_easy_setopt(curl, CURLOPT_PROTOCOLS_STR, "http,https");
    curl_easy_setopt(curl, CURLOPT_FOLLOWLOCATION, 0L);
    // Keeps libcurl from using signals for its timeouts, which would affect the whole process when
    // called from a worker thread.
    curl_easy_setopt(curl, CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(curl, CURLOPT_TIMEOUT_MS, limits.timeoutMs);
    curl_easy_setopt(curl, CURLOPT_CONNECTTIMEOUT_MS, limits.timeoutMs);
    curl_easy_setopt(curl, CURLOPT_WRITEFUNCTION, onData);
    curl_easy_setopt(curl, CURLOPT_WRITEDATA, &sink);
    const CURLcode code = curl_easy_perform(curl);
    curl_easy_getinfo(curl, CURLINFO_RESPONSE_CODE, &reply.status);
    curl_easy_cleanup(curl);
    // Tested first because the refused write also makes libcurl report an error, whose text would
    // hide the real cause.
    if (sink.overflow)
        reply.error = "reply too large";
    else if (code != CURLE_OK)
        reply.error = curl_easy_strerror(code);
    else if (reply.status < 200 || reply.status >= 300)
        reply.error = "HTTP " + std::to_string(reply.status);
    if (!reply.error.empty()) reply.body.clear();
    return reply;
}

} // namespace engine
