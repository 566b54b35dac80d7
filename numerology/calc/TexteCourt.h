#pragma once

#include <algorithm>
#include <charconv>
#include <cstdint>
#include <iosfwd>
#include <string>
#include <string_view>

namespace num {

// A short text held in place, for the many small cells of the tables: filling thousands of them per second
// must not go through the heap. Longer texts are cut at the capacity.
class TexteCourt {
public:
    static constexpr std::size_t Capacite = 23;

    TexteCourt() = default;
    TexteCourt(std::string_view s) { *this << s; }

    std::string_view vue() const { return {m_t, m_n}; }
    operator std::string_view() const { return vue(); }
    std::string str() const { return std::string(vue()); }
    bool empty() const { return m_n == 0; }
    std::size_t size() const { return m_n; }
    void clear() { m_n = 0; }

    TexteCourt& operator<<(std::string_view s) {
        const std::size_t k = std::min(s.size(), Capacite - m_n);
        for (std::size_t i = 0; i < k; ++i)
            m_t[m_n + i] = s[i];
        m_n = static_cast<uint8_t>(m_n + k);
        return *this;
    }
    void ajoute(char c) {
        if (m_n < Capacite) m_t[m_n++] = c;
    }
    TexteCourt& operator<<(const char* s) { return *this << std::string_view(s); }
    TexteCourt& operator<<(int64_t v) {
        // Most cells hold one or two digits.
        if (v >= 0 && v < 100 && m_n + 2u <= Capacite) {
            if (v >= 10) m_t[m_n++] = static_cast<char>('0' + v / 10);
            m_t[m_n++] = static_cast<char>('0' + v % 10);
            return *this;
        }
        const auto r = std::to_chars(m_t + m_n, m_t + Capacite, v);
        if (r.ec == std::errc()) m_n = static_cast<uint8_t>(r.ptr - m_t);
        return *this;
    }
    TexteCourt& operator<<(int32_t v) { return *this << static_cast<int64_t>(v); }

    friend bool operator==(const TexteCourt& a, const TexteCourt& b) { return a.vue() == b.vue(); }
    friend bool operator==(const TexteCourt& a, std::string_view b) { return a.vue() == b; }
    friend bool operator==(const TexteCourt& a, const char* b) { return a.vue() == std::string_view(b); }
    friend std::ostream& operator<<(std::ostream& o, const TexteCourt& t);

private:
    char m_t[Capacite];
    uint8_t m_n = 0;
};

} // namespace num
