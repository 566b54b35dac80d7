/*
 * Numerology reductions that need a table or a rule of several steps, built on the inline
 * digit-sum helpers of the header. Three constant tables are read by position: Romain slices fixed
 * four-character slots, CleDuJour reads one character per day from a row per month, and
 * AgesDesCycles picks a row of five ages by life path. CheminDeVie and CycleAnniversaire combine
 * Reduit and ReduitMaitre on birth data.
 */
#include "calc/Reductions.h"

#include <array>
#include <cstdint>
#include <string_view>

namespace num {
namespace {

constexpr std::string_view TableRomaine = "    I   II  III IV  V   VI  VII VIIIIX  X   XI  XII  ";

constexpr std::array<std::string_view, 12> TableCles = {
    "9829A2345678989AB342345D5645678", "A89A2345678789AB34234145C4567",   "56789A2343456789AB3B8A89A234556",
    "6789A2323456789ABAB9789AB34456",  "6789A912345678989A867891BB34567", "78989A234567878978667787889918",
    "B1B3456789A9AB9AB34566756788765", "AB345678989A89AB345567567987854", "B345678789789AB3445675619878B4",
    "B345656756789ABB3456719876714B1", "345456456789AAB345651987671471",  "3234234567889AB3454C87656936934"};

constexpr std::array<AgesCycles, 9> TableAges = {{{27, 54, 35, 44, 53},
                                                  {26, 53, 34, 43, 52},
                                                  {25, 52, 33, 42, 51},
                                                  {24, 60, 32, 41, 50},
                                                  {32, 59, 31, 40, 49},
                                                  {31, 58, 30, 39, 48},
                                                  {30, 57, 29, 38, 47},
                                                  {29, 56, 28, 37, 46},
                                                  {28, 55, 27, 36, 45}}};

} // namespace

int32_t FormeAnnee(int64_t n) {
    // For example, 1987 gives 19 + Reduit(87, 9), and 87 → 15 → 6, so the result is 25.
    return Sature(n / 100 + Reduit(n % 100, 9));
}

std::string Romain(int32_t n) {
    if (n < 0 || n > 12) return {};
    // Slot n starts at 4 * n, and the blanks that pad each slot to four characters are stripped
    // from both sides.
    std::string_view s = TableRomaine.substr(static_cast<std::size_t>(4 * n), 4);
    while (!s.empty() && s.back() == ' ')
        s.remove_suffix(1);
    while (!s.empty() && s.front() == ' ')
        s.remove_prefix(1);
    return std::string(s);
}

int16_t CleDuJour(int32_t jour, int32_t mois) {
    if (mois < 1 || mois > 12 || jour < 1) return 0;
    const std::string_view ligne = TableCles[static_cast<std::size_t>(mois - 1)];
    // A day past the end of its month's row returns 0 instead of reading beyond the row.
    if (static_cast<std::size_t>(jour) > ligne.size()) return 0;
    const char c = ligne[static_cast<std::size_t>(jour - 1)];
    if (c >= '1' && c <= '9') return static_cast<int16_t>(c - '0');
    // The letters A..D carry the keys 10..13, and any other character gives 0.
    if (c >= 'A' && c <= 'D') return static_cast<int16_t>(c - 'A' + 10);
    return 0;
}

int32_t CycleAnniversaire(int32_t anneeNaiss, int32_t annee) {
    // The birth year enters by its digit sum when it is above 99, so 1975 adds 22. With the year
    // 2024 this gives t = 2046 and tete = 20, so the result is 20 + Reduit(46, 9) = 21.
    const int64_t t = static_cast<int64_t>(annee) + Reduit(anneeNaiss, 99);
    const int64_t tete = t / 100;
    if (tete <= 19) {
        // Only a t above 1900 is reduced. A t of 1950 becomes 15, which the shift below turns into
        // 24, while a t below 1900 is returned as it is.
        int64_t v = Reduit(t, 1900);
        if (v >= 10 && v <= 17)
            v += 9;
        else if (v >= 30 && v <= 37)
            v -= 9;
        return static_cast<int32_t>(v);
    }
    return static_cast<int32_t>(tete + Reduit(t % 100, 9));
}

std::optional<AgesCycles> AgesDesCycles(int32_t cv) {
    if (cv == 11) cv = 2;
    if (cv == 22) cv = 4;
    if (cv < 1 || cv > 9) return std::nullopt;
    return TableAges[static_cast<std::size_t>(cv - 1)];
}

CheminVie CheminDeVie(const FicheTheme& fiche) {
    const int64_t d = fiche.JourNaiss, m = fiche.MoisNaiss, y = fiche.AnneeNaiss;
    const int64_t a = d * 1000000 + m * 10000 + y;
    const int64_t b = d + m + y;
    const int32_t r1 = ReduitMaitre(a), r2 = ReduitMaitre(b);
    // Both reckonings are reduced keeping 11 and 22, the larger one wins, and a tie goes to the
    // run-together date. For 17/7/1975, a = 17071975 and b = 1999 both reduce to 1, giving {1,
    // 17071975, 28}.
    if (r1 < r2) return {r2, b, Reduit(a, 99)};
    return {r1, a, Reduit(b, 99)};
}

std::string TexteCheminDeVie(int32_t cv) {
    std::string s = std::to_string(cv);
    if (cv == 11) s += "/2";
    if (cv == 22) s += "/4";
    return s;
}

} // namespace num
