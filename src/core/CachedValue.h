#pragma once

#include <utility>

/// A value with a flag telling whether it is current. Dropping the cache clears the flag and
/// keeps the value; reading returns the stored value whatever the flag says.
template <class T> struct CachedValue {
    bool IsCached = false;

    const T& Value() const { return m_value; }
    void Value(T value) {
        m_value = std::move(value);
        IsCached = true;
    }
    void DropCache() { IsCached = false; }

private:
    T m_value{};
};

/// The same, for holders shared by reference (a class, where the flag and value are one object's).
template <class T> class ClassCachedValue : public CachedValue<T> {};
