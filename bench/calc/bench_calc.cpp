/*
 * Times the numerology calculations on a fixed set of 64 sample charts, which each benchmark
 * builds once before its loop and then walks round-robin, so that consecutive iterations compute
 * different charts. Every calculation is given the chart's own reference month and year. Each
 * result goes to DoNotOptimize so the work is kept, and items processed is set to the iteration
 * count, so the report reads as charts per second. The four benchmarks measure the full set of
 * pages, then the year study, the transits, and natal plus month on their own, so the cost of each
 * part can be compared with the whole.
 */
#include "calc/Cp1252.h"
#include "calc/EtudeAnnee.h"
#include "calc/EtudeMois.h"
#include "calc/EtudeNatale.h"
#include "calc/Transits.h"

#include <benchmark/benchmark.h>
#include <vector>

using namespace num;

namespace {

// Every chart fills all three Noms whatever its genre, from accented literals passed through
// utf8VersCp1252. Worked example, i = 9: 9 % 8 = 1 gives GenreSimplifie, with names "Ollivier",
// "Éloi" and "Zoé"; birth 10/10/1939; reference month 1 + 45 % 12 = 10 and reference year 2009.
std::vector<FicheTheme> fiches() {
    const char* noms[] = {"Bérard-Lemoine", "Dumas", "de la Tour", "Ollivier", "Nguyen", "Castañer"};
    const char* prenoms[] = {"Hélène", "Éloi", "Anne", "Jean-Baptiste", "Maëlys", "Zoé"};
    std::vector<FicheTheme> v;
    for (int i = 0; i < 64; ++i) {
        FicheTheme f;
        f.Genre = i % 8 == 0 ? GenreSociete : i % 8 == 1 ? GenreSimplifie : GenrePersonne;
        f.Noms[0] = utf8VersCp1252(noms[i % 6]);
        f.Noms[1] = utf8VersCp1252(prenoms[(i / 6) % 6]);
        f.Noms[2] = utf8VersCp1252(prenoms[(i + 2) % 6]);
        // Day 1 + i % 28 stays in 1..28, so the date is valid in any month. Birth years run from
        // 1930 to 1993.
        f.JourNaiss = static_cast<int16_t>(1 + i % 28);
        f.MoisNaiss = static_cast<int16_t>(1 + i % 12);
        f.AnneeNaiss = static_cast<int16_t>(1930 + i);
        f.JourRef = 12;
        f.MoisRef = static_cast<int16_t>(1 + (i * 5) % 12);
        f.AnneeRef = static_cast<int16_t>(2000 + i % 30);
        v.push_back(f);
    }
    return v;
}

} // namespace

// Everything behind `numerologie nombres` but the JSON: natal page, year page with its monthly table,
// month page and the letter transits.
void BM_NombresDUnTheme(benchmark::State& state) {
    const std::vector<FicheTheme> v = fiches();
    std::size_t i = 0;
    for (auto _ : state) {
        // The index wraps with % v.size(), so the 65th iteration uses the first chart again.
        const FicheTheme& f = v[i++ % v.size()];
        EtudeNatale n = CalculeNatal(f);
        EtudeAnnee a = CalculeAnnee(f, f.AnneeRef);
        EtudeMois m = CalculeMois(f, f.MoisRef, f.AnneeRef);
        Transits t = CalculeTransits(f);
        benchmark::DoNotOptimize(n);
        benchmark::DoNotOptimize(a);
        benchmark::DoNotOptimize(m);
        benchmark::DoNotOptimize(t);
    }
    state.SetItemsProcessed(static_cast<int64_t>(state.iterations()));
}
BENCHMARK(BM_NombresDUnTheme);

// Only the year study, the one that carries the monthly table.
void BM_TableMensuelle(benchmark::State& state) {
    const std::vector<FicheTheme> v = fiches();
    std::size_t i = 0;
    for (auto _ : state) {
        const FicheTheme& f = v[i++ % v.size()];
        EtudeAnnee a = CalculeAnnee(f, f.AnneeRef);
        benchmark::DoNotOptimize(a);
    }
    state.SetItemsProcessed(static_cast<int64_t>(state.iterations()));
}
BENCHMARK(BM_TableMensuelle);

void BM_Transits(benchmark::State& state) {
    const std::vector<FicheTheme> v = fiches();
    std::size_t i = 0;
    for (auto _ : state) {
        Transits t = CalculeTransits(v[i++ % v.size()]);
        benchmark::DoNotOptimize(t);
    }
    state.SetItemsProcessed(static_cast<int64_t>(state.iterations()));
}
BENCHMARK(BM_Transits);

// Natal and month pages without the year and transits, to compare against the full set above.
void BM_NatalEtMois(benchmark::State& state) {
    const std::vector<FicheTheme> v = fiches();
    std::size_t i = 0;
    for (auto _ : state) {
        const FicheTheme& f = v[i++ % v.size()];
        EtudeNatale n = CalculeNatal(f);
        EtudeMois m = CalculeMois(f, f.MoisRef, f.AnneeRef);
        benchmark::DoNotOptimize(n);
        benchmark::DoNotOptimize(m);
    }
    state.SetItemsProcessed(static_cast<int64_t>(state.iterations()));
}
BENCHMARK(BM_NatalEtMois);
