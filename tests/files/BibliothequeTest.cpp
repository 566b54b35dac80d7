#include "files/Bibliotheque.h"
#include "files/ControleTheme.h"
#include "tests/support/DisquePlein.h"
#include "tests/support/DossierThemes.h"

#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <map>
#include <unistd.h>

namespace {

const num::DateCalc Aujourdhui{13, 12, 2026};

std::map<std::string, num::FicheBibliotheque> litTout(num::BalayageDossiers& b, const std::string& dossier,
                                                      std::vector<std::string>* partis = nullptr) {
    std::map<std::string, num::FicheBibliotheque> lues;
    const auto p = b.balaye(dossier, Aujourdhui, [&](std::vector<num::FicheBibliotheque>&& lot) {
        for (auto& f : lot)
            lues[f.fichier] = std::move(f);
    });
    if (partis) *partis = p;
    return lues;
}

} // namespace

// Every entry named *.num is listed; only whole records the entry window would take are charts, the
// others say why, and none of them is changed.
TEST(Bibliotheque, ReadsAFolderOfChartsAndNamesWhatIsNoChart) {
    const std::string d = numtest::dossierThemes();
    const auto avant = num::EmpreinteDe(d + "court.num");
    num::BalayageDossiers b;
    const auto lues = litTout(b, d);
    ASSERT_EQ(lues.size(), 7u);

    struct Attendu {
        const char* fichier;
        const char* nom;
        int16_t genre;
        int32_t age, cv, expression, intime, ap;
    };
    // Hélène Bérard-Lemoine: letters 31 + 67 = 98 -> 8, vowels 15 + 31 = 46 -> 1, 2026 + 8 + 23 -> 5.
    for (const Attendu& a :
         {Attendu{"BerardH.num", "Bérard-Lemoine Hélène", num::GenrePersonne, 52, 7, 8, 1, 5},
          Attendu{"DurandM.num", "Durand Marc", num::GenreSimplifie, 41, 11, 7, 5, 7},
          Attendu{"Verrerie Aubel.num", "Verrerie Aubel", num::GenreSociete, 105, 3, 6, 6, 9}}) {
        const auto& f = lues.at(a.fichier);
        EXPECT_TRUE(f.lisible) << a.fichier << " " << f.raison;
        EXPECT_EQ(f.nom, a.nom);
        EXPECT_EQ(f.fiche.Genre, a.genre);
        EXPECT_EQ(f.dossier, d);
        EXPECT_EQ(f.chemin, d + a.fichier);
        EXPECT_EQ(std::vector<int32_t>({f.age, f.cv, f.expression, f.intime, f.ap}),
                  std::vector<int32_t>({a.age, a.cv, a.expression, a.intime, a.ap}))
            << a.fichier;
    }
    for (const auto& [fichier, raison] : std::map<std::string, std::string>{
             {"court.num", "373 octets au lieu de 374"},
             {"tube.num", "pas un fichier ordinaire"},
             {"x.num", "pas un fichier ordinaire"},
             {"impossible.num", "date de naissance : Mois incorrect (de 1 à 12)"}}) {
        const auto& f = lues.at(fichier);
        EXPECT_FALSE(f.lisible) << fichier;
        EXPECT_EQ(f.raison, raison);
        EXPECT_EQ(f.nom, fichier);
    }
    EXPECT_EQ(num::EmpreinteDe(d + "court.num"), avant);
    EXPECT_EQ(num::TexteGenre(num::GenreSimplifie), "saisie simplifiée");
}

// A second reading reads only what changed and tells what is gone.
TEST(Bibliotheque, ReadingAgainGivesOnlyTheChanges) {
    const std::string d = numtest::dossierThemes();
    num::BalayageDossiers b;
    litTout(b, d);
    std::vector<std::string> partis;
    EXPECT_TRUE(litTout(b, d, &partis).empty());
    EXPECT_TRUE(partis.empty());

    numtest::ecritTheme(d + "NouveauA.num", numtest::theme(0, "Nouveau", "Alice", 2, 2, 2002));
    numtest::ecritTheme(d + "DurandM.num", numtest::theme(2, "Durand", "Marcel", 3, 3, 1985));
    std::filesystem::remove(d + "BerardH.num");
    std::filesystem::rename(d + "Verrerie Aubel.num", d + "Aubel.NUM");
    const auto lues = litTout(b, d, &partis);
    std::vector<std::string> noms;
    for (const auto& [fichier, f] : lues)
        noms.push_back(fichier);
    EXPECT_EQ(noms, (std::vector<std::string>{"Aubel.NUM", "DurandM.num", "NouveauA.num"}));
    EXPECT_EQ(lues.at("DurandM.num").nom, "Durand Marcel");
    std::sort(partis.begin(), partis.end());
    EXPECT_EQ(partis, (std::vector<std::string>{d + "BerardH.num", d + "Verrerie Aubel.num"}));

    // A folder that is gone takes its charts with it; a forgotten folder is read whole again.
    b.oublie(d);
    EXPECT_EQ(litTout(b, d).size(), 7u);
    std::filesystem::remove_all(d);
    litTout(b, d, &partis);
    EXPECT_EQ(partis.size(), 7u);
}

TEST(Bibliotheque, FilterTerms) {
    const std::string d = numtest::dossierThemes();
    num::BalayageDossiers b;
    const auto lues = litTout(b, d);
    struct Cas {
        const char* filtre;
        std::vector<std::string> fichiers;
    };
    const std::vector<std::string> tous = {"BerardH.num", "DurandM.num",    "Verrerie Aubel.num",
                                           "court.num",   "impossible.num", "tube.num",
                                           "x.num"};
    for (const Cas& c : {
             Cas{"", tous},
             Cas{"   ", tous},
             Cas{"helene", {"BerardH.num"}},
             Cas{"BÉRARD lem", {"BerardH.num"}},
             Cas{"lemoine durand", {}},
             Cas{"au", {"Verrerie Aubel.num"}},
             Cas{"court", {"court.num"}},
             Cas{"cv:7", {"BerardH.num"}},
             Cas{"cv:11", {"DurandM.num"}},
             Cas{"exp:6", {"Verrerie Aubel.num"}},
             Cas{"int:1-5", {"BerardH.num", "DurandM.num"}},
             Cas{"ap:9", {"Verrerie Aubel.num"}},
             Cas{"mois:3", {"DurandM.num", "Verrerie Aubel.num"}},
             Cas{"mois:3 genre:soc", {"Verrerie Aubel.num"}},
             Cas{"genre:simplifiée", {"DurandM.num"}},
             Cas{"annee:1985", {"DurandM.num"}},
             Cas{"année:1900-1980", {"BerardH.num", "Verrerie Aubel.num"}},
             Cas{"age:50-200 jour:23", {"BerardH.num"}},
             Cas{"cv:", tous}, // a term still being typed
             Cas{"cv:x", {}},  // no chart can meet it
             Cas{"durand cv:11", {"DurandM.num"}},
             Cas{"inconnu:3", {}}, // a key unknown: said, and no chart meets it
         }) {
        const num::FiltreBibliotheque filtre(c.filtre);
        std::vector<std::string> retenus;
        for (const auto& [fichier, f] : lues)
            if (filtre.accepte(f)) retenus.push_back(fichier);
        EXPECT_EQ(retenus, c.fichiers) << c.filtre;
    }
}

TEST(Bibliotheque, FoldersListIsWrittenWholeAndReadBackClean) {
    const std::string d = numtest::makeTempDir("donnees");
    const std::string fichier = d + num::FichierDossiersBibliotheque;
    EXPECT_TRUE(num::LitDossiersBibliotheque(fichier).empty());
    std::string erreur;
    ASSERT_TRUE(num::EcritDossiersBibliotheque(fichier, {"/a/b/", "/c d/é/"}, erreur)) << erreur;
    EXPECT_EQ(num::LitDossiersBibliotheque(fichier), (std::vector<std::string>{"/a/b/", "/c d/é/"}));

    // Garbage lines, repetitions and CR LF are left out; a folder as the file, or a FIFO, gives nothing.
    std::ofstream(fichier, std::ios::binary) << "/a\r\nrelatif\n\n/a/\n\xff\xfe\n/b";
    EXPECT_EQ(num::LitDossiersBibliotheque(fichier), (std::vector<std::string>{"/a/", "/b/"}));
    EXPECT_TRUE(num::LitDossiersBibliotheque(d).empty());
    ::mkfifo((d + "fifo").c_str(), 0600);
    EXPECT_TRUE(num::LitDossiersBibliotheque(d + "fifo").empty());

    // A write that cannot be done leaves the old list and says why: a folder closed to writing, or for
    // root, who writes anywhere, a full disk.
    numtest::DisquePlein disque;
    const bool root = ::geteuid() == 0;
    if (root && !disque.monte()) GTEST_SKIP() << "monter un tmpfs demande d'être root";
    const std::string bloque = root ? disque.dossier() : d + "bloque/";
    std::filesystem::create_directories(bloque);
    ASSERT_TRUE(num::EcritDossiersBibliotheque(bloque + "liste", {"/x/"}, erreur));
    if (root)
        disque.remplit();
    else
        ::chmod(bloque.c_str(), 0500);
    erreur.clear();
    EXPECT_FALSE(num::EcritDossiersBibliotheque(bloque + "liste", {"/y/"}, erreur));
    ::chmod(bloque.c_str(), 0700);
    EXPECT_FALSE(erreur.empty());
    EXPECT_EQ(num::LitDossiersBibliotheque(bloque + "liste"), (std::vector<std::string>{"/x/"}));
}

// A client folder kept one folder per year, then per client: the charts of its subfolders are read, down to
// a limit, once each even through a link that loops, and never from a hidden folder.
TEST(Bibliotheque, ReadsSubfoldersOnceEachDownToALimit) {
    namespace fs = std::filesystem;
    const std::string d = numtest::makeTempDir("clients");
    const auto chart = [](const std::string& chemin) {
        fs::create_directories(fs::path(chemin).parent_path());
        numtest::ecritTheme(chemin, numtest::theme(0, "Martin", "Paul", 7, 3, 1985));
    };
    chart(d + "Racine.num");
    chart(d + "2024/Dupont/DupontA.num");
    chart(d + "2025/MartinP.num");
    chart(d + ".cache/Cache.num");
    std::string profond = d + "p";
    for (int i = 0; i < num::ProfondeurBibliotheque; ++i)
        profond += "/p";
    chart(profond + "/TropLoin.num");
    chart(profond.substr(0, profond.size() - 2) + "/AssezPres.num");
    fs::create_directory_symlink(d, d + "2025/boucle");
    fs::create_directory_symlink(d + "2024", d + "raccourci");

    const std::vector<std::string> chemins = num::CheminsNum(d);
    const std::string assezPres = profond.substr(0, profond.size() - 2) + "/AssezPres.num";
    // Each folder's files before its subfolders'; the links to folders already read are passed over.
    EXPECT_EQ(chemins, (std::vector<std::string>{d + "Racine.num", d + "2024/Dupont/DupontA.num",
                                                 d + "2025/MartinP.num", assezPres}));

    num::BalayageDossiers b;
    const auto lues = litTout(b, d);
    EXPECT_EQ(lues.size(), 4u);
    EXPECT_EQ(lues.at("DupontA.num").dossier, d + "2024/Dupont/");
    EXPECT_TRUE(lues.at("DupontA.num").lisible);

    // A chart gone from a subfolder is told as gone.
    fs::remove(d + "2025/MartinP.num");
    std::vector<std::string> partis;
    litTout(b, d, &partis);
    EXPECT_EQ(partis, std::vector<std::string>{d + "2025/MartinP.num"});
}

// Names typed as they sound: apostrophes and hyphens count no more than accents; a given name the list
// does not show is named when it is what matched; a term not understood is said.
TEST(Bibliotheque, FilterFindsNamesAsTypedAndSaysWhatItDoesNotUnderstand) {
    num::FicheTheme ndiaye = numtest::theme(0, "N'Diaye", "Awa", 1, 2, 1990);
    ndiaye.Noms[2] = num::utf8VersCp1252("Marie-Hélène");
    ndiaye.Noms[3] = "Fatou";
    const std::string d = numtest::makeTempDir("ndiaye");
    numtest::ecritTheme(d + "NdiayeA.num", ndiaye);
    const num::FicheBibliotheque lue = num::LitFicheBibliotheque(d + "NdiayeA.num", Aujourdhui);
    ASSERT_TRUE(lue.lisible);

    struct Cas {
        const char* filtre;
        bool accepte;
        std::vector<std::string> caches;
    };
    for (const Cas& c : {Cas{"ndiaye", true, {}}, Cas{"n'diaye", true, {}}, Cas{"N’Diaye awa", true, {}},
                         Cas{"mariehelene", true, {"Marie-Hélène"}}, Cas{"marie-helene", true, {"Marie-Hélène"}},
                         Cas{"fatou awa", true, {"Fatou"}}, Cas{"awa", true, {}}, Cas{"ndiaye paul", false, {}}}) {
        const num::FiltreBibliotheque f(c.filtre);
        EXPECT_EQ(f.accepte(lue), c.accepte) << c.filtre;
        EXPECT_EQ(f.nomsCaches(lue), c.caches) << c.filtre;
        EXPECT_TRUE(f.erreurs().empty()) << c.filtre;
    }

    for (const auto& [filtre, erreur] : std::vector<std::pair<std::string, std::string>>{
             {"cv:abc", "Terme non compris : cv:abc (un nombre ou un intervalle, comme cv:7 ou cv:3-5)"},
             {"foo:3", "Terme non compris : foo:3 (les termes sont cv, exp, int, ap, age, jour, mois, annee "
                       "et genre)"},
             {"genre:chat", "Terme non compris : genre:chat (genre:personne, genre:simplifiee ou "
                            "genre:societe)"}}) {
        const num::FiltreBibliotheque f("awa " + filtre);
        EXPECT_EQ(f.erreurs(), std::vector<std::string>{erreur});
        EXPECT_FALSE(f.accepte(lue)) << filtre;
    }
    // Still being typed: nothing to say yet.
    EXPECT_TRUE(num::FiltreBibliotheque("cv: foo:").erreurs().empty());
}
