// The client report of the sample chart, natal study in full (options 0 and 1), from the engine's choice
// to a finished PDF: at most 300 ms, and the file under 1 MB (reported as the "octets" counter); the same
// as a word processor's document: at most 400 ms.
#include "files/EtatAppli.h"
#include "files/Themes.h"
#include "platform/DialoguesSilencieux.h"
#include "texts/Interpret.h"
#include "texts/LecteurSections.h"
#include "texts/RapportClient.h"

#include <QGuiApplication>
#include <benchmark/benchmark.h>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <unistd.h>

namespace {

void RapportNatal(benchmark::State& state, bool odt) {
    num::EtatAppli etat;
    etat.DossierAppli = NUM_PROGRAM_DIR;
    if (!num::LitTheme(NUM_SOURCE_DIR "/data/dossier/Exemple.num", etat.ThemeCourant)) {
        state.SkipWithError("Exemple.num illisible");
        return;
    }
    const std::string fichier = (std::filesystem::temp_directory_path() /
                                 ("bench-rapport-" + std::to_string(getpid()) + (odt ? ".odt" : ".pdf")))
                                    .string();
    plat::DialoguesSilencieux dialogues;
    for (auto _ : state) {
        num::LecteurSections lecteur;
        num::Interpret moteur(etat, dialogues, lecteur);
        moteur.InitListes();
        moteur.ChoisitSections("11    ");
        num::RapportClient rapport(etat, lecteur);
        rapport.setSections(moteur);
        if (!(odt ? rapport.EcritOdt(fichier) : rapport.EcritPdf(fichier))) state.SkipWithError("non écrit");
    }
    std::error_code ec;
    state.counters["octets"] = static_cast<double>(std::filesystem::file_size(fichier, ec));
    std::filesystem::remove(fichier, ec);
}

void RapportNatalPdf(benchmark::State& state) {
    RapportNatal(state, false);
}
BENCHMARK(RapportNatalPdf)->Unit(benchmark::kMillisecond);

void RapportNatalOdt(benchmark::State& state) {
    RapportNatal(state, true);
}
BENCHMARK(RapportNatalOdt)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv) {
    if (!std::getenv("QT_QPA_PLATFORM")) setenv("QT_QPA_PLATFORM", "offscreen", 1);
    QGuiApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
