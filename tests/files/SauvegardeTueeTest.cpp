// A chart save killed at any moment: the file is the old chart or the new one, whole, and what the killed
// save left behind never stops a later one.
#include "calc/FicheTheme.h"
#include "files/Chemins.h"
#include "files/CodecTheme.h"
#include "tests/support/TempHome.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <csignal>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <random>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

namespace fs = std::filesystem;

namespace {

num::FicheTheme fiche(const char* nom, int16_t jour) {
    num::FicheTheme f;
    f.Noms[0] = nom;
    f.Noms[1] = "Prenom";
    f.JourNaiss = jour;
    f.MoisNaiss = 5;
    f.AnneeNaiss = 1980;
    return f;
}

std::string contenu(const std::string& chemin) {
    std::ifstream f(chemin, std::ios::binary);
    return {std::istreambuf_iterator<char>(f), {}};
}

std::vector<std::string> temporaires(const std::string& dossier) {
    std::vector<std::string> t;
    for (const auto& e : fs::directory_iterator(dossier))
        if (e.path().filename().string().starts_with(".")) t.push_back(e.path().string());
    return t;
}

} // namespace

TEST(SauvegardeTuee, LeavesTheOldChartOrTheNewOneAndNeverTripsALaterSave) {
    const std::string dossier = numtest::makeTempDir("tuee");
    const std::string chemin = dossier + "DupontP.num";
    const std::string a = num::EncodeTheme(fiche("Dupont", 1));
    const std::string b = num::EncodeTheme(fiche("Durand", 2));
    ASSERT_TRUE(num::EcritFichierTheme(chemin, fiche("Dupont", 1)));

    std::mt19937 alea(20261213);
    std::uniform_int_distribution<int> attente(0, 3000);
    for (int essai = 0; essai < 60; ++essai) {
        const pid_t enfant = ::fork();
        ASSERT_GE(enfant, 0);
        if (enfant == 0) {
            for (int i = 0;; ++i)
                num::EcritFichierTheme(chemin, i % 2 ? fiche("Dupont", 1) : fiche("Durand", 2));
        }
        std::this_thread::sleep_for(std::chrono::microseconds(attente(alea)));
        ::kill(enfant, SIGKILL);
        int statut = 0;
        ::waitpid(enfant, &statut, 0);
        const std::string lu = contenu(chemin);
        ASSERT_TRUE(lu == a || lu == b) << "essai " << essai << ", " << lu.size() << " octets";
    }

    // What the killed saves left is hidden and never in the way of the next save.
    for (const std::string& t : temporaires(dossier))
        EXPECT_TRUE(fs::path(t).filename().string().starts_with(".DupontP.num.")) << t;
    ASSERT_TRUE(num::EcritFichierTheme(chemin, fiche("Martin", 3)));
    EXPECT_EQ(contenu(chemin), num::EncodeTheme(fiche("Martin", 3)));

    // Once they are old, the next save of that chart sweeps them; another chart's are not its business.
    const std::string autre = dossier + ".AutreX.num.abcdef";
    std::ofstream(autre) << "x";
    const auto vieux = fs::file_time_type::clock::now() - std::chrono::hours(1);
    for (const std::string& t : temporaires(dossier))
        fs::last_write_time(t, vieux);
    const std::string recent = dossier + ".DupontP.num.zzzzzz";
    std::ofstream(recent) << "x";
    ASSERT_TRUE(num::EcritFichierTheme(chemin, fiche("Martin", 3)));
    std::vector<std::string> restent = temporaires(dossier);
    std::sort(restent.begin(), restent.end());
    EXPECT_EQ(restent, (std::vector<std::string>{autre, recent}));
}
