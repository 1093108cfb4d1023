#pragma once

/// The object a subsystem installed behind one of its interfaces, or the interface's default
/// while none is installed (or after it went away).
template <class T, class Default = T> class Installed {
public:
    T& get() { return *m_current; }
    void set(T* p) { m_current = p ? p : &m_none; }

private:
    Default m_none;
    T* m_current = &m_none;
};
