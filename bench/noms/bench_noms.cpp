/*
 * Measures one keystroke in the names workbench. Eight variants, a birth date and the short text
 * base are set once. Each iteration rewrites the first given name of variant 3, puts it back with
 * remplace, and recalcule recomputes every column, whose data is then kept alive with
 * DoNotOptimize.
 */
#include "texts/AtelierNoms.h"

#include <benchmark/benchmark.h>
#include <vector>

using namespace num;

namespace {

std::vector<VarianteNom> huitVariantes() {
    const char* noms[] = {"Bérard-Lemoine", "Dumas",    "de la Tour", "Œuvray",
                          "Nguyen",         "Castañer", "L'Hôte",     "Ærn"};
    const char* prenoms[] = {"Hélène", "Éloi", "Anne", "Jean-Baptiste", "Maëlys", "Zoé"};
    std::vector<VarianteNom> v;
    for (int i = 0; i < AtelierNoms::Max; ++i) {
        VarianteNom n;
        // Index 7 is the company: the loop over k stops at once, so it has no given names. The
        // others take three consecutive given names, e.g. i = 3 gets "Jean-Baptiste", "Maëlys" and
        // "Zoé".
        n.societe = i == 7;
        n.nom = noms[i];
        for (int k = 0; k < 3 && !n.societe; ++k)
            n.prenoms[static_cast<std::size_t>(k)] = prenoms[(i + k) % 6];
        v.push_back(n);
    }
    return v;
}

} // namespace

// What a keystroke in the workbench costs: the variant typed into changes, and every column is
// recomputed with the short texts of the program folder.
void BM_HuitVariantesParFrappe(benchmark::State& state) {
    AtelierNoms atelier;
    atelier.setBaseCourte(std::string(NUM_PROGRAM_DIR) + "Textes.Rtf");
    atelier.setNaissance(17, 8, 1975);
    atelier.setVariantes(huitVariantes());
    VarianteNom tapee = atelier.variantes()[3];
    const std::string lettres = "abcdefghij";
    std::size_t k = 0;
    for (auto _ : state) {
        // k cycles through 1 to 10 letters, "Jeana", "Jeanab" … "Jeanabcdefghij", then starts
        // over, so each keystroke changes the text from the previous one.
        tapee.prenoms[0] = "Jean" + lettres.substr(0, 1 + k++ % lettres.size());
        atelier.remplace(3, tapee);
        atelier.recalcule();
        benchmark::DoNotOptimize(atelier.colonnes().data());
    }
}
BENCHMARK(BM_HuitVariantesParFrappe)->Unit(benchmark::kMicrosecond);
