#pragma once

#include <functional>
#include <optional>
#include <string>
#include <string_view>

/// The geo-IP look-up reply; other fields of the document are ignored.
struct GeoData {
    std::string status;
    std::string country;
    std::string countryCode;
    /// " status: ... country: ... countryCode: ..." for the log.
    std::string ToString() const;
    /// The reply of a document: none unless it is an object whose status is "success".
    static std::optional<GeoData> Parse(std::string_view body);
};

/// The player's country from the geo-IP service: one GET of endpoint + "/json?fields=16387" on a
/// worker, the answer handed to the main thread.
class GeoCountry {
public:
    /// Scheme, host and port of the service ("http://127.0.0.1:8080"); empty: no service, every
    /// look-up answers none.
    static inline std::string endpoint;

    /// Starts one look-up; callback runs on the main thread with the reply or none, unless Clear
    /// came first.
    static void Load(std::function<void(std::optional<GeoData>)> callback);
    /// Forgets every look-up still under way: their answers are dropped.
    static void Clear();
};
