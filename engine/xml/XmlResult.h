#pragma once

#include <optional>
#include <string>
#include <utility>

namespace engine::xml {

/// Why a document could not be read: the file, the element path and what was wrong.
struct XmlError {
    std::string file;
    std::string path; ///< e.g. "/atomic_actions_log/actions/ArrayOfAtomicAction[2]/AtomicAction[1]@time"
    std::string what;
    std::string describe() const;
};

template <class T> class ReadResult {
public:
    ReadResult(T value) : m_value(std::move(value)) {}
    ReadResult(XmlError error) : m_error(std::move(error)) {}
    explicit operator bool() const { return m_value.has_value(); }
    T& value() { return *m_value; }
    const T& value() const { return *m_value; }
    T* operator->() { return &*m_value; }
    const XmlError& error() const { return m_error; }

private:
    std::optional<T> m_value;
    XmlError m_error;
};

} // namespace engine::xml
