// The course window on the shipped files: opening it on the presentation (title cache in place) and
// changing lesson on the lessons and fiches tabs.
#include "files/EtatAppli.h"
#include "platform/DialoguesSilencieux.h"
#include "windows/FrmCoursLAR.h"

#include <QApplication>
#include <QScrollBar>
#include <benchmark/benchmark.h>
#include <cstdlib>
#include <filesystem>

namespace {

struct Contexte {
    num::EtatAppli etat;
    plat::DialoguesSilencieux dialogues;
    Contexte() {
        etat.DossierAppli = NUM_PROGRAM_DIR;
        const auto donnees = std::filesystem::temp_directory_path() / "bench_cours";
        std::filesystem::create_directories(donnees);
        etat.DossierDonnees = donnees.string() + "/";
    }
};

void Ouverture(benchmark::State& state) {
    Contexte c;
    { num::FrmCoursLAR cache(c.etat, c.dialogues); } // the title cache is made once
    for (auto _ : state) {
        num::FrmCoursLAR f(c.etat, c.dialogues);
        f.setAttribute(Qt::WA_DeleteOnClose, false);
        benchmark::DoNotOptimize(f.TxtCours(1));
    }
}
BENCHMARK(Ouverture)->Unit(benchmark::kMillisecond);

void ChangementLecon(benchmark::State& state) {
    Contexte c;
    num::FrmCoursLAR f(c.etat, c.dialogues);
    f.setAttribute(Qt::WA_DeleteOnClose, false);
    f.resize(1280, 1000);
    f.show();
    f.TabCours_Click(static_cast<int>(state.range(0)));
    int lecon = 1;
    for (auto _ : state) {
        lecon = lecon % 17 + 1;
        f.HScrLecon()->setValue(lecon);
        QApplication::processEvents();
    }
}
// Lessons tab and fiches tab (text and picture).
BENCHMARK(ChangementLecon)->Arg(2)->Arg(3)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv) {
    if (!std::getenv("QT_QPA_PLATFORM")) setenv("QT_QPA_PLATFORM", "offscreen", 1);
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
