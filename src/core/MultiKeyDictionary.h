#pragma once

#include <map>

/// A map keyed by two keys: an outer map from K1 to inner maps from K2 to V.
template <class K1, class K2, class V> class MultiKeyDictionary : public std::map<K1, std::map<K2, V>> {
public:
    /// The inner map of k1, created empty and kept on first access.
    std::map<K2, V>& operator[](const K1& k1) { return std::map<K1, std::map<K2, V>>::operator[](k1); }

    bool ContainsKey(const K1& k1, const K2& k2) const {
        auto it = this->find(k1);
        return it != this->end() && it->second.count(k2) > 0;
    }
};
