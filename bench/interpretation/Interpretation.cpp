// All six studies of one chart written into one document from the shipped text bases, against reading
// both bases once.
#include "files/EtatAppli.h"
#include "platform/DialoguesSilencieux.h"
#include "texts/Interpret.h"
#include "texts/LecteurSections.h"

#include <benchmark/benchmark.h>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <unistd.h>

namespace {

const std::string Dossier = NUM_PROGRAM_DIR;

std::string sortie() {
    static const std::string chemin = (std::filesystem::temp_directory_path() /
                                       ("bench-interpretation-" + std::to_string(getpid()) + ".rtf"))
                                          .string();
    return chemin;
}

num::EtatAppli etat() {
    num::EtatAppli e;
    e.DossierAppli = Dossier;
    e.ThemeCourant.Noms[0] = "MARTIN-DELACROIX";
    e.ThemeCourant.Noms[1] = "JEAN-BAPTISTE";
    e.ThemeCourant.JourNaiss = 17;
    e.ThemeCourant.MoisNaiss = 8;
    e.ThemeCourant.AnneeNaiss = 1975;
    e.ThemeCourant.JourRef = 15;
    e.ThemeCourant.MoisRef = 6;
    e.ThemeCourant.AnneeRef = 2024;
    e.ThemeSecond = e.ThemeCourant;
    e.ThemeSecond.Noms[0] = "DURAND";
    e.ThemeSecond.Noms[1] = "CHLOE";
    e.ThemeSecond.JourNaiss = 2;
    e.ThemeSecond.MoisNaiss = 11;
    e.ThemeSecond.AnneeNaiss = 1979;
    return e;
}

void LectureDesDeuxBases(benchmark::State& state) {
    for (auto _ : state) {
        for (const char* nom : {"Numero.Rtf", "Textes.Rtf"}) {
            std::ifstream in(Dossier + nom, std::ios::binary);
            std::string s((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
            benchmark::DoNotOptimize(s);
        }
    }
}
BENCHMARK(LectureDesDeuxBases)->Unit(benchmark::kMicrosecond);

// A new reader for each document, as when the window first opens: the base is read and indexed, then
// every section of the six studies is cut out and the document written.
void SixEtudes(benchmark::State& state, int courte) {
    num::EtatAppli e = etat();
    e.EtudeCourte = static_cast<int16_t>(courte);
    plat::DialoguesSilencieux dialogues;
    std::size_t sections = 0;
    for (auto _ : state) {
        num::LecteurSections lecteur;
        num::Interpret moteur(e, dialogues, lecteur);
        moteur.setSortie(sortie());
        moteur.setDateDuJour("samedi 15 juin 2024");
        moteur.InitListes();
        if (moteur.CreeTexte("111111") != num::Interpret::Resultat::Ecrit) state.SkipWithError("not written");
        sections = static_cast<std::size_t>(moteur.NbTotal());
    }
    state.counters["sections"] = static_cast<double>(sections);
}
BENCHMARK_CAPTURE(SixEtudes, complete, 0)->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(SixEtudes, courte, 1)->Unit(benchmark::kMicrosecond);

} // namespace
