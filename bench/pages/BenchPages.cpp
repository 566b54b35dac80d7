// The study pages drawn on the 1280-pixel screen picture, and the natal page on the recording surface.
#include "calc/Cp1252.h"
#include "pages/EtudeAnnee.h"
#include "pages/EtudeLettres.h"
#include "pages/EtudeMois.h"
#include "pages/EtudeNaissance.h"
#include "pages/GraphiqueUnion.h"
#include "pages/LigneDeVie.h"
#include "pages/Page.h"
#include "pages/SurfaceEnregistree.h"
#include "pages/SurfaceImage.h"
#include "platform/DialoguesSilencieux.h"

#include <QGuiApplication>
#include <benchmark/benchmark.h>
#include <cstdlib>
#include <memory>

namespace {

num::EtatAppli etatExemple() {
    num::EtatAppli etat;
    etat.Sortie = 1;
    auto& f = etat.ThemeCourant;
    f.Noms[0] = num::utf8VersCp1252("Lefèvre-Aubé");
    f.Noms[1] = num::utf8VersCp1252("Jean-Édouard");
    f.Noms[2] = "Marie";
    f.JourNaiss = 17;
    f.MoisNaiss = 7;
    f.AnneeNaiss = 1975;
    return etat;
}

// QFont and QPainter on an image need the GUI application.
QGuiApplication& application() {
    static int argc = 1;
    static char nom[] = "bench_pages";
    static char* argv[] = {nom, nullptr};
    if (!std::getenv("QT_QPA_PLATFORM")) setenv("QT_QPA_PLATFORM", "offscreen", 1);
    static QGuiApplication app(argc, argv);
    return app;
}

void NatalImage1280(benchmark::State& state) {
    application();
    num::EtatAppli etat = etatExemple();
    num::SurfaceImage image(1280, 800);
    num::Reperes reperes;
    plat::DialoguesSilencieux dialogues;
    for (auto _ : state) {
        num::Page page(etat, image, reperes, dialogues);
        num::EtudeNaissance(page);
        benchmark::DoNotOptimize(image.image().constBits());
    }
}
BENCHMARK(NatalImage1280)->Unit(benchmark::kMillisecond);

void NatalEnregistre(benchmark::State& state) {
    application();
    num::EtatAppli etat = etatExemple();
    num::Reperes reperes;
    plat::DialoguesSilencieux dialogues;
    for (auto _ : state) {
        num::SurfaceEnregistree surface(1280 * 15, 800 * 15);
        num::Page page(etat, surface, reperes, dialogues);
        num::EtudeNaissance(page);
        benchmark::DoNotOptimize(surface.textes().data());
    }
}
BENCHMARK(NatalEnregistre)->Unit(benchmark::kMillisecond);

// The letter-cycle table over 99 years, the year-by-year cards over six and the union graph, on the
// 1280-pixel screen picture.
void LettresImage1280(benchmark::State& state) {
    application();
    num::EtatAppli etat = etatExemple();
    etat.ThemeCourant.Plage = {1975, 2073, 1994, 1999};
    etat.ThemeSecond = etat.ThemeCourant;
    etat.ThemeSecond.Genre = num::GenreSimplifie;
    etat.ThemeSecond.AnneeRef = 2026;
    num::SurfaceImage image(1280, 800);
    num::Reperes reperes;
    plat::DialoguesSilencieux dialogues;
    const int etude = int(state.range(0));
    for (auto _ : state) {
        num::Page page(etat, image, reperes, dialogues);
        if (etude == 5)
            num::GraphiqueUnion(page);
        else
            num::EtudeLettres(page, etude == 4);
        benchmark::DoNotOptimize(image.image().constBits());
    }
}
BENCHMARK(LettresImage1280)->Arg(3)->Arg(4)->Arg(5)->Unit(benchmark::kMillisecond);
// One page drawn over and over on the 1280-pixel screen picture, for the sample studied in December 2026.
void PageImage1280(benchmark::State& state, void (*procedure)(num::Page&)) {
    application();
    num::EtatAppli etat = etatExemple();
    etat.ThemeCourant.AnneeRef = 2026;
    etat.ThemeCourant.MoisRef = 12;
    num::SurfaceImage image(1280, 800);
    num::Reperes reperes;
    plat::DialoguesSilencieux dialogues;
    for (auto _ : state) {
        num::Page page(etat, image, reperes, dialogues);
        procedure(page);
        benchmark::DoNotOptimize(image.image().constBits());
    }
}

// The year page is the largest: upper block and 22 rows of twelve months. Target: 2 ms at 1280 pixels.
void AnneeImage1280(benchmark::State& state) {
    PageImage1280(state, &num::NumeroCal::EtudeAnnee);
}
BENCHMARK(AnneeImage1280)->Unit(benchmark::kMillisecond);

// The life line over the 91 years from the birth to 90. Target: 2 ms at 1280 pixels.
void LigneDeVieImage1280(benchmark::State& state) {
    PageImage1280(state, &num::LigneDeVie);
}
BENCHMARK(LigneDeVieImage1280)->Unit(benchmark::kMillisecond);

void MoisImage1280(benchmark::State& state) {
    PageImage1280(state, &num::NumeroCal::EtudeMois);
}
BENCHMARK(MoisImage1280)->Unit(benchmark::kMillisecond);

} // namespace
