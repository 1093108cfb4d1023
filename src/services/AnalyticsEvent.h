#pragma once

#include <string>
#include <variant>
#include <vector>

/// One analytics event as the service takes it: a name and its parameters in insertion order.
struct AnalyticsEvent {
    using Value = std::variant<std::string, int>;
    std::string name;
    std::vector<std::pair<std::string, Value>> parameters;
};
