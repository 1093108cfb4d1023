#pragma once

#include <string>
#include <utility>
#include <vector>

/// A note for a settings editor: show a field only when the named members hold, combined with
/// the operator ('&' all of them, '|' any of them). The game itself never reads it.
struct VisibleWhenAttribute {
    std::vector<std::string> ConditionMembers;
    char Operator = '&';

    explicit VisibleWhenAttribute(std::vector<std::string> members, char op = '&')
        : ConditionMembers(std::move(members)), Operator(op) {}
};
