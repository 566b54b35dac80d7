// The chart library over folders of generated charts (1,000 and 10,000): the folder read and computed,
// the window filled until the whole list is shown, and the filter applied to the full list as a key is
// typed.
#include "calc/Cp1252.h"
#include "files/Bibliotheque.h"
#include "files/CodecTheme.h"
#include "files/EtatAppli.h"
#include "platform/DialoguesSilencieux.h"
#include "windows/BibliothequeThemes.h"
#include "windows/TriBibliotheque.h"

#include <QApplication>
#include <QEventLoop>
#include <benchmark/benchmark.h>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <random>
#include <string>

namespace {

QApplication& application() {
    static int argc = 1;
    static char nom[] = "bench_bibliotheque";
    static char* argv[] = {nom, nullptr};
    if (!std::getenv("QT_QPA_PLATFORM")) setenv("QT_QPA_PLATFORM", "offscreen", 1);
    static QApplication app(argc, argv);
    return app;
}

// A private folder for the run: the user's own list of folders is neither read nor written.
const std::string& racine() {
    static const std::string r = [] {
        std::string modele = (std::filesystem::temp_directory_path() / "bench-bibliotheque-XXXXXX").string();
        if (!::mkdtemp(modele.data())) std::abort();
        setenv("XDG_DATA_HOME", (modele + "/donnees").c_str(), 1);
        return modele + "/";
    }();
    return r;
}

// n charts of every kind, with names and dates drawn at random (the same for every run).
const std::string& dossierDe(int n) {
    static std::map<int, std::string> dossiers;
    auto& d = dossiers[n];
    if (!d.empty()) return d;
    d = racine() + "themes" + std::to_string(n) + "/";
    std::filesystem::create_directories(d);
    std::mt19937 hasard(static_cast<unsigned>(n));
    const char* syllabes[] = {"ma",  "ri", "lé", "on", "du",  "pon", "ber",
                              "ard", "cé", "li", "ne", "tho", "mas"};
    auto mot = [&](int longueur) {
        std::string s;
        for (int i = 0; i < longueur; ++i)
            s += syllabes[hasard() % std::size(syllabes)];
        s[0] = static_cast<char>(std::toupper(static_cast<unsigned char>(s[0])));
        return s;
    };
    for (int i = 0; i < n; ++i) {
        num::FicheTheme f;
        f.Genre = i % 10 == 0 ? num::GenreSociete : i % 7 == 0 ? num::GenreSimplifie : num::GenrePersonne;
        f.Noms[0] = num::utf8VersCp1252(mot(2 + static_cast<int>(hasard() % 3)));
        if (f.Genre != num::GenreSociete) {
            f.Noms[1] = num::utf8VersCp1252(mot(2));
            f.Noms[2] = num::utf8VersCp1252(mot(2));
        }
        f.JourNaiss = static_cast<int16_t>(1 + hasard() % 28);
        f.MoisNaiss = static_cast<int16_t>(1 + hasard() % 12);
        f.AnneeNaiss = static_cast<int16_t>(1920 + hasard() % 100);
        f.JourRef = 1;
        f.MoisRef = 1;
        f.AnneeRef = 2026;
        std::ofstream(d + "theme" + std::to_string(i) + ".num", std::ios::binary) << num::EncodeTheme(f);
    }
    return d;
}

// The program's state with the folder of n charts as charts folder.
num::EtatAppli etatDe(int n) {
    application();
    num::EtatAppli etat;
    etat.DossierAppli = racine();
    etat.DossierTheme = dossierDe(n);
    return etat;
}

void LectureDossier(benchmark::State& state) {
    const std::string& d = dossierDe(static_cast<int>(state.range(0)));
    const num::DateCalc aujourdhui{13, 12, 2026};
    for (auto _ : state) {
        num::BalayageDossiers balayage;
        std::size_t n = 0;
        balayage.balaye(d, aujourdhui, [&n](std::vector<num::FicheBibliotheque>&& lot) { n += lot.size(); });
        benchmark::DoNotOptimize(n);
    }
}
BENCHMARK(LectureDossier)->Arg(1000)->Arg(10000)->Unit(benchmark::kMillisecond);

// From the window's creation to the whole list shown, sorted by name.
void FenetreRemplie(benchmark::State& state) {
    num::EtatAppli etat = etatDe(static_cast<int>(state.range(0)));
    plat::DialoguesSilencieux dialogues;
    for (auto _ : state) {
        auto* fenetre = new num::BibliothequeThemes(etat, dialogues, {});
        fenetre->show();
        QEventLoop boucle;
        QObject::connect(fenetre, &num::BibliothequeThemes::lectureTerminee, &boucle, &QEventLoop::quit);
        if (fenetre->lectureEnCours()) boucle.exec();
        QApplication::processEvents();
        if (fenetre->tri().rowCount() != state.range(0)) state.SkipWithError("liste incomplète");
        state.PauseTiming();
        delete fenetre;
        state.ResumeTiming();
    }
}
BENCHMARK(FenetreRemplie)->Arg(1000)->Arg(10000)->Unit(benchmark::kMillisecond)->UseRealTime();

// One key typed in the filter over the full list.
void FrappeFiltre(benchmark::State& state) {
    num::EtatAppli etat = etatDe(static_cast<int>(state.range(0)));
    plat::DialoguesSilencieux dialogues;
    num::BibliothequeThemes fenetre(etat, dialogues, {});
    QEventLoop boucle;
    QObject::connect(&fenetre, &num::BibliothequeThemes::lectureTerminee, &boucle, &QEventLoop::quit);
    if (fenetre.lectureEnCours()) boucle.exec();
    const QString textes[] = {QStringLiteral("ma"), QStringLiteral("ma cv:7"), QStringLiteral("")};
    std::size_t i = 0;
    for (auto _ : state) {
        fenetre.tri().setFiltre(textes[i++ % std::size(textes)]);
        benchmark::DoNotOptimize(fenetre.tri().rowCount());
    }
}
BENCHMARK(FrappeFiltre)->Arg(10000)->Unit(benchmark::kMillisecond);

} // namespace
