/*
 * Turns text fields of a chart record into readable names and numbers, and numbers back into
 * printed text. Each function stands alone and keeps no state.
 */
#include "files/Texte.h"

#include <cmath>
#include <limits>

namespace num {

std::string Trim(std::string_view s) {
    const size_t debut = s.find_first_not_of(' ');
    // A text of spaces only, or an empty one, gives an empty string.
    if (debut == std::string_view::npos) return {};
    const size_t fin = s.find_last_not_of(' ');
    return std::string(s.substr(debut, fin - debut + 1));
}

std::string NomNettoye(std::string_view s) {
    const size_t nul = s.find('\0');
    // Everything after the first NUL is dropped, so an all-NUL name gives an empty string.
    if (nul != std::string_view::npos) s = s.substr(0, nul);
    return Trim(s);
}

double ValeurNumerique(std::string_view s) {
    // Blanks anywhere are ignored, as in "1 960".
    std::string t;
    for (char c : s)
        if (c != ' ' && c != '\t' && c != '\n' && c != '\r') t += c;
    size_t i = 0;
    double signe = 1;
    if (i < t.size() && (t[i] == '+' || t[i] == '-')) {
        if (t[i] == '-') signe = -1;
        ++i;
    }
    double v = 0;
    bool chiffres = false;
    while (i < t.size() && t[i] >= '0' && t[i] <= '9') {
        v = v * 10 + (t[i] - '0');
        chiffres = true;
        ++i;
    }
    if (i < t.size() && t[i] == '.') {
        ++i;
        double f = 0.1;
        while (i < t.size() && t[i] >= '0' && t[i] <= '9') {
            v += (t[i] - '0') * f;
            f /= 10;
            chiffres = true;
            ++i;
        }
    }
    // A sign or a point with no digit, as in "-" or ".", gives 0.
    if (!chiffres) return 0;
    // "d" and "D" are taken as exponent letters too: "2.5d3" gives 2500. An exponent letter with
    // no digits, as in "1e", leaves 1.
    if (i < t.size() && (t[i] == 'e' || t[i] == 'E' || t[i] == 'd' || t[i] == 'D')) {
        size_t j = i + 1;
        int signeExp = 1;
        if (j < t.size() && (t[j] == '+' || t[j] == '-')) {
            if (t[j] == '-') signeExp = -1;
            ++j;
        }
        int e = 0;
        bool chiffresExp = false;
        while (j < t.size() && t[j] >= '0' && t[j] <= '9') {
            // The exponent stops growing past 400, which is already beyond any finite double, so a
            // long run of digits cannot overflow the int.
            if (e < 400) e = e * 10 + (t[j] - '0');
            chiffresExp = true;
            ++j;
        }
        if (chiffresExp) v *= std::pow(10.0, signeExp * e);
    }
    // An infinite result is held at the largest double, keeping its sign: "-1e999" gives minus
    // that value.
    if (!std::isfinite(v)) v = std::numeric_limits<double>::max();
    return signe * v;
}

int16_t ArrondiEntier16(double v) {
    if (std::isnan(v)) return 0;
    if (v >= 32767) return 32767;
    if (v <= -32768) return -32768;
    // 2.5 gives 2 and 3.5 gives 4.
    return static_cast<int16_t>(std::nearbyint(v)); // default rounding mode: halves to even
}

std::string NombreImprime(long long v) {
    return v < 0 ? std::to_string(v) : " " + std::to_string(v);
}

} // namespace num
