/*
 * Converts between calendar dates and day numbers counted from 1 January 2000, and names days and
 * months. NumeroJour and DateDuNumero are inverse formulas built on Julian-day arithmetic.
 * JoursDuMois uses that round trip to find leap years. Every division goes through divBas, so
 * negative years and day numbers floor consistently.
 */
#include "calc/Calendrier.h"

#include <array>
#include <string_view>

namespace num {
namespace {

// Mathematical floor of a / b for b > 0.
constexpr int64_t divBas(int64_t a, int64_t b) {
    const int64_t q = a / b;
    // C++ division truncates toward zero: -7 / 2 gives -3 where the floor is -4, so the quotient
    // is corrected for negative inexact cases.
    return (a % b != 0 && a < 0) ? q - 1 : q;
}

constexpr std::array<std::string_view, 7> Jours = {"Dimanche", "Lundi",    "Mardi", "Mercredi",
                                                   "Jeudi",    "Vendredi", "Samedi"};
constexpr std::array<std::string_view, 12> Mois = {"Janvier",   "Février", "Mars",     "Avril",
                                                   "Mai",       "Juin",    "Juillet",  "Août",
                                                   "Septembre", "Octobre", "Novembre", "Décembre"};
// Two digits per month; February's pair is never read, since JoursDuMois works out February from
// the calendar.
constexpr std::string_view JoursParMois = "312931303130313130313031";

} // namespace

// The Julian-day formulas in exact integer arithmetic: 365.25 = 1461/4, 30.6001 = 306001/10000.
int32_t NumeroJour(int32_t jour, int32_t mois, int32_t annee) {
    int64_t y = annee, n = mois;
    // January and February count as months 13 and 14 of the year before, so a leap day falls at
    // the end of the counted year.
    if (mois <= 2) {
        y = annee - 1;
        n = mois + 12;
    }
    const int64_t c = divBas(y, 100);
    const int64_t b = 2 - c + divBas(c, 4);
    return static_cast<int32_t>(divBas(1461 * y, 4) + divBas(306001 * (n + 1), 10000) + jour - 730550 + b);
}

// The published method takes trunc(alpha / 4), which is a day off before March 400; the floor keeps the
// whole range on the civil calendar.
DateCalc DateDuNumero(int32_t n) {
    // Adds back the Julian day of the epoch, so the published inverse formula can run on z.
    const int64_t z = static_cast<int64_t>(n) + 2451545;
    const int64_t alpha = divBas(4 * z - 7468865, 146097);
    const int64_t a = z + 1 + alpha - divBas(alpha, 4);
    const int64_t b = a + 1524;
    const int64_t c = divBas(20 * b - 2442, 7305);
    const int64_t d = divBas(1461 * c, 4);
    const int64_t e = divBas(10000 * (b - d), 306001);
    DateCalc r;
    r.JourCalc = static_cast<int32_t>(b - d - divBas(306001 * e, 10000));
    // e values 14 and 15 stand for January and February, which belong to the next civil year.
    r.MoisCalc = static_cast<int32_t>(e <= 13 ? e - 1 : e - 13);
    r.AnneeCalc = static_cast<int32_t>(r.MoisCalc > 2 ? c - 4716 : c - 4715);
    return r;
}

int32_t JoursDuMois(int32_t mois, int32_t annee) {
    if (mois < 1 || mois > 12) return 0;
    // In a common year, 29 February comes back from the round trip as 1 March, which shows that
    // February has 28 days.
    if (mois == 2) return DateDuNumero(NumeroJour(29, 2, annee)).MoisCalc == 3 ? 28 : 29;
    const auto i = static_cast<std::size_t>(2 * (mois - 1));
    return (JoursParMois[i] - '0') * 10 + (JoursParMois[i + 1] - '0');
}

std::string NomDuJour(int32_t n) {
    // Computes (n + 6) mod 7 with a floor, so the index stays 0..6 even for negative n; day 0
    // gives index 6.
    const int64_t w = divBas(static_cast<int64_t>(n) + 6, 7) * 7;
    return std::string(Jours[static_cast<std::size_t>(static_cast<int64_t>(n) + 6 - w)]);
}

std::string NomDuMois(int32_t mois) {
    if (mois < 1 || mois > 12) return {};
    return std::string(Mois[static_cast<std::size_t>(mois - 1)]);
}

} // namespace num
